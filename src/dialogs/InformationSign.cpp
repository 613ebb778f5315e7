/*
 * Polls for the hero around a sign and reacts when he arrives or leaves. Start hides the sign and,
 * if one is chosen, a control button, then sets CheckPlayer repeating. CheckPlayer compares the
 * overlap test with playerInArea, so sound, fade and container change on a crossing and not on
 * each poll. The first arrival also starts SpawnItemCheck on its own timer.
 */
#include "dialogs/InformationSign.h"

#include "items/ItemType.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "player/ControllerInput.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"

namespace df {

void InformationSign::Reflect(Reflector<InformationSign>& r) {
    r.Field("activeButton", &InformationSign::activeButton);
    r.Field("detectZone", &InformationSign::detectZone);
    r.Field("radius", &InformationSign::radius);
    r.Field("detectHigh", &InformationSign::detectHigh);
    r.Field("sound", &InformationSign::sound);
    r.Field("spriteRenderer", &InformationSign::spriteRenderer);
    r.Field("inforContainer", &InformationSign::inforContainer);
    r.Field("mobileTut", &InformationSign::mobileTut);
    r.Field("windowsTut", &InformationSign::windowsTut);
    r.Field("spawnItem", &InformationSign::spawnItem);
    r.Field("item", &InformationSign::item);
    r.Field("spawnDelay", &InformationSign::spawnDelay);
    r.Field("localOffset", &InformationSign::localOffset);
    r.Operation("CheckPlayer", &InformationSign::CheckPlayer);
    r.Operation("SpawnItemCheck", &InformationSign::SpawnItemCheck);
}

void InformationSign::Start() {
    GameObject::SetActive(mobileTut, true);
    GameObject::SetActive(windowsTut, false);
    if (ControllerInput::Instance) {
        // The chosen button is taken away here and given back by CheckPlayer when the hero
        // arrives; his leaving does not take it away again.
        if (activeButton == SetButton::Jump) {
            ControllerInput::Instance->TurnJump(false);
        } else if (activeButton == SetButton::Weapon) {
            ControllerInput::Instance->TurnRange(false);
        }
    }
    if (spriteRenderer) {
        oriColor = spriteRenderer->color;
        // Same colour with zero alpha, so a fade between the two changes only the opacity.
        colorTransparent = oriColor;
        colorTransparent.a = 0;
        spriteRenderer->color = colorTransparent;
    }
    GameObject::SetActive(inforContainer, false);
    InvokeRepeating("CheckPlayer", &InformationSign::CheckPlayer, kFirstCheck, kCheckRate);
}

void InformationSign::CheckPlayer() {
    // While the sign is inactive the last known state is kept, so no arrival or departure is
    // noticed.
    if (!gameObject()->activeInHierarchy() || !GameManager::Instance) {
        return;
    }
    const Vector3 p = transform()->position();
    const LayerMask heroLayer = GameManager::Instance->playerLayer;
    // The circle uses radius; the box is 1 unit wide and detectHigh tall, with no rotation.
    const bool found =
        detectZone == DetectZone::Circle
            ? Physics2D::OverlapCircle({p.x, p.y}, radius, heroLayer) != nullptr
            : Physics2D::OverlapBox({p.x, p.y}, {1, detectHigh}, 0, heroLayer) != nullptr;
    if (found && !playerInArea) {
        SoundManager::PlaySfx(sound);
        // Stops a fade still under way, since two at once would both write the sprite's colour.
        StopRoutine(fade_);
        fade_ = StartRoutine(FadeCo(oriColor));
        GameObject::SetActive(inforContainer, true);
        if (ControllerInput::Instance) {
            if (activeButton == SetButton::Jump) {
                ControllerInput::Instance->TurnJump(true);
            } else if (activeButton == SetButton::Weapon) {
                ControllerInput::Instance->TurnRange(true);
            }
        }
        // isSpawning is not cleared on leaving, so a second visit does not start a second timer.
        if (spawnItem && !isSpawning && item) {
            isSpawning = true;
            // Offers the first item at once; the timer would bring it only after spawnDelay.
            SpawnItemCheck();
            InvokeRepeating("SpawnItemCheck", &InformationSign::SpawnItemCheck, spawnDelay,
                            spawnDelay);
        }
        playerInArea = true;
    } else if (!found && playerInArea) {
        StopRoutine(fade_);
        fade_ = StartRoutine(FadeCo(colorTransparent));
        GameObject::SetActive(inforContainer, false);
        playerInArea = false;
    }
}

void InformationSign::SpawnItemCheck() {
    // Keeps one item on offer: a new one is made only when the last is gone or inactive. With a
    // spawnDelay of 2, a taken item is replaced at the next tick, up to about 2 s later.
    if (!item || (currentItemAvailable && currentItemAvailable->activeInHierarchy())) {
        return;
    }
    const Vector3 p = transform()->position();
    GameObject* copy = Engine::Current().Instantiate(
        *item, {p.x + localOffset.x, p.y + localOffset.y, p.z}, Quaternion::identity());
    currentItemAvailable = copy;
    if (auto* pickup = copy->GetComponent<ItemType>()) {
        pickup->Init(true, {0, 5});
    }
}

// Fades from the present alpha, not from a fixed end, so turning back halfway causes no jump. With
// kFadeTime = 0.2, a frame of 0.05 s adds a quarter to u; from alpha 0 to 1, u = 0.5 gives 0.5.
Routine InformationSign::FadeCo(Color target) {
    if (!spriteRenderer) {
        co_return;
    }
    const float a0 = spriteRenderer->color.a;
    float u = 0;
    while (true) {
        Color c = target;
        // Ends on the exact target, and keeps u at or above 1 from reaching the interpolation.
        if (u >= 1) {
            spriteRenderer->color = target;
            co_return;
        }
        c.a = Mathf::SmoothStep(a0, target.a, u);
        spriteRenderer->color = c;
        co_await NextFrame();
        // The renderer may have been destroyed while the routine waited for the frame.
        if (!spriteRenderer) {
            co_return;
        }
        u += Time::deltaTime() / kFadeTime;
    }
}

DF_REGISTER_COMPONENT(InformationSign);

}  // namespace df
