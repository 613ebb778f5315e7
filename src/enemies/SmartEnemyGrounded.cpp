/*
 * Update decides where the enemy faces and whether it waits, using FaceHero for an engaged enemy
 * and Patrol otherwise. LateUpdate turns those decisions into velocity, moves through the
 * controller and then checks for attacks. The two share _direction, isWaiting, velocity and the
 * contact flags left by the last move. CheckAttack picks the action by attack type and sets
 * animation triggers, while the Anim methods carry out the steps tied to the animation. Stuns work
 * through isSocking, which halts both update stages until PushBack clears it.
 */
#include "enemies/SmartEnemyGrounded.h"

#include "enemies/CheckTargetHelper.h"
#include "enemies/attacks/EnemyBomberAttack.h"
#include "enemies/attacks/EnemyCallMinion.h"
#include "enemies/attacks/EnemyMeleeAttack.h"
#include "enemies/attacks/EnemyRangeAttack.h"
#include "enemies/attacks/EnemyThrowAttack.h"
#include "movement/Controller2D.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/physics2d/Collider2D.h"
#include "player/Player.h"
#include "session/GameManager.h"

namespace df {

namespace {

// A missing hero counts as not playing, so code that runs after this check can use the hero
// pointer without testing it again.
bool HeroPlaying() {
    const Player* hero = GameManager::HeroOrNull();
    return hero && hero->isPlaying();
}

}  // namespace

void SmartEnemyGrounded::Reflect(Reflector<SmartEnemyGrounded>& r) {
    r.Base<Enemy>();
    r.Operation("Flip", &SmartEnemyGrounded::Flip);
    r.Operation("CheckAttack", &SmartEnemyGrounded::CheckAttack);
    r.Operation("CallMinion", &SmartEnemyGrounded::CallMinion);
    r.Operation("AllowCheckAttack", &SmartEnemyGrounded::AllowCheckAttack);
    r.Operation("AnimShoot", &SmartEnemyGrounded::AnimShoot);
    r.Operation("AnimThrow", &SmartEnemyGrounded::AnimThrow);
    r.Operation("AnimMeleeAttackStart", &SmartEnemyGrounded::AnimMeleeAttackStart);
    r.Operation("AnimMeleeAttackEnd", &SmartEnemyGrounded::AnimMeleeAttackEnd);
    r.Operation("AnimCallMinion", &SmartEnemyGrounded::AnimCallMinion);
}

void SmartEnemyGrounded::Start() {
    Enemy::Start();
    controller = GetComponent<Controller2D>();
    // _direction must agree with the facing from the start, because Flip reverses both together
    // and never realigns them.
    _direction = isFacingRight() ? Vector2(1, 0) : Vector2(-1, 0);
    isPlaying = true;
    isSocking = false;
    if (controller) {
        controller->collisions.faceDir = 1;
    }
    // Each attack component is optional, so every later use tests its pointer first.
    rangeAttack = GetComponent<EnemyRangeAttack>();
    meleeAttack = GetComponent<EnemyMeleeAttack>();
    throwAttack = GetComponent<EnemyThrowAttack>();
    bomberAttack = GetComponent<EnemyBomberAttack>();
    callMinion = GetComponent<EnemyCallMinion>();
    if (meleeAttack && meleeAttack->MeleeObj) {
        meleeAttack->MeleeObj->SetActive(attackType == ATTACKTYPE::MELEE);
    }
}

void SmartEnemyGrounded::Update() {
    Enemy::Update();
    // Runs before the early return so that the animator still gets its values while the enemy is
    // stunned. The speed it reports comes from the previous LateUpdate.
    HandleAnimation();

    if (!isPlaying || isSocking || !HeroPlaying() || enemyEffect == ENEMYEFFECT::SHOKING) {
        velocity.x = 0;
        return;
    }

    const Player* hero = GameManager::HeroOrNull();
    const Vector2 self = transform()->position();
    const Vector2 heroPos = hero->transform()->position();
    // Dismissal comes before detection, so a hero just dropped for distance can be noticed again
    // in the same frame if the target check finds him.
    if (isPlayerDetected && Vector2::Distance(self, heroPos) > dismissPlayerDistance) {
        DismissDetectPlayer();
    }
    if (!isPlayerDetected && checkTarget) {
        if (checkTarget->CheckTarget(isFacingRight() ? 1 : -1)) {
            DetectPlayer(delayAttackWhenDetectPlayer);
        }
    }

    if ((isPlayerDetected && enemyState == ENEMYSTATE::WALK) || allowLookAtPlayer || isParachute) {
        FaceHero();
    } else {
        Patrol();
    }
}

// Needs a hero to exist, which Update has checked. Waiting is worked out afresh on each call, so
// the enemy moves on as soon as the wall or ledge is no longer ahead. An equal x causes no turn.
void SmartEnemyGrounded::FaceHero() {
    const float heroX = GameManager::HeroOrNull()->transform()->position().x;
    const float x = transform()->position().x;
    if ((isFacingRight() && heroX < x) || (!isFacingRight() && heroX > x)) {
        Flip();
    }
    if (WallAhead()) {
        isWaiting = true;
    } else if (canBeFallDown) {
        isWaiting = false;
    } else {
        isWaiting = AtLedge();
    }
}

// A blocked enemy pauses for waitingTurn seconds and then turns round. While the hero is detected
// the timer still runs but no turn follows, and the patrol limits are ignored.
void SmartEnemyGrounded::Patrol() {
    if (isWaiting) {
        waitingTime += Time::deltaTime();
        if (waitingTime >= waitingTurn && !isPlayerDetected) {
            isWaiting = false;
            waitingTime = 0;
            Flip();
        }
        return;
    }
    if (WallAhead() || (!canBeFallDown && AtLedge())) {
        isWaiting = true;
        return;
    }
    if (isPlayerDetected) {
        return;
    }
    const float x = transform()->position().x;
    // Each limit counts only while the enemy faces it. After turning at the left limit it may
    // still stand beyond it, and without the facing test it would wait again instead of walking
    // back.
    if (!isFacingRight() && x <= _patrolLimitLeft) {
        isWaiting = true;
    } else if (isFacingRight() && x > _patrolLimitRight) {
        isWaiting = true;
    }
}

// Reads the contact flag on the side of _direction, as left by the last move. Without a controller
// there is no wall.
bool SmartEnemyGrounded::WallAhead() const {
    if (!controller) {
        return false;
    }
    return _direction.x < 0 ? controller->collisions.left : controller->collisions.right;
}

// Ground contact is required, so an airborne enemy is not treated as standing at an edge.
bool SmartEnemyGrounded::AtLedge() const {
    if (!controller) {
        return false;
    }
    return controller->collisions.below && !controller->isGrounedAhead(isFacingRight());
}

void SmartEnemyGrounded::Flip() {
    _direction = -_direction;
    TurnAround();
}

void SmartEnemyGrounded::LateUpdate() {
    if (!GameManager::Instance || GameManager::Instance->State() != GameState::Playing) {
        return;
    }
    const float dt = Time::deltaTime();

    if (!isPlaying || isSocking || enemyEffect == ENEMYEFFECT::SHOKING) {
        // A dead enemy set to fall out keeps gaining downward speed, 3.5 units per second for each
        // 0.1 s, while any other halted enemy has its velocity cleared.
        if (isDead && dieBehavior == DIEBEHAVIOR::FALLOUT) {
            velocity.y -= kFalloutGravity * dt;
            if (controller) {
                controller->Move(velocity * dt, false);
            }
        } else {
            velocity = Vector3::zero();
        }
        return;
    }
    if (!HeroPlaying() || !controller) {
        return;
    }

    // This is a reference, so until Move runs below it shows the contacts of the previous move.
    const CollisionInfo& hits = controller->collisions;
    if (isWaiting) {
        velocity.x = 0;
    } else {
        // velocityXSmoothing carries the damping state between frames. The longer air time makes
        // speed changes slower off the ground.
        velocity.x = Mathf::SmoothDamp(velocity.x, _direction.x * moveSpeed, velocityXSmoothing,
                                       hits.below ? kGroundSmoothTime : kAirSmoothTime, dt);
    }
    velocity.y -= gravity * dt;
    if (isParachute) {
        // The factor applies every frame to the accumulated velocity, so a value below 1 limits
        // the fall. With 0.5 and gravity adding 1 per frame, the fall speed goes 0.5, 0.75, 0.875
        // and approaches 1.
        velocity = velocity * parachuteSpeedPercent;
    }

    const bool headingLeft = _direction.x < 0;
    if (enemyState != ENEMYSTATE::WALK || enemyEffect == ENEMYEFFECT::FREEZE ||
        (headingLeft && hits.left) || (!headingLeft && hits.right && isPlayerDetected)) {
        velocity.x = 0;
    }

    // Comes after gravity and smoothing because the chase replaces the whole velocity, and before
    // the isStopping test so that a stop also halts the chase.
    if (isPlayerDetected && (enemyType == ENEMYTYPE::INWATER || enemyType == ENEMYTYPE::FLY)) {
        ChaseThroughWaterOrAir();
    }

    if (isStopping) {
        velocity = Vector3::zero();
    }
    if (onlyMoveWhenGrounded && !hits.below) {
        velocity.x = 0;
    }

    controller->Move(velocity * dt, false);

    // Only an unbroken stand counts: moving, leaving the idle state or losing the hero resets the
    // timer.
    if (isPlayerDetected && velocity.x == 0 && enemyState == ENEMYSTATE::IDLE) {
        countingStanding += dt;
        if (countingStanding >= dismissPlayerWhenStandSecond) {
            DismissDetectPlayer();
        }
    } else {
        countingStanding = 0;
    }

    // Uses the contacts of the move just made. Without the reset, gravity would keep building up
    // while the enemy stands, and it would drop at high speed on leaving the ground.
    if (controller->collisions.above || controller->collisions.below) {
        velocity.y = 0;
    }
    if (controller->collisions.below) {
        Parachute(false);
    }

    if (isPlayerDetected && allowCheckAttack) {
        // The other branch lets an automatic thrower act without having detected the hero, or
        // while attack checks are held off.
        CheckAttack();
    } else if (attackType == ATTACKTYPE::THROW && throwAttack &&
               throwAttack->throwAction == ThrowAction::ThrowAuto && throwAttack->AllowAction()) {
        SetEnemyState(ENEMYSTATE::ATTACK);
        throwAttack->Action();
        AnimSetTrigger("throw");
    }
}

void SmartEnemyGrounded::ChaseThroughWaterOrAir() {
    switch (enemyState) {
        case ENEMYSTATE::WALK: {
            const Vector2 heroPos =
                GameManager::HeroOrNull()
                    ? Vector2(GameManager::HeroOrNull()->transform()->position())
                    : Vector2(transform()->position());
            // The goal lies on the near side of the hero as the enemy faces him. Facing right with
            // the hero at (10, 2) and an offset of (3, 1), it is (7, 3).
            const float side = isFacingRight() ? -1.0f : 1.0f;
            const Vector2 target =
                heroPos + Vector2(side * Mathf::Abs(chasingOffset.x), chasingOffset.y);
            const Vector2 self = transform()->position();
            const Vector2 toward = (target - self).normalized() * moveSpeed;
            velocity = Vector3(toward.x, toward.y, 0);
            // Attacks open only within 0.3 horizontally of the goal: with the goal at x = 7, an
            // enemy at 6.8 may attack and one at 6.5 may not. Height is not considered.
            allowCheckAttack = Mathf::Abs(self.x - target.x) < kChaseArrivedDistance;
            // At the upper water limit only the rise is cancelled, so the enemy can still move
            // sideways or dive.
            if (enemyType == ENEMYTYPE::INWATER && self.y >= waterLimitUp && velocity.y > 0) {
                velocity.y = 0;
            }
            break;
        }
        case ENEMYSTATE::RUSHINTOPLAYER: {
            // The rush follows the stored direction and does not steer towards the hero's present
            // position.
            const Vector2 v = rushIntoPlayerDirection * rushIntoPlayerSpeed;
            velocity = Vector3(v.x, v.y, 0);
            break;
        }
        default:
            velocity = Vector3::zero();
            break;
    }
}

void SmartEnemyGrounded::CheckAttack() {
    switch (attackType) {
        case ATTACKTYPE::RANGE:
            if (rangeAttack && rangeAttack->AllowAction()) {
                SetEnemyState(ENEMYSTATE::ATTACK);
                // Only the animation starts here; the shot itself is made by AnimShoot.
                AnimSetTrigger("shoot");
                DetectPlayer(0);
            }
            break;
        case ATTACKTYPE::MELEE:
            if (meleeAttack && meleeAttack->AllowAction()) {
                if (meleeAttack->CheckPlayer(isFacingRight())) {
                    SetEnemyState(ENEMYSTATE::ATTACK);
                    meleeAttack->Action();
                    // When the hero is out of reach, the branch below returns an attacking enemy
                    // to walking so it can follow again.
                    AnimSetTrigger("melee");
                } else if (enemyState == ENEMYSTATE::ATTACK) {
                    SetEnemyState(ENEMYSTATE::WALK);
                }
            }
            break;
        case ATTACKTYPE::THROW:
            if (throwAttack && throwAttack->AllowAction()) {
                // The attack state is set before the hero check, so a failed check has to put the
                // enemy back to walking.
                SetEnemyState(ENEMYSTATE::ATTACK);
                if (throwAttack->CheckPlayer()) {
                    throwAttack->Action();
                    AnimSetTrigger("throw");
                } else if (enemyState == ENEMYSTATE::ATTACK) {
                    SetEnemyState(ENEMYSTATE::WALK);
                }
            }
            break;
        case ATTACKTYPE::CALLMINION:
            if (callMinion && callMinion->CanCallMinion()) {
                CallMinion();
            }
            break;
        case ATTACKTYPE::BOMBER:
            if (bomberAttack) {
                bomberAttack->Attack();
            }
            break;
        case ATTACKTYPE::NONE:
            break;
    }
}

void SmartEnemyGrounded::CallMinion() {
    AnimSetTrigger("callMinion");
    SetEnemyState(ENEMYSTATE::ATTACK);
    // Holds off further checks until AnimCallMinion schedules AllowCheckAttack, so one call can't
    // trigger another during its animation.
    allowCheckAttack = false;
}

void SmartEnemyGrounded::AllowCheckAttack() {
    allowCheckAttack = true;
}

void SmartEnemyGrounded::SetForce(float x, float y) {
    velocity = Vector3(x, y, 0);
}

void SmartEnemyGrounded::HandleAnimation() {
    AnimSetFloat("speed", Mathf::Abs(velocity.x));
    AnimSetBool("isRunning", Mathf::Abs(velocity.x) > walkSpeed);
    AnimSetBool("parachute", isParachute);
}

void SmartEnemyGrounded::DetectPlayer(float delayChase) {
    // Ends a patrol pause, which would otherwise hold the enemy still when the chase begins.
    isWaiting = false;
    Enemy::DetectPlayer(delayChase);
    switch (detectPlayerAct) {
        case DETECTPLAYER::WalkAndCheckAttack:
            moveSpeed = walkSpeed;
            break;
        case DETECTPLAYER::RunAndCheckAttack:
            moveSpeed = runSpeed;
            break;
        case DETECTPLAYER::RushIntoPlayer:
            // A rushing enemy makes no attack checks, and its moveSpeed stays as it was.
            allowCheckAttack = false;
            break;
        case DETECTPLAYER::Alarm:
            Log::Error("No set Alarm");
            break;
    }
}

void SmartEnemyGrounded::DismissDetectPlayer() {
    isPlayerDetected = false;
    switch (dismissDetectPlayerAct) {
        case DISMISSDETECTPLAYER::WalkAndPatrol:
            moveSpeed = walkSpeed;
            break;
        case DISMISSDETECTPLAYER::RunAndPatrol:
            moveSpeed = runSpeed;
            break;
        case DISMISSDETECTPLAYER::Stand:
            // Patrol still runs, but with a zero speed the smoothing in LateUpdate brings the
            // enemy to rest.
            moveSpeed = 0;
            break;
    }
}

// LateUpdate calls this with false on each grounded frame, so a parachute opened on the ground
// closes again at once.
void SmartEnemyGrounded::Parachute(bool openParachute) {
    isParachute = openParachute;
    if (parachuteObj) {
        parachuteObj->SetActive(openParachute);
    }
}

void SmartEnemyGrounded::Hit() {
    if (!isPlaying) {
        return;
    }
    Enemy::Hit();
    // The base call may have killed the enemy, and a dead one must not play the hit animation or
    // start a stun that later sets isPlaying again.
    if (isDead) {
        return;
    }
    AnimSetTrigger("hit");
    if (enemyState == ENEMYSTATE::EATING) {
        SetEnemyState(ENEMYSTATE::WALK);
        AnimSetBool("eating", false);
    }
    StartRoutine(PushBack(sockingTime));
}

// The force is ignored; a knock-back only stuns, for timeShocking seconds.
void SmartEnemyGrounded::KnockBack(Vector2 /*force*/) {
    StartRoutine(PushBack(timeShocking));
}

Routine SmartEnemyGrounded::PushBack(float delay) {
    isSocking = true;
    if (isDead) {
        Die();
        co_return;
    }
    co_await WaitForSeconds{delay};
    // Clears leftover speed so that the enemy restarts from rest when the stun ends.
    velocity = Vector3::zero();
    isSocking = false;
    isPlaying = true;
}

void SmartEnemyGrounded::Die() {
    if (isDead) {
        return;
    }
    Enemy::Die();
    // Drops pending delayed calls, such as the AllowCheckAttack scheduled after a minion call.
    CancelInvoke();
    // Its children's too, so a touch-damage trigger stops hurting with the body.
    for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>()) {
        c->SetEnabled(false);
    }
    // A frozen enemy vanishes at once, without a death animation or delayed removal.
    if (enemyEffect == ENEMYEFFECT::FREEZE) {
        gameObject()->SetActive(false);
        return;
    }
    AnimSetTrigger("die");
    if (enemyEffect == ENEMYEFFECT::BURNING) {
        return;  // the burn routine removes it
    }
    // Must stay below the burning return, since it would also stop the burn routine. Here it ends
    // a pending PushBack, which would otherwise set isPlaying on the dead enemy. The removal delay
    // of 2 seconds leaves time for the death animation.
    StopAllRoutines();
    Engine::Current().Destroy(gameObject(), kRemoveDelay);
}

void SmartEnemyGrounded::AnimShoot() {
    if (rangeAttack) {
        rangeAttack->Shoot(isFacingRight());
    }
}

void SmartEnemyGrounded::AnimThrow() {
    if (throwAttack) {
        throwAttack->Throw(isFacingRight());
    }
}

// Opens the melee hit check, which AnimMeleeAttackEnd closes, so the animation sets how long a
// swing can hurt.
void SmartEnemyGrounded::AnimMeleeAttackStart() {
    if (meleeAttack) {
        meleeAttack->Check4Hit();
    }
}

void SmartEnemyGrounded::AnimMeleeAttackEnd() {
    if (meleeAttack) {
        meleeAttack->EndCheck4Hit();
    }
}

void SmartEnemyGrounded::AnimCallMinion() {
    if (callMinion) {
        callMinion->CallMinion(isFacingRight());
    }
    // Scheduled even without a minion component, because CallMinion has switched attack checks off
    // and they would otherwise stay off. They resume 2 seconds later.
    Invoke("AllowCheckAttack", &SmartEnemyGrounded::AllowCheckAttack, kMinionCallPause);
}

DF_REGISTER_COMPONENT(SmartEnemyGrounded);

}  // namespace df
