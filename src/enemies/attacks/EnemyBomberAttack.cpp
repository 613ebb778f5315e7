/*
 * Runs a one-time suicide bomb on an enemy. Attack() arms it, Update() looks for the hero around
 * the check point, BlowUpCo() lights the fuse and waits, and BlowUp() spawns the bomb and the
 * drops before the owner takes lethal damage. Three flags carry the state forward:
 * allowCheckTarget while it watches, isBlowingUp once the fuse is lit and isBlewUp once it has
 * exploded. Nothing here clears the last two, so a bomber goes off once.
 */
#include "enemies/attacks/EnemyBomberAttack.h"

#include "enemies/Enemy.h"
#include "enemies/special/Miner.h"
#include "items/EnemySpawnItem.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/Physics2D.h"

namespace df {

namespace {

// More than any health: the owner dies of its own blast.
constexpr float kBlowUpDamage = 2147483648.0f;

}  // namespace

void EnemyBomberAttack::Reflect(Reflector<EnemyBomberAttack>& r) {
    r.Field("targetPlayer", &EnemyBomberAttack::targetPlayer);
    r.Field("checkPoint", &EnemyBomberAttack::checkPoint);
    r.Field("checkRadius", &EnemyBomberAttack::checkRadius);
    r.Field("enemyBomb", &EnemyBomberAttack::enemyBomb);
    r.Field("damageMax", &EnemyBomberAttack::damageMax);
    r.Field("damageRadius", &EnemyBomberAttack::damageRadius);
    r.Field("allowCheckTarget", &EnemyBomberAttack::allowCheckTarget);
    r.Field("delayBlowUp", &EnemyBomberAttack::delayBlowUp);
    r.Field("soundActiveBomb", &EnemyBomberAttack::soundActiveBomb);
    r.Operation("Attack", &EnemyBomberAttack::Attack);
    r.Operation("BlowUp", &EnemyBomberAttack::BlowUp);
}

void EnemyBomberAttack::Start() {
    ownerEnemy = GetComponent<Enemy>();
}

void EnemyBomberAttack::Attack() {
    allowCheckTarget = true;
}

void EnemyBomberAttack::Update() {
    if (!allowCheckTarget || isBlowingUp) {
        return;
    }
    const Vector3 c = checkPoint ? checkPoint->transform().position() : transform()->position();
    // With zero direction and zero distance the cast is an overlap test: is anything on
    // targetPlayer within checkRadius of the centre right now?
    if (!Physics2D::CircleCast({c.x, c.y}, checkRadius, {0, 0}, 0, targetPlayer)) {
        return;
    }
    // Disarmed before the bomb is checked, so a missing enemyBomb logs once per arming and not on
    // every frame the hero stays close.
    allowCheckTarget = false;
    if (enemyBomb) {
        StartRoutine(BlowUpCo());
    } else {
        Log::Error("MUST PLACE THE EXPLOSION BOMB");
    }
}

Routine EnemyBomberAttack::BlowUpCo() {
    isBlowingUp = true;
    if (ownerEnemy) {
        ownerEnemy->SetEnemyState(ENEMYSTATE::IDLE);
        ownerEnemy->AnimSetTrigger("bomberBlinking");
    }
    if (soundActiveBomb) {
        auto* fuse = gameObject()->AddComponent<AudioSource>();
        fuse->playOnAwake = false;
        fuse->clip = soundActiveBomb;
        fuse->Play();
    }
    co_await WaitForSeconds(delayBlowUp);

    // BlowUp() is also a bound operation and may have run during the wait; the owner is then not
    // damaged from here.
    if (isBlewUp) {
        co_return;
    }
    BlowUp();
    if (ownerEnemy) {
        ownerEnemy->TakeDamage(kBlowUpDamage, {0, 0}, gameObject(), {0, 0},
                               BulletFeature::Explosion);
    }
}

void EnemyBomberAttack::BlowUp() {
    if (isBlewUp) {
        return;
    }
    // Set before anything is spawned, so a nested call returns at the top and cannot add a second
    // bomb or second drops.
    isBlewUp = true;
    StopAllRoutines();
    if (enemyBomb) {
        GameObject* bomb = Engine::Current().Instantiate(*enemyBomb, transform()->position(),
                                                         Quaternion::identity());
        if (auto* mine = bomb->GetComponent<Miner>()) {
            mine->Init(true, damageMax, damageRadius);
        }
    }
    if (auto* drops = GetComponent<EnemySpawnItem>()) {
        drops->SpawnItem();
    }
}

DF_REGISTER_COMPONENT(EnemyBomberAttack);

}  // namespace df
