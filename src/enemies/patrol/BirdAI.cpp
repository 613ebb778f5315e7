/*
 * Moves a flyer in one of two ways: by EnemyAI's walk through the controller or, once isChasing is
 * set from outside, by direct steps towards the hero. Both need isPlaying, so the pause after a
 * hit also halts the chase. HitEvent turns a fatal hit into Dead at once, and OnRespawn ends the
 * chase and switches the controller's physics back on.
 */
#include "enemies/patrol/BirdAI.h"

#include "enemies/patrol/MonsterSimpleAI.h"
#include "movement/Controller2D.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "player/Player.h"
#include "session/GameManager.h"

namespace df {

void BirdAI::Reflect(Reflector<BirdAI>& r) {
    r.Base<EnemyAI>();
    r.Field("chasePlayer", &BirdAI::chasePlayer);
    r.Field("chaseSpeed", &BirdAI::chaseSpeed);
    r.Field("offsetPlayerY", &BirdAI::offsetPlayerY);
    r.Field("finishDistance", &BirdAI::finishDistance);
    r.Field("animator", &BirdAI::animator);
    r.Field("hitEventName", &BirdAI::hitEventName);
    r.Field("deadEventName", &BirdAI::deadEventName);
}

void BirdAI::Start() {
    EnemyAI::Start();
    if (!animator) {
        animator = GetComponent<Animator>();
    }
}

void BirdAI::LateUpdate() {
    const Player* hero = GameManager::HeroOrNull();
    if (!isChasing || !isPlaying || !hero) {
        EnemyAI::LateUpdate();
        return;
    }
    const Vector3 self = transform()->position();
    const Vector3 heroAt = hero->transform()->position();
    if (Vector3::Distance(self, heroAt) <= finishDistance) {
        return;
    }
    // The aim is offsetPlayerY above the hero, though the stop test above measures to the hero's
    // own position. A chaseSpeed of 3 over a 0.02 second frame moves at most 0.06 units.
    transform()->SetPosition(Vector3::MoveTowards(self, heroAt + Vector3(0, offsetPlayerY, 0),
                                                  chaseSpeed * Time::deltaTime()));
    // A positive scale faces left, so a bird at x 5 with the hero at x 2 gets 1. Abs drops the old
    // sign, or the picture would flip back and forth every frame.
    _directionFace = transform()->position().x > heroAt.x ? 1.0f : -1.0f;
    const Vector3 s = transform()->localScale();
    transform()->SetLocalScale(Vector3(_directionFace * Mathf::Abs(s.x), s.y, s.z));
}

void BirdAI::HitEvent() {
    EnemyAI::HitEvent();
    if (isDead) {
        Dead();
    }
    SetTrigger(hitEventName);
}

void BirdAI::Dead() {
    SetTrigger(deadEventName);
    EnemyAI::Dead();
    isChasing = false;
    gravity = kDeathGravity;
    // Must follow EnemyAI::Dead, which sets its own launch velocity for FALLOUT and would
    // overwrite this one.
    velocity = Vector3(0, kDeathLaunchSpeed, 0);
    if (controller) {
        controller->HandlePhysic = false;
    }
}

void BirdAI::OnRespawn() {
    gravity = 0;
    isChasing = false;
    if (controller) {
        controller->HandlePhysic = true;
    }
}

void BirdAI::SetTrigger(const std::string& name) {
    if (animator && name != MonsterSimpleAI::kNoEvent) {
        animator->SetTrigger(name);
    }
}

DF_REGISTER_COMPONENT(BirdAI);

}  // namespace df
