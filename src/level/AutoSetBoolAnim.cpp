/*
 * Runs one endless routine that writes the starting state to the animator, waits, then inverts and
 * rewrites it every rate seconds. Sound depends on the hero's distance, the flag does not.
 */
#include "level/AutoSetBoolAnim.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "player/Player.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"

namespace df {

void AutoSetBoolAnim::Reflect(Reflector<AutoSetBoolAnim>& r) {
    r.Field("anim", &AutoSetBoolAnim::anim);
    r.Field("boolName", &AutoSetBoolAnim::boolName);
    r.Field("stateOnStart", &AutoSetBoolAnim::stateOnStart);
    r.Field("delayOnStart", &AutoSetBoolAnim::delayOnStart);
    r.Field("rate", &AutoSetBoolAnim::rate);
    r.Field("soundOpen", &AutoSetBoolAnim::soundOpen);
    r.Field("soundClose", &AutoSetBoolAnim::soundClose);
    r.Field("playSoundPlayerInRange", &AutoSetBoolAnim::playSoundPlayerInRange);
}

void AutoSetBoolAnim::Start() {
    StartRoutine(FlipCo());
}

void AutoSetBoolAnim::SetFlag() {
    if (anim) {
        anim->SetBool(boolName, state);
    }
}

Routine AutoSetBoolAnim::FlipCo() {
    state = stateOnStart;
    SetFlag();
    co_await WaitForSeconds(delayOnStart);
    while (true) {
        // Waiting at the top means the continue below still pauses before the next flip. With the
        // defaults the first flip comes 1 + 2 = 3 seconds after the start.
        co_await WaitForSeconds(rate);
        state = !state;
        SetFlag();
        const Player* hero = GameManager::HeroOrNull();
        if (!hero) {
            continue;
        }
        const Vector3 h = hero->transform()->position();
        const Vector3 p = transform()->position();
        // Depth is left out, so only the distance on the x-y plane counts.
        if (Vector2::Distance({h.x, h.y}, {p.x, p.y}) <= playSoundPlayerInRange) {
            SoundManager::PlaySfx(state ? soundOpen : soundClose);
        }
    }
}

DF_REGISTER_COMPONENT(AutoSetBoolAnim);

}  // namespace df
