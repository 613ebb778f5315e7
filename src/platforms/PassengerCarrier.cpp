/*
 * Finds the bodies a platform's next displacement would touch and moves them through their
 * Controller2D. CalculatePassengerMovement turns ray hits into a list of pushes, each marked for
 * before or after the platform's own move. The owner then calls MovePassengers(true), translates
 * the platform and calls MovePassengers(false). The ray origins must be up to date before the
 * calculation, since it reads them as they are.
 */
#include "platforms/PassengerCarrier.h"

#include <set>

#include "movement/Controller2D.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/RaycastHit2D.h"

namespace df {

void PassengerCarrier::Reflect(Reflector<PassengerCarrier>& r) {
    r.Base<RaycastController>();
    r.Field("passengerMask", &PassengerCarrier::passengerMask);
}

bool PassengerCarrier::HasBox() {
    if (boxcollider) {
        return true;
    }
    Log::Warning(gameObject()->name() + ": a moving platform needs a BoxCollider2D");
    // Disabled as well as reported, so the warning is not followed by updates that have no box to
    // work with.
    SetEnabled(false);
    return false;
}

RaycastHit2D PassengerCarrier::PassengerHit(Vector2 origin, Vector2 direction, float length) const {
    for (const RaycastHit2D& hit :
         Physics2D::RaycastAll(origin, direction, length, passengerMask)) {
        if (hit.collider->gameObject() == gameObject()) {
            continue;
        }
        // A ray that begins inside a body gives no usable distance, so the search ends here
        // instead of going on to a body behind it.
        if (hit.distance == 0) {
            return {};
        }
        return hit;
    }
    return {};
}

void PassengerCarrier::CalculatePassengerMovement(Vector3 velocity) {
    std::set<const GameObject*> movedPassengers;
    passengerMovement.clear();
    isStanding = false;
    const auto record = [&](const RaycastHit2D& hit, Vector3 push, bool standing, bool before) {
        GameObject* passenger = hit.collider->gameObject();
        // Several rays can hit one body, and so can several passes; only the first record counts,
        // so a body found by the vertical pass is not pushed again sideways.
        if (!movedPassengers.insert(passenger).second) {
            return;
        }
        passengerMovement.push_back({passenger, push, standing, before});
        // Set for pushed bodies as well as riders. With a zero velocity no rays are cast, so it
        // stays false.
        isStanding = true;
    };

    const float directionX = Mathf::Sign(velocity.x);
    const float directionY = Mathf::Sign(velocity.y);

    // Moving vertically: riders when going up, bodies underneath when going down.
    if (velocity.y != 0) {
        const float rayLength = Mathf::Abs(velocity.y) + skinWidth;
        for (int i = 0; i < verticalRayCount; ++i) {
            Vector2 origin = directionY == -1 ? raycastOrigins.bottomLeft : raycastOrigins.topLeft;
            origin.x += verticalRaySpacing * static_cast<float>(i);
            if (RaycastHit2D hit = PassengerHit(origin, {0, directionY}, rayLength)) {
                const float pushX = directionY == 1 ? velocity.x : 0;
                // The push is the part of the move left after closing the gap. With a skinWidth of
                // 0.02, a rise of 0.1 and a hit at 0.05, the gap is 0.03 and the push 0.07; going
                // down, the same numbers give -0.07.
                const float pushY = velocity.y - (hit.distance - skinWidth) * directionY;
                record(hit, {pushX, pushY, 0}, directionY == 1, true);
            }
        }
    }

    // Moving sideways: bodies in the way are pushed ahead, a little down so they stay grounded.
    if (velocity.x != 0) {
        const float rayLength = Mathf::Abs(velocity.x) + skinWidth;
        for (int i = 0; i < horizontalRayCount; ++i) {
            Vector2 origin =
                directionX == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
            origin.y += horizontalRaySpacing * static_cast<float>(i);
            if (RaycastHit2D hit = PassengerHit(origin, {directionX, 0}, rayLength)) {
                // The same gap rule as for the vertical push, so a body is moved only as far as
                // the platform would overlap it.
                const float pushX = velocity.x - (hit.distance - skinWidth) * directionX;
                record(hit, {pushX, -skinWidth, 0}, false, true);
            }
        }
    }

    // Riders on a platform moving down or only sideways follow it after it moved.
    if (directionY == -1 || (velocity.y == 0 && velocity.x != 0)) {
        for (int i = 0; i < verticalRayCount; ++i) {
            Vector2 origin = raycastOrigins.topLeft;
            origin.x += verticalRaySpacing * static_cast<float>(i);
            if (RaycastHit2D hit = PassengerHit(origin, {0, 1}, kRiderProbeLength)) {
                // These riders take the full velocity with no gap removed. They go second because
                // a descending platform would still be in their way if they moved first.
                record(hit, velocity, true, false);
            }
        }
    }
}

void PassengerCarrier::MovePassengers(bool beforeMovePlatform) {
    for (const PassengerMovement& passenger : passengerMovement) {
        GameObject* body = passenger.transform;
        if (!body) {
            continue;
        }
        auto found = passengerDictionary.find(body);
        // A cached controller that has gone away (its object too, perhaps, and the address
        // reused) is looked up afresh.
        if (found == passengerDictionary.end() || !found->second) {
            // A body without a Controller2D stores an empty entry, so it is looked up again on
            // each call and is not moved.
            found = passengerDictionary.insert_or_assign(body, body->GetComponent<Controller2D>())
                        .first;
        }
        Controller2D* controller = found->second;
        if (controller && passenger.moveBeforePlatform == beforeMovePlatform) {
            controller->Move(passenger.velocity, passenger.standingOnPlatform);
        }
    }
}

}  // namespace df
