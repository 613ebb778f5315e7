/*
 * DoShake records the target's pose and loads the working decay and intensity from the configured
 * ones. Update then offsets the target from that pose by a shrinking random amount, and either
 * refills the intensity when looping or clears Shaking.
 */
#include "enemies/ShakingHelper.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "sound/SoundManager.h"

namespace df {

void ShakingHelper::Reflect(Reflector<ShakingHelper>& r) {
    r.Field("playOnStart", &ShakingHelper::playOnStart);
    r.Field("sound", &ShakingHelper::sound);
    r.Field("shakeDecay", &ShakingHelper::shakeDecay);
    r.Field("shakeIntensity", &ShakingHelper::shakeIntensity);
    r.Field("wide", &ShakingHelper::wide);
    r.Field("Target", &ShakingHelper::Target);
    r.Field("isLoop", &ShakingHelper::isLoop);
    r.Operation("DoShake", &ShakingHelper::DoShake);
    r.Operation("StopShake", &ShakingHelper::StopShake);
}

void ShakingHelper::Awake() {
    if (!Target) {
        Target = gameObject();
    }
    Shaking = false;
}

void ShakingHelper::Start() {
    if (playOnStart) {
        DoShake(false);
    }
}

void ShakingHelper::DoShake(bool loop) {
    // A call during a shake is ignored, so an already displaced pose is never recorded as the
    // original.
    if (Shaking) {
        return;
    }
    isLoop = loop;
    SoundManager::PlaySfx(sound);
    if (Target) {
        OriginalPos = Target->transform().position();
        OriginalRot = Target->transform().rotation();
    }
    ShakeDecay = shakeDecay;
    ShakeIntensity = shakeIntensity;
    Shaking = true;
}

void ShakingHelper::Update() {
    if (ShakeIntensity > 0) {
        if (Target) {
            Transform& t = Target->transform();
            // Offsets start from the recorded position, not the current one, so the jitter can't
            // drift.
            t.SetPosition(OriginalPos + Random::insideUnitSphere() * ShakeIntensity);
            Quaternion q = OriginalRot;
            q.x += Random::Range(-ShakeIntensity, ShakeIntensity) * wide;
            q.y += Random::Range(-ShakeIntensity, ShakeIntensity) * wide;
            q.z += Random::Range(-ShakeIntensity, ShakeIntensity) * wide;
            q.w += Random::Range(-ShakeIntensity, ShakeIntensity) * wide;
            // The random additions break the quaternion's unit length, which a rotation needs.
            t.SetRotation(q.normalized());
        }
        // The decay is per frame, not per second: 0.2 losing 0.02 lasts about ten updates.
        ShakeIntensity -= ShakeDecay;
    } else if (Shaking) {
        if (isLoop) {
            ShakeDecay = shakeDecay;
            ShakeIntensity = shakeIntensity;
        } else {
            Shaking = false;
        }
    }
}

void ShakingHelper::StopShake() {
    Shaking = false;
    isLoop = false;
}

void ShakingHelper::OnDisable() {
    StopShake();
}

DF_REGISTER_COMPONENT(ShakingHelper);

}  // namespace df
