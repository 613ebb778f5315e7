/*
 * Damages whatever stays in the trigger, provided its layer matches and it can take damage. Each
 * physics contact starts a DamageCo routine, and the shared isWorked latch lets one of them
 * through at a time. The latch reopens after damageRate when repeatDamage is set, and whenever the
 * component is enabled.
 */
#include "traps/GiveDamageToTarget.h"

#include "common/ICanTakeDamage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/physics2d/Collider2D.h"
#include "player/Player.h"
#include "session/GameManager.h"

namespace df {

void GiveDamageToTarget::Reflect(Reflector<GiveDamageToTarget>& r) {
    r.Field("deadDamageToPlayer", &GiveDamageToTarget::deadDamageToPlayer);
    r.Field("Owner", &GiveDamageToTarget::Owner);
    r.Field("Damage", &GiveDamageToTarget::Damage);
    r.Field("targetLayer", &GiveDamageToTarget::targetLayer);
    r.Field("pushTargetForce", &GiveDamageToTarget::pushTargetForce);
    r.Field("repeatDamage", &GiveDamageToTarget::repeatDamage);
    r.Field("damageRate", &GiveDamageToTarget::damageRate);
}

void GiveDamageToTarget::OnEnable() {
    // Lets a one-time hazard strike again after it has been switched off and on.
    isWorked = false;
}

void GiveDamageToTarget::OnTriggerStay2D(Collider2D* other) {
    if (other && isActiveAndEnabled()) {
        StartRoutine(DamageCo(other));
    }
}

Routine GiveDamageToTarget::DamageCo(Ref<Collider2D> other) {
    // The latch belongs to the hazard, not to a target: while it is closed, a second target in the
    // trigger is not hit either.
    if (isWorked || !other) {
        co_return;
    }
    Player* hero = GameManager::HeroOrNull();
    if (!hero) {
        hero = other->gameObject()->GetComponent<Player>();
    }
    // In FallTo mode a hero moving upward stops the contact here. The latch stays open, so a later
    // contact can still strike once the hero is no longer rising.
    if (deadDamageToPlayer == DEALDAMAGETOPLAYER::FallTo && hero && hero->velocity.y > 0) {
        co_return;
    }
    GameObject* target = other->gameObject();
    if (!targetLayer.Contains(target->layer()) || Damage == 0) {
        co_return;
    }
    ICanTakeDamage* victim = target->GetComponent<ICanTakeDamage>();
    if (!victim) {
        co_return;
    }
    // Closed only after the filters have passed, so a contact with the wrong layer or no
    // ICanTakeDamage does not use up the strike.
    isWorked = true;
    GameObject* instigator = Owner ? Owner.get() : gameObject();
    victim->TakeDamage(Damage, Vector2::zero(), instigator,
                       Vector3(pushTargetForce.x, pushTargetForce.y, 0));
    if (Player* struck = target->GetComponent<Player>()) {
        const float dx = struck->transform()->position().x - transform()->position().x;
        // With a force of 6 and 4, a player to the right who is falling is pushed by 6 and 4; one
        // who is rising gets 6 and -4.
        struck->SetForce({Mathf::Sign(dx) * pushTargetForce.x,
                          -Mathf::Sign(struck->velocity.y) * pushTargetForce.y},
                         false);
    }
    // Without repeatDamage the latch stays closed until OnEnable.
    if (repeatDamage) {
        co_await WaitForSeconds(damageRate);
        isWorked = false;
    }
}

DF_REGISTER_COMPONENT(GiveDamageToTarget);

}  // namespace df
