/*
 * Fires pooled projectiles one per Shoot() call and builds bursts by reopening its own cooldown.
 * AllowAction() stamps lastShoot when it grants a shot, and ShootCo() launches the projectile,
 * counts it and, while the burst is unfinished, clears that stamp after a short wait. The caller
 * has to keep asking AllowAction() and calling Shoot() for the burst to go on.
 */
#include "enemies/attacks/EnemyRangeAttack.h"

#include "enemies/AimHelperEnemy.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "player/Player.h"
#include "player/Projectile.h"
#include "player/UltiHelper.h"
#include "pool/SpawnSystemHelper.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"

namespace df {

void EnemyRangeAttack::Reflect(Reflector<EnemyRangeAttack>& r) {
    r.Field("allowAimPlayer", &EnemyRangeAttack::allowAimPlayer);
    r.Field("firePoint", &EnemyRangeAttack::firePoint);
    r.Field("bulletSpeed", &EnemyRangeAttack::bulletSpeed);
    r.Field("damage", &EnemyRangeAttack::damage);
    r.Field("bullet", &EnemyRangeAttack::bullet);
    r.Field("shootingRate", &EnemyRangeAttack::shootingRate);
    r.Field("multiShoot", &EnemyRangeAttack::multiShoot);
    r.Field("multiShootRate", &EnemyRangeAttack::multiShootRate);
    r.Field("soundAttack", &EnemyRangeAttack::soundAttack);
}

bool EnemyRangeAttack::AllowAction() {
    const float now = Time::time();
    if (now - lastShoot > shootingRate) {
        lastShoot = now;
        return true;
    }
    return false;
}

void EnemyRangeAttack::Shoot(bool isFacingRight) {
    StartRoutine(ShootCo(isFacingRight));
}

Routine EnemyRangeAttack::ShootCo(bool isFacingRight) {
    const Player* hero = GameManager::HeroOrNull();
    // Straight ahead unless aiming is on and a hero exists: 0 degrees is right, 180 is left.
    float angle = isFacingRight ? 0.0f : 180.0f;
    if (allowAimPlayer && hero) {
        angle = AimHelperEnemy::Aim(*transform(), *hero->transform(), isFacingRight);
    }

    GameObject* shot =
        bullet ? SpawnSystemHelper::GetNextObject(bullet->gameObject(), false) : nullptr;
    if (shot) {
        // The object is placed, turned and initialised first and activated last, so it does not
        // become active with values left from an earlier use.
        Transform& t = shot->transform();
        t.SetPosition(firePoint ? firePoint->transform().position() : transform()->position());
        t.SetRotation(Quaternion::Euler(0, 0, angle));
        // The launch turns the shot along its direction, so the direction carries the aim.
        if (auto* p = shot->GetComponent<Projectile>()) {
            p->Initialize(gameObject(), UltiHelper::AngleToVector2(angle), {1, 1}, false, false,
                          damage, bulletSpeed);
        }
        shot->SetActive(true);
        SoundManager::PlaySfx(soundAttack);
    }

    // With multiShoot = 3, the first two calls leave the counter at 1 and 2 and clear lastShoot
    // after multiShootRate. The third resets the counter to 0 and keeps the stamp, so the full
    // shootingRate applies again. The count advances even when no projectile was available.
    ++multiShootCounter;
    if (multiShootCounter < multiShoot) {
        co_await WaitForSeconds(multiShootRate);
        lastShoot = 0;  // the next shot of the burst may follow at once
    } else {
        multiShootCounter = 0;
    }
}

DF_REGISTER_COMPONENT(EnemyRangeAttack);

}  // namespace df
