/*
 * Looks for an object on the target layer in front of an enemy, by a box, a circle or a fan of
 * lines. Both checks first settle the check point. The fan is built in two steps that share
 * limitUp: FanTop stores the upper end point, then FanEnd steps down from it, so FanTop must run
 * first.
 */
#include "enemies/CheckTargetHelper.h"

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/physics2d/Physics2D.h"

namespace df {

void CheckTargetHelper::Reflect(Reflector<CheckTargetHelper>& r) {
    r.Field("checkTargetType", &CheckTargetHelper::checkTargetType);
    r.Field("targetLayer", &CheckTargetHelper::targetLayer);
    r.Field("checkPoint", &CheckTargetHelper::checkPoint);
    r.Field("detectDistance", &CheckTargetHelper::detectDistance);
    r.Field("width", &CheckTargetHelper::width);
    r.Field("numberLineCheck", &CheckTargetHelper::numberLineCheck);
    r.Field("radius", &CheckTargetHelper::radius);
    r.Field("circleOffset", &CheckTargetHelper::circleOffset);
    r.Field("size", &CheckTargetHelper::size);
    r.Field("boxOffset", &CheckTargetHelper::boxOffset);
}

// Falls back to the component's own object, so the casts below can use checkPoint without a null
// test.
void CheckTargetHelper::EnsureCheckPoint() {
    if (!checkPoint) {
        checkPoint = gameObject();
    }
}

GameObject* CheckTargetHelper::CheckTarget(int direction) {
    EnsureCheckPoint();
    dir = direction;
    const Vector2 origin = checkPoint->transform().position();

    switch (checkTargetType) {
        case CheckTargetType::Box: {
            // The absolute value comes first so that repeated calls do not flip the side: an
            // offset of 2 or -2 becomes 2 for direction 1 and -2 for direction -1. The field
            // itself is overwritten.
            boxOffset.x = Mathf::Abs(boxOffset.x) * static_cast<float>(direction);
            // A cast of zero length tests just the area at the start position, which makes it an
            // overlap check.
            const RaycastHit2D hit =
                Physics2D::BoxCast(origin + boxOffset, size, 0, Vector2::zero(), 0, targetLayer);
            return hit ? hit.gameObject() : nullptr;
        }
        case CheckTargetType::Circle: {
            circleOffset.x = Mathf::Abs(circleOffset.x) * static_cast<float>(direction);
            const RaycastHit2D hit = Physics2D::CircleCast(origin + circleOffset, radius,
                                                           Vector2::zero(), 0, targetLayer);
            return hit ? hit.gameObject() : nullptr;
        }
        case CheckTargetType::LookAHead:
            break;
    }

    const Vector3 up = FanTop(direction, detectDistance);
    if (numberLineCheck < 0) {
        return nullptr;
    }
    // Swept top to bottom; the lowest line that hits wins.
    GameObject* found = nullptr;
    // The bound is inclusive, so numberLineCheck counts the gaps: 5 gives six lines.
    for (int i = 0; i <= numberLineCheck; ++i) {
        const RaycastHit2D hit =
            Physics2D::Linecast(checkPoint->transform().position(), FanEnd(up, i), targetLayer);
        if (hit) {
            found = hit.gameObject();
        }
    }
    return found;
}

// Uses the line fan whatever checkTargetType says, and leaves dir unchanged, but it does overwrite
// limitUp.
bool CheckTargetHelper::CheckTargetManual(int direction, float customDistance) {
    EnsureCheckPoint();
    const Vector3 up = FanTop(direction, customDistance);
    if (numberLineCheck < 0) {
        return false;
    }
    for (int i = 0; i <= numberLineCheck; ++i) {
        if (Physics2D::Linecast(checkPoint->transform().position(), FanEnd(up, i), targetLayer)) {
            return true;
        }
    }
    return false;
}

Vector3 CheckTargetHelper::FanTop(int direction, float distance) {
    const Transform& t = checkPoint->transform();
    const Vector3 ahead = t.position() + Vector3(static_cast<float>(direction), 0, 0) * distance;
    const Vector3 up = t.up();
    limitUp = ahead + up * (width * 0.5f);
    return up;
}

Vector3 CheckTargetHelper::FanEnd(Vector3 up, int line) const {
    // A fan of one step is a single line along the top edge.
    const float fraction =
        numberLineCheck > 0 ? static_cast<float>(line) / static_cast<float>(numberLineCheck) : 0;
    // With the check point at the origin, up (0, 1), direction 1, distance 5, width 5 and 5 steps,
    // limitUp is (5, 2.5) and the lines end at heights 2.5, 1.5, 0.5, -0.5, -1.5 and -2.5.
    return limitUp - up * (width * fraction);
}

DF_REGISTER_COMPONENT(CheckTargetHelper);

}  // namespace df
