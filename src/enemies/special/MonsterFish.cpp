/*
 * Turns a fish toward its attack direction, launches it after a delay and handles its death. Start
 * computes the turn, Attack applies it and starts WaitAndAttack, and that routine frees the body
 * and pushes it. Start must run before Attack, or the turn and the body are not yet set.
 */
#include "enemies/special/MonsterFish.h"

#include "items/EnemySpawnItem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "sound/SoundManager.h"

namespace df {

void MonsterFish::Reflect(Reflector<MonsterFish>& r) {
    r.Field("Attackdirection", &MonsterFish::Attackdirection);
    r.Field("AttackForce", &MonsterFish::AttackForce);
    r.Field("delayAttack", &MonsterFish::delayAttack);
    r.Field("soundAttack", &MonsterFish::soundAttack);
    r.Field("soundDead", &MonsterFish::soundDead);
    r.Field("deadFx", &MonsterFish::deadFx);
    r.Operation("Attack", &MonsterFish::Attack);
}

void MonsterFish::Start() {
    rig = GetComponent<Rigidbody2D>();
    // Vector2::Angle gives 0 for a zero direction and clamps the cosine.
    rotation = -Vector2::Angle(Attackdirection, {-1, 0});
}

void MonsterFish::Attack() {
    // The turn is added to the current rotation and shows at once, before the delay.
    transform()->Rotate(Vector3(0, 0, rotation));
    StartRoutine(WaitAndAttack(delayAttack));
}

Routine MonsterFish::WaitAndAttack(float delay) {
    co_await WaitForSeconds{delay};
    SoundManager::PlaySfx(soundAttack);
    if (rig) {
        // A force does not move a kinematic body, so this has to come before AddForce.
        rig->SetIsKinematic(false);
        const Vector3 left = -transform()->right();
        rig->AddForce(Vector2(left.x, left.y) * AttackForce);
    }
}

void MonsterFish::TakeDamage(int /*damage*/, Vector2 /*force*/, GameObject* /*instigator*/,
                             Vector3 /*hitPoint*/) {
    // Two colliders hit by one blast would kill it twice.
    if (isDead) {
        return;
    }
    isDead = true;
    SoundManager::PlaySfx(soundDead);
    if (auto* drops = GetComponent<EnemySpawnItem>()) {
        drops->SpawnItem();
    }
    if (deadFx) {
        Engine::Current().Instantiate(*deadFx, transform()->position(), Quaternion::identity());
    }
    // Halts the leap; the object itself is not destroyed here, only stopped and made untouchable.
    if (rig) {
        rig->SetVelocity({0, 0});
    }
    for (auto* box : gameObject()->GetComponentsInChildren<BoxCollider2D>()) {
        box->SetEnabled(false);
    }
    for (auto* circle : gameObject()->GetComponentsInChildren<CircleCollider2D>()) {
        circle->SetEnabled(false);
    }
}

DF_REGISTER_COMPONENT(MonsterFish);

}  // namespace df
