/*
 * Turns a press into two messages and a sliding target. StandOnEvent starts PressCo, which sets
 * state, sends the on message and, when the hero did the pressing, waits for him to leave the
 * ground before undoing it all. Update runs beside it and reads state each frame to choose which
 * way the target slides. Start has to fix the two end positions before Update can blend between
 * them.
 */
#include "gates/PressureSwitchEvent.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "player/Player.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"

namespace df {

void PressureSwitchEvent::Reflect(Reflector<PressureSwitchEvent>& r) {
    r.Field("moveTarget", &PressureSwitchEvent::moveTarget);
    r.Field("target", &PressureSwitchEvent::target);
    r.Field("localActive", &PressureSwitchEvent::localActive);
    r.Field("localDisactive", &PressureSwitchEvent::localDisactive);
    r.Field("moveSpeedA", &PressureSwitchEvent::moveSpeedA);
    r.Field("moveSpeedD", &PressureSwitchEvent::moveSpeedD);
    r.Field("targetObject", &PressureSwitchEvent::targetObject);
    r.Field("eventOnMessage", &PressureSwitchEvent::eventOnMessage);
    r.Field("eventOffMessage", &PressureSwitchEvent::eventOffMessage);
    r.Field("soundOn", &PressureSwitchEvent::soundOn);
    r.Field("soundOff", &PressureSwitchEvent::soundOff);
}

// localActive and localDisactive are offsets from where the target was placed, not positions. A
// target placed at (5, 2) with localDisactive (1, 1) jumps to (6, 3) here, and z is kept.
void PressureSwitchEvent::Start() {
    anim = GetComponent<Animator>();
    if (target) {
        const Vector3 placed = target->transform().position();
        targetA = {placed.x + localActive.x, placed.y + localActive.y, placed.z};
        targetD = {placed.x + localDisactive.x, placed.y + localDisactive.y, placed.z};
        target->transform().SetPosition(targetD);
    }
}

void PressureSwitchEvent::Update() {
    if (!moveTarget || !target) {
        return;
    }
    // movePercent runs from 0 at targetD to 1 at targetA. With speeds 1 and 3 the way on takes one
    // second and the way back a third of one; a change of state midway turns the target round from
    // where it is.
    movePercent += (state ? moveSpeedA : -moveSpeedD) * Time::deltaTime();
    movePercent = std::clamp(movePercent, 0.0f, 1.0f);
    target->transform().SetPosition(targetD + (targetA - targetD) * movePercent);
}

void PressureSwitchEvent::StandOnEvent(GameObject* instigator) {
    if (state) {
        return;
    }
    const bool byHero = instigator && instigator->GetComponent<Player>();
    StartRoutine(PressCo(byHero));
}

Routine PressureSwitchEvent::PressCo(bool byHero) {
    state = true;
    if (anim) {
        anim->SetBool("state", true);
    }
    Deliver(eventOnMessage);
    SoundManager::PlaySfx(soundOn);
    if (!byHero) {
        // Returning here leaves state true, so StandOnEvent ignores every later press.
        co_return;
    }
    // Whatever the hero stands on now, the switch stays down until he leaves the ground.
    while (GameManager::Instance && GameManager::Instance->Player &&
           GameManager::Instance->Player->isGrounded()) {
        co_await NextFrame{};
    }
    // A missing manager or hero also ends the wait and counts as a release. Clearing state lets
    // the next press through.
    state = false;
    if (anim) {
        anim->SetBool("state", false);
    }
    Deliver(eventOffMessage);
    SoundManager::PlaySfx(soundOff);
}

void PressureSwitchEvent::Deliver(const std::string& message) {
    if (targetObject) {
        targetObject->SendMessage(message);
    } else {
        Log::Warning("NEED SET TARGET TO THIS: " + gameObject()->name());
    }
}

void PressureSwitchEvent::WriteTrace(nlohmann::ordered_json& entry) const {
    entry["state"] = state ? "on" : "off";
}

DF_REGISTER_COMPONENT(PressureSwitchEvent);

}  // namespace df
