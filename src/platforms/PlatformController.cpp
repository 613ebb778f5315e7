/*
 * Drives a platform along its waypoints in Update. Start fixes the waypoints in world space; each
 * frame then computes a displacement, finds the passengers for it and moves them around the
 * platform's own translation. Progress lives in fromWaypointIndex and percentBetweenWaypoints,
 * which carry over between frames.
 */
#include "platforms/PlatformController.h"

#include <algorithm>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platforms/WaypointPath.h"

namespace df {

void PlatformController::Reflect(Reflector<PlatformController>& r) {
    r.Base<PassengerCarrier>();
    r.Field("localWaypoints", &PlatformController::localWaypoints);
    r.Field("speed", &PlatformController::speed);
    r.Field("cyclic", &PlatformController::cyclic);
    r.Field("waitTime", &PlatformController::waitTime);
    r.Field("easeAmount", &PlatformController::easeAmount);
}

void PlatformController::Start() {
    if (!HasBox()) {
        return;
    }
    CalculateRaySpacing();
    // Offsets count from where the platform stands now; later changes to localWaypoints have no
    // effect on the path.
    const Vector3 origin = transform()->position();
    globalWaypoints.clear();
    for (const Vector3& p : localWaypoints) {
        globalWaypoints.push_back(p + origin);
    }
}

void PlatformController::Update() {
    if (!boxcollider) {
        return;
    }
    UpdateRaycastOrigins();
    const Vector3 velocity = CalculatePlatformMovement();
    CalculatePassengerMovement(velocity);
    MovePassengers(true);
    transform()->Translate(velocity, Space::World);
    MovePassengers(false);
}

Vector3 PlatformController::CalculatePlatformMovement() {
    // While waiting, the zero displacement also means that no passengers are recorded.
    if (globalWaypoints.empty() || Time::time() < nextMoveTime) {
        return Vector3::zero();
    }
    const int n = static_cast<int>(globalWaypoints.size());
    int toWaypointIndex = 0;
    const Vector3 newPos =
        AdvanceAlongPath(globalWaypoints, fromWaypointIndex, toWaypointIndex,
                         percentBetweenWaypoints, Time::deltaTime() * speed, easeAmount);
    if (percentBetweenWaypoints >= 1) {
        percentBetweenWaypoints = 0;
        ++fromWaypointIndex;
        // At the end of a ping-pong path the list is turned round and the index restarts. With
        // points A, B, C the second arrival makes the index 2, the list becomes C, B, A, and index
        // 0 is again the point just reached.
        if (!cyclic && fromWaypointIndex >= n - 1) {
            fromWaypointIndex = 0;
            std::reverse(globalWaypoints.begin(), globalWaypoints.end());
        }
        nextMoveTime = Time::time() + waitTime;
    }
    return newPos - transform()->position();
}

void PlatformController::WriteTrace(nlohmann::ordered_json& entry) const {
    entry["state"] = "from waypoint " + std::to_string(fromWaypointIndex);
}

DF_REGISTER_COMPONENT(PlatformController);

}  // namespace df
