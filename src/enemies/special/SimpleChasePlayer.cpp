/*
 * Moves a pursuer out to an end point and back, frame by frame, while the game is playing. Awake
 * stores both ends of the run and starts a looping sound at zero volume, which LateUpdate raises
 * during play. Enabling the object in play starts the fade-in, and reaching home again deactivates
 * it.
 */
#include "enemies/special/SimpleChasePlayer.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"

namespace df {

namespace {

bool IsGamePlaying() {
    return GameManager::Instance && GameManager::Instance->State() == GameState::Playing;
}

}  // namespace

void SimpleChasePlayer::Reflect(Reflector<SimpleChasePlayer>& r) {
    r.Field("speed", &SimpleChasePlayer::speed);
    r.Field("soundShowUp", &SimpleChasePlayer::soundShowUp);
    r.Field("image", &SimpleChasePlayer::image);
    r.Field("endPoint", &SimpleChasePlayer::endPoint);
    r.Field("sound", &SimpleChasePlayer::sound);
    r.Operation("IOnRespawn", &SimpleChasePlayer::IOnRespawn);
}

void SimpleChasePlayer::Awake() {
    originalPos = transform()->position();
    if (endPoint) {
        // Taken once in world space, so the turning point stays put even if the end point object
        // moves along with the pursuer.
        endPos = endPoint->transform().position();
    }
    EngineAudio = gameObject()->AddComponent<AudioSource>();
    EngineAudio->playOnAwake = false;
    EngineAudio->clip = sound;
    EngineAudio->loop = true;
    EngineAudio->volume = 0;
    EngineAudio->Play();
}

void SimpleChasePlayer::OnEnable() {
    if (!IsGamePlaying()) {
        return;
    }
    StartRoutine(FadeInCo());
    SoundManager::PlaySfx(soundShowUp);
}

// Fades alpha from its current value to 1. With a frame time of 0.05 s, u runs through 0, 0.25,
// 0.5 and 0.75; at 1 the loop ends without drawing, so the last line has to set the full alpha.
Routine SimpleChasePlayer::FadeInCo() {
    if (!image) {
        co_return;
    }
    const float a0 = image->color.a;
    float u = 0;
    while (u < 1) {
        image->color = Color(1, 1, 1, Mathf::SmoothStep(a0, 1, u));
        co_await NextFrame{};
        u += Time::deltaTime() / kShowUpTime;
    }
    image->color = Color(1, 1, 1, 1);
}

void SimpleChasePlayer::LateUpdate() {
    if (!IsGamePlaying()) {
        if (EngineAudio) {
            EngineAudio->volume = 0;
        }
        return;
    }
    transform()->Translate(Vector3(speed * Time::deltaTime(), 0, 0));
    if (EngineAudio) {
        EngineAudio->volume = kRunningVolume;
    }
    // Arrival is a window of 0.5 to either side, so one frame's step must stay under 1 unit to be
    // sure of landing in it: at speed 10 that means frames shorter than 0.1 s.
    const float x = transform()->position().x;
    if (isMovingBack) {
        if (Mathf::Abs(x - originalPos.x) < kArrived) {
            gameObject()->SetActive(false);
        }
    } else if (endPoint && Mathf::Abs(x - endPos.x) < kArrived) {
        speed = -speed;
        if (EngineAudio) {
            EngineAudio->Stop();
        }
        isMovingBack = true;
    }
}

void SimpleChasePlayer::IOnRespawn() {
    transform()->SetPosition(originalPos);
    gameObject()->SetActive(false);
    if (EngineAudio) {
        EngineAudio->Play();
    }
}

DF_REGISTER_COMPONENT(SimpleChasePlayer);

}  // namespace df
