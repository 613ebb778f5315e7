/*
 * Adds animator triggers to EnemyAI's walk and makes a fatal hit kill without the pause. HitEvent
 * lets the base start PushBack and then calls Dead itself, whose StopAllRoutines cancels that
 * routine, so death does not run twice. A trigger named kNoEvent is not sent.
 */
#include "enemies/patrol/MonsterSimpleAI.h"

#include "movement/Controller2D.h"
#include "platform/animation/Animator.h"

namespace df {

void MonsterSimpleAI::Reflect(Reflector<MonsterSimpleAI>& r) {
    r.Base<EnemyAI>();
    r.Field("animator", &MonsterSimpleAI::animator);
    r.Field("hitEventName", &MonsterSimpleAI::hitEventName);
    r.Field("deadEventName", &MonsterSimpleAI::deadEventName);
}

void MonsterSimpleAI::Start() {
    EnemyAI::Start();
    if (!animator) {
        animator = GetComponent<Animator>();
    }
}

void MonsterSimpleAI::Update() {
    EnemyAI::Update();
}

void MonsterSimpleAI::HitEvent() {
    EnemyAI::HitEvent();
    if (isDead) {
        Dead();
    }
    if (animator && hitEventName != kNoEvent) {
        animator->SetTrigger(hitEventName);
    }
}

void MonsterSimpleAI::Dead() {
    EnemyAI::Dead();
    if (animator && deadEventName != kNoEvent) {
        animator->SetTrigger(deadEventName);
    }
}

void MonsterSimpleAI::OnRespawn() {
    // Undoes the switch-off that a FALLOUT death makes in EnemyAI::Dead.
    if (controller) {
        controller->HandlePhysic = true;
    }
}

DF_REGISTER_COMPONENT(MonsterSimpleAI);

}  // namespace df
