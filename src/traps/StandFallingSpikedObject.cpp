/*
 * Runs a block through waiting, shaking, falling and breaking, and puts it back for another round.
 * Update looks for the hero until isWorked is set; ShakeCo then counts down and sets isMoving,
 * which lets Update carry the block along its path. isStop freezes the countdown and the fall
 * without losing progress. The block ends either in BreakOnGround or at the end of its path, and
 * RespawnPos resets both cases.
 */
#include "traps/StandFallingSpikedObject.h"

#include <algorithm>
#include <cmath>

#include "movement/Controller2D.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "player/Player.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"

namespace df {

void StandFallingSpikedObject::Reflect(Reflector<StandFallingSpikedObject>& r) {
    r.Base<PassengerCarrier>();
    r.Field("respawnType", &StandFallingSpikedObject::respawnType);
    r.Field("delayRespawn", &StandFallingSpikedObject::delayRespawn);
    r.Field("speed", &StandFallingSpikedObject::speed);
    r.Field("cyclic", &StandFallingSpikedObject::cyclic);
    r.Field("waitTime", &StandFallingSpikedObject::waitTime);
    r.Field("easeAmount", &StandFallingSpikedObject::easeAmount);
    r.Field("isLoop", &StandFallingSpikedObject::isLoop);
    r.Field("destroyFX", &StandFallingSpikedObject::destroyFX);
    r.Field("fallingDelay", &StandFallingSpikedObject::fallingDelay);
    r.Field("detectPlayerDistanceX", &StandFallingSpikedObject::detectPlayerDistanceX);
    r.Field("detectPlayerDistanceY", &StandFallingSpikedObject::detectPlayerDistanceY);
    r.Field("soundFalling", &StandFallingSpikedObject::soundFalling);
    r.Field("soundDestroy", &StandFallingSpikedObject::soundDestroy);
    r.Operation("Work", &StandFallingSpikedObject::Work);
    r.Operation("RespawnPos", &StandFallingSpikedObject::RespawnPos);
}

void StandFallingSpikedObject::Start() {
    PassengerCarrier::Start();
    oriPos = transform()->position();
    // The fall is a two-point path straight down from the starting place, so the usual moving
    // platform code can drive it.
    globalWaypoints = {oriPos, oriPos + Vector3(0, -kFallDepth, 0)};
}

void StandFallingSpikedObject::Update() {
    // Detection goes on while isStop is set; ShakeCo then holds the shake back until the stop is
    // lifted.
    if (!isWorked) {
        DetectHero();
    }
    if (!isMoving || isStop || !HasBox()) {
        return;
    }
    UpdateRaycastOrigins();
    const Vector3 velocity = CalculatePlatformMovement();
    // Passengers are worked out from this frame's velocity before anything moves, then moved in
    // two passes, one on each side of the block's own step. Keep this order, since both passes and
    // the Translate belong to the same velocity.
    CalculatePassengerMovement(velocity);
    MovePassengers(true);
    transform()->Translate(velocity, Space::World);
    MovePassengers(false);
    BreakOnGround();
}

void StandFallingSpikedObject::DetectHero() {
    Player* hero = GameManager::HeroOrNull();
    if (!hero) {
        return;
    }
    if (hero->controller) {
        const CollisionInfo& c = hero->controller->collisions;
        // Standing on something is not enough: the surface under the hero has to be this very
        // block.
        if (c.below && c.ClosestHit.collider &&
            c.ClosestHit.collider->gameObject() == gameObject()) {
            Work();
            return;
        }
    }
    const Vector3 here = transform()->position();
    const Vector3 heroPos = hero->transform()->position();
    // The hero must be strictly lower and inside both limits. With the defaults and the block at
    // (0, 4), a hero at (2, 0) sets it off, being 2 across and 4 down, while one at (2, -2) is 6
    // down and does not.
    if (std::fabs(here.x - heroPos.x) <= detectPlayerDistanceX &&
        std::fabs(here.y - heroPos.y) <= detectPlayerDistanceY && here.y > heroPos.y) {
        Work();
    }
}

void StandFallingSpikedObject::Work() {
    if (isWorked) {
        return;
    }
    StartRoutine(ShakeCo());
    // The clock starts at the trigger and not at the break, so delayRespawn has to span the shake
    // and the fall as well.
    if (respawnType == RespawnType::AfterTime) {
        Invoke("RespawnPos", &StandFallingSpikedObject::RespawnPos, delayRespawn);
    }
}

Routine StandFallingSpikedObject::ShakeCo() {
    // Set ahead of any wait, so Update stops looking for the hero and a second call to Work does
    // nothing during the shake.
    isWorked = true;
    while (isStop) {
        co_await NextFrame{};
    }
    if (auto* anim = GetComponent<Animator>()) {
        anim->SetTrigger("shake");
    }
    float left = fallingDelay;
    while (left > 0) {
        co_await NextFrame{};
        // Only frames in which the block is not stopped count towards fallingDelay.
        if (!isStop) {
            left -= Time::deltaTime();
        }
    }
    isMoving = true;
    SoundManager::PlaySfx(soundFalling);
}

void StandFallingSpikedObject::BreakOnGround() {
    const Vector3 here = transform()->position();
    // The circle sits 1 unit below the block's position with a radius of 0.2, so it reaches from
    // 0.8 to 1.2 units below. Update calls this after the move, so the new position is the one
    // tested.
    const Vector2 probe{here.x, here.y - kGroundProbeDrop};
    std::vector<Collider2D*> touched =
        Physics2D::OverlapCircleAll(probe, kGroundProbeRadius, LayerMask::GetMask("Ground"));
    // Platforms are asked for only when no ground collider was found.
    if (touched.empty()) {
        touched =
            Physics2D::OverlapCircleAll(probe, kGroundProbeRadius, LayerMask::GetMask("Platform"));
    }
    for (Collider2D* c : touched) {
        // Passes over blocks of this same kind, including this one, whose own collider could
        // otherwise break it in mid-air.
        if (c->gameObject()->GetComponent<StandFallingSpikedObject>()) {
            continue;
        }
        if (destroyFX) {
            Engine::Current().Instantiate(*destroyFX, here, destroyFX->transform().rotation());
        }
        SoundManager::PlaySfx(soundDestroy);
        StopAllRoutines();
        // Switched off and not destroyed, so that RespawnPos can bring it back. isWorked and
        // isMoving stay set until then.
        gameObject()->SetActive(false);
        return;
    }
}

void StandFallingSpikedObject::RespawnPos() {
    // Has to come before the flags are cleared: a shake still counting down would otherwise set
    // isMoving later and drop the restored block with no hero near.
    StopAllRoutines();
    transform()->SetPosition(oriPos);
    percentBetweenWaypoints = 0;
    fromWaypointIndex = 0;
    nextMoveTime = 0;
    if (!globalWaypoints.empty()) {
        // Rebuilt because CalculatePlatformMovement may have reversed the list at the end of a
        // leg.
        globalWaypoints = {oriPos, oriPos + Vector3(0, -kFallDepth, 0)};
    }
    isWorked = false;
    isMoving = false;
    // A block that fell into the void switched itself off at the end of its trip.
    SetEnabled(true);
    if (auto* anim = GetComponent<Animator>()) {
        anim->SetTrigger("reset");
    }
    gameObject()->SetActive(true);
}

// Maps 0 to 0 and 1 to 1, with a slow start and end when easeAmount is above 0. At easeAmount 0
// the result is x itself; at 1 the exponent is 2, and x = 0.25 gives 0.0625 / (0.0625 + 0.5625) =
// 0.1.
float StandFallingSpikedObject::Ease(float x) const {
    const float a = easeAmount + 1;
    return std::pow(x, a) / (std::pow(x, a) + std::pow(1 - x, a));
}

// Returns the step for this frame, not a position, and advances the path state as it goes, so it
// must run only once per frame. The step is zero while waitTime is running.
Vector3 StandFallingSpikedObject::CalculatePlatformMovement() {
    const int n = static_cast<int>(globalWaypoints.size());
    if (n < 2 || Time::time() < nextMoveTime) {
        return Vector3::zero();
    }
    fromWaypointIndex %= n;
    const int toWaypointIndex = (fromWaypointIndex + 1) % n;
    const Vector3 from = globalWaypoints[static_cast<size_t>(fromWaypointIndex)];
    const Vector3 to = globalWaypoints[static_cast<size_t>(toWaypointIndex)];
    const float distance = Vector3::Distance(from, to);
    if (distance > 0) {
        // Dividing by the distance makes speed mean units per second: at speed 1 a fall of 100
        // units gains 0.01 per second. A leg of no length counts as finished at once, which avoids
        // a division by zero.
        percentBetweenWaypoints += Time::deltaTime() * speed / distance;
    } else {
        percentBetweenWaypoints = 1;
    }
    percentBetweenWaypoints = Mathf::Clamp01(percentBetweenWaypoints);
    const float eased = Ease(percentBetweenWaypoints);
    const Vector3 newPos = from + (to - from) * eased;
    // newPos was taken before this reset, so the last step still lands exactly on the waypoint.
    if (percentBetweenWaypoints >= 1) {
        percentBetweenWaypoints = 0;
        ++fromWaypointIndex;
        if (!isLoop && fromWaypointIndex >= n - 1) {
            // The fall met nothing: it ends here for good.
            SetEnabled(false);
        } else if (!cyclic && fromWaypointIndex >= n - 1) {
            // Turns the path round so that the block travels back the way it came. A cyclic path
            // skips this and lets the modulo above wrap the index to the first point.
            fromWaypointIndex = 0;
            std::reverse(globalWaypoints.begin(), globalWaypoints.end());
        }
        nextMoveTime = Time::time() + waitTime;
    }
    // Measured from the actual position, so any drift from the path is corrected in the next step.
    return newPos - transform()->position();
}

DF_REGISTER_COMPONENT(StandFallingSpikedObject);

}  // namespace df
