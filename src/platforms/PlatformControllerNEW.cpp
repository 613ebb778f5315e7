/*
 * Runs a platform in the late update, with optional start delay, switch control, target following,
 * facing and a drawn path. Start gathers the waypoints and schedules Play, which clears isStop.
 * LateUpdate first computes a tentative displacement and its passengers, then either carries it
 * out and books an arrival, or puts the progress back. allowMoving_ skips the whole update, while
 * isStop blocks only the movement and still lets the platform turn.
 */
#include "platforms/PlatformControllerNEW.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"
#include "platforms/WaypointPath.h"

namespace df {

void PlatformControllerNEW::Reflect(Reflector<PlatformControllerNEW>& r) {
    r.Base<PassengerCarrier>();
    r.Field("moveWhenPlayer", &PlatformControllerNEW::moveWhenPlayer);
    r.Field("autoMove", &PlatformControllerNEW::autoMove);
    r.Field("isLoop", &PlatformControllerNEW::isLoop);
    r.Field("lookAtNextPoint", &PlatformControllerNEW::lookAtNextPoint);
    r.Field("lookAtOffset", &PlatformControllerNEW::lookAtOffset);
    r.Field("speedLook", &PlatformControllerNEW::speedLook);
    r.Field("followTarget", &PlatformControllerNEW::followTarget);
    r.Field("delayStart", &PlatformControllerNEW::delayStart);
    r.Field("Paths", &PlatformControllerNEW::Paths);
    r.Field("objectLocalWaypoints", &PlatformControllerNEW::objectLocalWaypoints);
    r.Field("localWaypoints", &PlatformControllerNEW::localWaypoints);
    r.Field("speed", &PlatformControllerNEW::speed);
    r.Field("cyclic", &PlatformControllerNEW::cyclic);
    r.Field("waitTime", &PlatformControllerNEW::waitTime);
    r.Field("easeAmount", &PlatformControllerNEW::easeAmount);
    r.Field("soundEndPoint", &PlatformControllerNEW::soundEndPoint);
    r.Field("ASource", &PlatformControllerNEW::ASource);
    r.Field("drawLine", &PlatformControllerNEW::drawLine);
    r.Field("lineWidth", &PlatformControllerNEW::lineWidth);
    r.Field("lineMat", &PlatformControllerNEW::lineMat);
    r.Field("offsetLineZ", &PlatformControllerNEW::offsetLineZ);
    r.Operation("Play", &PlatformControllerNEW::Play);
    r.Operation("AllowLookAgain", &PlatformControllerNEW::AllowLookAgain);
    r.LateUpdatePriority(kLateUpdatePriority);
}

void PlatformControllerNEW::Start() {
    if (!HasBox()) {
        return;
    }
    CalculateRaySpacing();
    // Replaces whatever SetAllowMoving set before Start.
    allowMoving_ = autoMove;

    // A path object takes the place of the listed waypoint objects, and its inactive children are
    // left out.
    if (Paths) {
        objectLocalWaypoints.clear();
        for (Transform* child : Paths->transform().children()) {
            if (child->gameObject()->activeInHierarchy()) {
                objectLocalWaypoints.emplace_back(child->gameObject());
            }
        }
    }
    // Fewer than two waypoint objects make no path, so the offsets in localWaypoints stay in
    // force.
    if (objectLocalWaypoints.size() >= 2) {
        localWaypoints.clear();
        for (const Ref<GameObject>& point : objectLocalWaypoints) {
            if (point) {
                // The local position is used as an offset from the platform's starting position,
                // just like a hand-entered one.
                localWaypoints.push_back(point->transform().localPosition());
            }
        }
    }
    const Vector3 origin = transform()->position();
    globalWaypoints.clear();
    for (const Vector3& p : localWaypoints) {
        globalWaypoints.push_back(p + origin);
    }
    if (drawLine) {
        DrawPath();
    }
    if (globalWaypoints.empty()) {
        return;
    }
    // isStop starts out true, so the platform stands until this fires, unless something else
    // clears the flag first.
    Invoke("Play", &PlatformControllerNEW::Play, delayStart);
}

void PlatformControllerNEW::Play() {
    // Under manual control the delayed start must not override the halted state the switch has
    // set.
    if (isManualControl) {
        return;
    }
    isStop = false;
    // The first wait comes on top of the delay: with delayStart 2 and waitTime 1 the platform sets
    // off after about 3 seconds.
    nextMoveTime = Time::time() + waitTime;
}

void PlatformControllerNEW::AllowLookAgain() {
    lookTempStop = false;
}

void PlatformControllerNEW::LateUpdate() {
    if (!allowMoving_ || !boxcollider) {
        return;
    }
    UpdateRaycastOrigins();
    // Computing the displacement already advances the percentage, so the old value is kept in case
    // the move is refused.
    oldPercent = percentBetweenWaypoints;
    bool arrived = false;
    const Vector3 velocity = CalculatePlatformMovement(arrived);
    // This has to come before the check below, because it sets isStanding. With moveWhenPlayer the
    // platform moves only if this displacement would touch a body.
    CalculatePassengerMovement(velocity);

    if (!isStop && (!moveWhenPlayer || isStanding)) {
        MovePassengers(true);
        transform()->Translate(velocity, Space::World);
        MovePassengers(false);
        // Booked after the move, since an arrival may reverse the waypoints or disable the
        // platform.
        if (arrived) {
            ArriveAtWaypoint();
        }
    } else {
        // Otherwise the percentage would run on while the platform stands, and it would jump when
        // released.
        percentBetweenWaypoints = oldPercent;
    }

    if (lookAtNextPoint) {
        Look();
    }
}

Vector3 PlatformControllerNEW::CalculatePlatformMovement(bool& arrived) {
    arrived = false;
    // Following closes the whole distance in one frame and ignores waypoints, waiting and speed;
    // it does not report an arrival.
    if (followTarget) {
        return followTarget->transform().position() - transform()->position();
    }
    if (globalWaypoints.empty() || Time::time() < nextMoveTime) {
        return Vector3::zero();
    }
    const Vector3 newPos =
        AdvanceAlongPath(globalWaypoints, fromWaypointIndex, toWaypointIndex,
                         percentBetweenWaypoints, Time::deltaTime() * speed, easeAmount);
    arrived = percentBetweenWaypoints >= 1;
    return newPos - transform()->position();
}

void PlatformControllerNEW::ArriveAtWaypoint() {
    const int n = static_cast<int>(globalWaypoints.size());
    percentBetweenWaypoints = 0;
    ++fromWaypointIndex;
    // With three points a one-way trip ends on the second arrival, when the index reaches 2.
    if (!isLoop && fromWaypointIndex >= n - 1) {
        // A one-way trip ends here for good.
        isFinishedWays_ = true;
        SetEnabled(false);
        return;
    }
    if (!cyclic && fromWaypointIndex >= n - 1) {
        if (ASource) {
            ASource->PlayOneShot(soundEndPoint, 1);
        }
        // Reversing the list makes the point just reached the new index 0, so the way back runs
        // through the same forward code.
        fromWaypointIndex = 0;
        std::reverse(globalWaypoints.begin(), globalWaypoints.end());
        // Turning is held for kLookPause seconds after the path reverses.
        lookTempStop = true;
        isReverseMoving = !isReverseMoving;
        Invoke("AllowLookAgain", &PlatformControllerNEW::AllowLookAgain, kLookPause);
    }
    nextMoveTime = Time::time() + waitTime;
}

void PlatformControllerNEW::Look() {
    const int n = static_cast<int>(globalWaypoints.size());
    // Right after an arrival on a cyclic path fromWaypointIndex can equal n, so both indices are
    // checked before use.
    if (lookTempStop || fromWaypointIndex < 0 || fromWaypointIndex >= n || toWaypointIndex < 0 ||
        toWaypointIndex >= n) {
        return;
    }
    const Vector3 from = globalWaypoints[static_cast<size_t>(fromWaypointIndex)];
    const Vector3 to = globalWaypoints[static_cast<size_t>(toWaypointIndex)];
    // Two equal points give no direction to face.
    if (from == to) {
        return;
    }
    const Vector3 dir = (to - from).normalized();
    const float angle = Mathf::Atan2Deg(dir.y, dir.x);
    const Vector3 euler = transform()->eulerAngles();
    // speedLook is a fraction per call, not a rate per second; at 1 the angle is taken at once.
    const float z = Mathf::Lerp(euler.z, angle, Mathf::Clamp01(speedLook));
    // The half turn cancels the reversed direction on the way back. With speedLook 1 and no
    // offset, a platform heading right has angle 0; returning left it gets 180 + 180 = 360, the
    // same facing.
    transform()->SetEulerAngles(
        {euler.x, euler.y, z + (isReverseMoving ? 180.0f : 0.0f) + lookAtOffset});
}

void PlatformControllerNEW::DrawPath() {
    auto* line = gameObject()->AddComponent<LineRenderer>();
    std::vector<Vector3> points;
    for (const Vector3& p : globalWaypoints) {
        points.push_back({p.x, p.y, p.z + offsetLineZ});
    }
    // World space keeps the line in place while the platform it is attached to moves.
    line->useWorldSpace = true;
    line->SetPositions(points);
    line->startWidth = lineWidth;
    line->endWidth = lineWidth;
    line->texture = lineMat;
    line->textureMode = LineTextureMode::Tile;
}

void PlatformControllerNEW::WriteTrace(nlohmann::ordered_json& entry) const {
    // Finished is tested first, because ending a one-way trip leaves isStop false.
    entry["state"] = isFinishedWays() ? "finished" : isStop ? "stopped" : "moving";
}

DF_REGISTER_COMPONENT(PlatformControllerNEW);

}  // namespace df
