/*
 * Gives an enemy a close-range strike split into separate steps for its owner to call.
 * AllowAction() and CheckPlayer() answer whether to strike and change nothing, Action() starts the
 * cooldown, and Check4Hit() deals the damage. The cooldown therefore runs from Action(), whether
 * or not the blow lands.
 */
#include "enemies/attacks/EnemyMeleeAttack.h"

#include "common/ICanTakeDamage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/Physics2D.h"
#include "sound/SoundManager.h"

namespace df {

void EnemyMeleeAttack::Reflect(Reflector<EnemyMeleeAttack>& r) {
    r.Field("targetPlayer", &EnemyMeleeAttack::targetPlayer);
    r.Field("checkPoint", &EnemyMeleeAttack::checkPoint);
    r.Field("meleePoint", &EnemyMeleeAttack::meleePoint);
    r.Field("detectDistance", &EnemyMeleeAttack::detectDistance);
    r.Field("meleeRate", &EnemyMeleeAttack::meleeRate);
    r.Field("MeleeObj", &EnemyMeleeAttack::MeleeObj);
    r.Field("meleeAttackZone", &EnemyMeleeAttack::meleeAttackZone);
    r.Field("meleeDamage", &EnemyMeleeAttack::meleeDamage);
    r.Field("soundAttacks", &EnemyMeleeAttack::soundAttacks);
    r.Operation("Action", &EnemyMeleeAttack::Action);
    r.Operation("Check4Hit", &EnemyMeleeAttack::Check4Hit);
    r.Operation("EndCheck4Hit", &EnemyMeleeAttack::EndCheck4Hit);
}

// The comparison is strict: with lastShoot = 4 and meleeRate = 1 it is still false at 5.0 and true
// just after.
bool EnemyMeleeAttack::AllowAction() const {
    return Time::time() - lastShoot > meleeRate;
}

bool EnemyMeleeAttack::CheckPlayer(bool isFacingRight) const {
    const Vector3 p = checkPoint ? checkPoint->transform().position() : transform()->position();
    const Vector2 dir = isFacingRight ? Vector2::right() : Vector2::left();
    // A thin ray at the check point's height, so a hero wholly above or below that line is not
    // seen.
    return static_cast<bool>(Physics2D::Raycast({p.x, p.y}, dir, detectDistance, targetPlayer));
}

void EnemyMeleeAttack::Action() {
    lastShoot = Time::time();
}

void EnemyMeleeAttack::Check4Hit() {
    const Vector3 p = meleePoint ? meleePoint->transform().position() : transform()->position();
    // A zero-length cast tests the circle where it stands. It yields a single hit, so one swing
    // damages one victim at most.
    const RaycastHit2D hit =
        Physics2D::CircleCast({p.x, p.y}, meleeAttackZone, {0, 0}, 0, targetPlayer);
    if (hit) {
        // The layer alone does not make a victim: an object without ICanTakeDamage is left
        // unharmed.
        if (auto* victim = hit.gameObject()->GetComponent<ICanTakeDamage>()) {
            victim->TakeDamage(meleeDamage, {0, 0}, gameObject(), {hit.point.x, hit.point.y, 0});
        }
    }
    // Outside the hit test, so a swing that misses is heard too.
    if (!soundAttacks.empty()) {
        SoundManager::PlaySfx(soundAttacks);
    }
}

void EnemyMeleeAttack::EndCheck4Hit() {
    // The hit was dealt once, when the window opened.
}

DF_REGISTER_COMPONENT(EnemyMeleeAttack);

}  // namespace df
