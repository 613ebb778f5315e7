/*
 * Drives an object along waypoints by handing its transform a small offset in LateUpdate. StartCo
 * first sits out the manual hold and the delay, then fixes the path in world space and sets
 * isPlaying, which LateUpdate waits for. CalculateMovement advances the shared index and
 * percentage, schedules the pause at a waypoint and raises finished_ at the end of a one-way trip.
 */
#include "platforms/SimplePathedMoving.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platforms/WaypointPath.h"
#include "player/Player.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"

namespace df {

void SimplePathedMoving::Reflect(Reflector<SimplePathedMoving>& r) {
    r.Field("use", &SimplePathedMoving::use);
    r.Field("manualControl", &SimplePathedMoving::manualControl);
    r.Field("delayOnStart", &SimplePathedMoving::delayOnStart);
    r.Field("soundWhenMoveNextTarget", &SimplePathedMoving::soundWhenMoveNextTarget);
    r.Field("playSoundWhenPlayerInRange", &SimplePathedMoving::playSoundWhenPlayerInRange);
    r.Field("localWaypoints", &SimplePathedMoving::localWaypoints);
    r.Field("speed", &SimplePathedMoving::speed);
    r.Field("cyclic", &SimplePathedMoving::cyclic);
    r.Field("loop", &SimplePathedMoving::loop);
    r.Field("waitTime", &SimplePathedMoving::waitTime);
    r.Field("easeAmount", &SimplePathedMoving::easeAmount);
    r.Operation("Play", &SimplePathedMoving::Play);
}

void SimplePathedMoving::Init(float _delay, float _speed,
                              const std::vector<Vector3>& _localWaypoints, bool _loop) {
    delayOnStart = _delay;
    speed = _speed;
    localWaypoints = _localWaypoints;
    loop = _loop;
}

void SimplePathedMoving::Play() {
    // Releases the loop in StartCo, which polls this flag. StartCo copies manualControl into it
    // when it begins, so a call made before that is overwritten.
    _manualControl = false;
}

void SimplePathedMoving::Start() {
    if (!use) {
        Engine::Current().Destroy(this);
        return;
    }
    StartRoutine(StartCo());
}

Routine SimplePathedMoving::StartCo() {
    _manualControl = manualControl;
    while (_manualControl) {
        co_await WaitForSeconds(kManualCheckInterval);
    }
    if (delayOnStart > 0) {
        co_await WaitForSeconds(delayOnStart);
    }
    // A path needs two points. Leaving isPlaying false here keeps LateUpdate idle, and keeps
    // AdvanceAlongPath from taking a remainder by zero on an empty list.
    if (localWaypoints.size() < 2) {
        co_return;
    }
    isPlaying = true;
    const Vector3 origin = transform()->position();
    globalWaypoints.clear();
    for (const Vector3& p : localWaypoints) {
        // Waypoints are offsets from where the object stands once the waits are over. Fixing them
        // in world space stops the path from moving along with the object.
        globalWaypoints.push_back(p + origin);
    }
}

void SimplePathedMoving::LateUpdate() {
    if (!isPlaying || finished_) {
        return;
    }
    // CalculateMovement may set finished_ during this call, so the last offset is applied before
    // the component is destroyed below.
    transform()->Translate(CalculateMovement());
    if (finished_) {
        // A one-way trip ended: the object rests at the last waypoint.
        Engine::Current().Destroy(this);
    }
}

Vector3 SimplePathedMoving::CalculateMovement() {
    if (Time::time() < nextMoveTime) {
        return Vector3::zero();
    }
    const int n = static_cast<int>(globalWaypoints.size());
    int toWaypointIndex = 0;
    // The step is a distance, not a share of the segment: at speed 2, a 0.1 s frame covers 0.2
    // units, which adds 0.05 to the percentage on a segment 4 units long.
    const Vector3 newPos =
        AdvanceAlongPath(globalWaypoints, fromWaypointIndex, toWaypointIndex,
                         percentBetweenWaypoints, Time::deltaTime() * speed, easeAmount);

    // The percentage is clamped to 1, so travel beyond the waypoint is dropped and the next
    // segment starts from exactly zero.
    if (percentBetweenWaypoints >= 1) {
        percentBetweenWaypoints = 0;
        ++fromWaypointIndex;
        if (HeroInRange()) {
            SoundManager::PlaySfx(soundWhenMoveNextTarget);
        }
        // At the last point the list is reversed and the index restarts: A, B, C becomes C, B, A,
        // so the same forward code travels back. A cyclic path skips this, and AdvanceAlongPath
        // wraps the index from n to 0.
        if (!cyclic && fromWaypointIndex >= n - 1) {
            if (!loop) {
                finished_ = true;
            }
            fromWaypointIndex = 0;
            std::reverse(globalWaypoints.begin(), globalWaypoints.end());
        }
        nextMoveTime = Time::time() + waitTime;
    }
    // newPos was worked out before the index and the list changed, so this frame still ends on the
    // waypoint just reached.
    return newPos - transform()->position();
}

bool SimplePathedMoving::HeroInRange() const {
    GameManager* manager = GameManager::Instance;
    if (!manager || !manager->Player) {
        return false;
    }
    const Vector3 hero = manager->Player->transform()->position();
    const Vector3 me = transform()->position();
    const float dx = hero.x - me.x;
    const float dy = hero.y - me.y;
    // Compares squares to avoid a square root: a range of 8 is tested against 64, and a hero at
    // exactly that distance is out of range.
    return dx * dx + dy * dy < playSoundWhenPlayerInRange * playSoundWhenPlayerInRange;
}

void SimplePathedMoving::WriteTrace(nlohmann::ordered_json& entry) const {
    entry["state"] = finished_ ? "finished" : isPlaying ? "moving" : "waiting";
}

DF_REGISTER_COMPONENT(SimplePathedMoving);

}  // namespace df
