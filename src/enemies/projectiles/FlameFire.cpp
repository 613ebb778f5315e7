/*
 * Alternates between waiting and flaring for as long as its routine runs. FireCo calls Fire at
 * each interval, which opens the isFiring window; Stopped or the first burn closes it.
 */
#include "enemies/projectiles/FlameFire.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics2d/Collider2D.h"
#include "player/Player.h"

namespace df {

void FlameFire::Reflect(Reflector<FlameFire>& r) {
    r.Field("fireRate", &FlameFire::fireRate);
    r.Field("damageToPlayer", &FlameFire::damageToPlayer);
    r.Operation("Fire", &FlameFire::Fire);
    r.Operation("Stopped", &FlameFire::Stopped);
}

void FlameFire::Start() {
    anim = GetComponent<Animator>();
    StartRoutine(FireCo());
}

Routine FlameFire::FireCo() {
    while (true) {
        // The wait comes first, so with fireRate at 3 the flames start about 3, 6 and 9 seconds
        // in.
        co_await WaitForSeconds(fireRate);
        Fire();
    }
}

void FlameFire::Fire() {
    if (anim) {
        anim->SetTrigger("fire");
    }
    isFiring = true;
}

void FlameFire::Stopped() {
    isFiring = false;
}

// Uses the stay event so that a hero already inside when the flame starts is burned too.
void FlameFire::OnTriggerStay2D(Collider2D* other) {
    if (!isFiring || !other) {
        return;
    }
    if (auto* hero = other->gameObject()->GetComponent<Player>()) {
        hero->TakeDamage(damageToPlayer, {5, 5}, gameObject(), {0, 0, 0});
        isFiring = false;  // one burn per flame
    }
}

DF_REGISTER_COMPONENT(FlameFire);

}  // namespace df
