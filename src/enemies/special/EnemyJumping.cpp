/*
 * Makes an enemy hop by splitting each hop between a routine, an animation and the physics step.
 * JumpCo fires the jump trigger, AnimJump turns it into a velocity, and LateUpdate applies gravity
 * and moves the controller, whose collision flags tell JumpCo when the hop is over.
 */
#include "enemies/special/EnemyJumping.h"

#include "movement/Controller2D.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics2d/Collider2D.h"
#include "sound/SoundManager.h"

namespace df {

void EnemyJumping::Reflect(Reflector<EnemyJumping>& r) {
    r.Base<Enemy>();
    r.Field("jumpForce", &EnemyJumping::jumpForce);
    r.Field("moveRightFirst", &EnemyJumping::moveRightFirst);
    r.Field("jumpSound", &EnemyJumping::jumpSound);
    r.Field("waitMin", &EnemyJumping::waitMin);
    r.Field("waitMax", &EnemyJumping::waitMax);
    r.Operation("AnimJump", &EnemyJumping::AnimJump);
}

void EnemyJumping::Start() {
    Enemy::Start();
    direction = moveRightFirst ? Vector2(1, 0) : Vector2(-1, 0);
    StartRoutine(JumpCo());
}

void EnemyJumping::Update() {
    Enemy::Update();
}

Routine EnemyJumping::JumpCo() {
    while (true) {
        AnimSetTrigger("jump");
        // The trigger only starts the animation, so the body still stands here. Without this wait
        // for take-off, the next one would end at once on the old ground. A missing controller
        // passes both waits.
        co_await WaitWhile{[this] { return controller && controller->collisions.below; }};
        co_await WaitUntil{[this] { return !controller || controller->collisions.below; }};
        co_await WaitForSeconds{Random::Range(waitMin, waitMax)};
    }
}

void EnemyJumping::AnimJump() {
    if (isDead) {
        return;
    }
    // A wall touched on either side reverses the next hop: with force (6, 8), velocity (6, 8)
    // becomes (-6, 8).
    if (controller && (controller->collisions.left || controller->collisions.right)) {
        direction = -direction;
    }
    velocity = Vector3(direction.x * jumpForce.x, jumpForce.y, 0);
    SoundManager::PlaySfx(jumpSound);
}

void EnemyJumping::LateUpdate() {
    if (!controller) {
        return;
    }
    const float dt = Time::deltaTime();
    velocity.y -= gravity * dt;
    controller->Move(velocity * dt, false);
    // Clearing x as well stops the enemy from sliding on after landing.
    if (controller->collisions.above || controller->collisions.below) {
        velocity.x = 0;
        velocity.y = 0;
    }
    AnimSetBool("isGrounded", controller->collisions.below);
}

void EnemyJumping::Die() {
    Enemy::Die();
    // Ends JumpCo, so no new hop is triggered after death.
    StopAllRoutines();
    // The body stays, so its touch must go: a dead frog hurts no one.
    for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>()) {
        if (c->gameObject() != gameObject()) {
            c->SetEnabled(false);
        }
    }
}

DF_REGISTER_COMPONENT(EnemyJumping);

}  // namespace df
