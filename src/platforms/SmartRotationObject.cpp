/*
 * Swings an object by moving a percentage between two angles and exchanging them at each end. Work
 * sets the ends and the starting point, and is called by Start and by a hit that arrives while the
 * object is not working. Update redraws the line whether or not the object swings, then turns the
 * object.
 */
#include "platforms/SmartRotationObject.h"

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/LineRenderer.h"
#include "platforms/WaypointPath.h"
#include "sound/SoundManager.h"

namespace df {

void SmartRotationObject::Reflect(Reflector<SmartRotationObject>& r) {
    r.Field("soundHit", &SmartRotationObject::soundHit);
    r.Field("startDirection", &SmartRotationObject::startDirection);
    r.Field("disableColliderWhenWork", &SmartRotationObject::disableColliderWhenWork);
    r.Field("angle", &SmartRotationObject::angle);
    r.Field("speed", &SmartRotationObject::speed);
    r.Field("easeAmount", &SmartRotationObject::easeAmount);
    r.Field("drawLine", &SmartRotationObject::drawLine);
    r.Field("objectLocalWaypoints", &SmartRotationObject::objectLocalWaypoints);
    r.Field("lineWidth", &SmartRotationObject::lineWidth);
    r.Field("lineMat", &SmartRotationObject::lineMat);
    r.Field("offsetLineZ", &SmartRotationObject::offsetLineZ);
}

void SmartRotationObject::Start() {
    line_ = GetComponent<LineRenderer>();
    if (!line_) {
        line_ = gameObject()->AddComponent<LineRenderer>();
    }
    line_->useWorldSpace = true;
    line_->SetWidth(lineWidth);
    line_->texture = lineMat;
    line_->textureMode = LineTextureMode::Tile;
    line_->SetPositionCount(static_cast<int>(objectLocalWaypoints.size()));
    Work(startDirection);
}

void SmartRotationObject::Work(StartDirection direction) {
    // The swing is held as 0 to 2 * angle, so one end is zero, which the exchange in Update relies
    // on. With angle 45, Left runs from 90 to 0, which on the object is +45 to -45.
    const float a = 2 * angle;
    from = direction == StartDirection::Left ? a : 0;
    to = direction == StartDirection::Left ? 0 : a;
    // Starts hanging straight down, half-way through its first half swing.
    percentBetweenWaypoints = 0.5f;
    isWorking = true;
    if (disableColliderWhenWork) {
        for (Collider2D* c : gameObject()->GetComponents<Collider2D>()) {
            c->SetEnabled(false);
        }
    }
}

void SmartRotationObject::Update() {
    if (drawLine && line_ && objectLocalWaypoints.size() >= 2) {
        line_->SetPositionCount(static_cast<int>(objectLocalWaypoints.size()));
        for (size_t i = 0; i < objectLocalWaypoints.size(); ++i) {
            // An unset entry is skipped but keeps its index, so the points after it stay in their
            // own slots.
            if (objectLocalWaypoints[i]) {
                line_->SetPosition(
                    static_cast<int>(i),
                    objectLocalWaypoints[i]->transform().position() + Vector3{0, 0, offsetLineZ});
            }
        }
    }
    if (!isWorking) {
        return;
    }
    const float span = Mathf::Abs(from - to);
    // A zero amplitude has no swing to make; the object just hangs.
    if (span > 0) {
        // Dividing by the span makes speed an average in degrees per second: at speed 30 a span of
        // 90 takes three seconds, whatever the easing.
        percentBetweenWaypoints =
            Mathf::Clamp01(percentBetweenWaypoints + Time::deltaTime() * speed / span);
    }
    const float z = from + (to - from) * PathEase(percentBetweenWaypoints, easeAmount);
    // z already holds the end angle, so the turn-round does not disturb this frame. other is the
    // non-zero end: 90 to 0 becomes 0 to 90, and the next pass turns it back.
    if (percentBetweenWaypoints >= 1) {
        percentBetweenWaypoints = 0;
        const float other = from == 0 ? to : from;
        from = from == 0 ? other : 0;
        to = to == 0 ? other : 0;
    }
    // Shifts the 0 to 2 * angle range so that its middle is the hanging position at 0 degrees.
    transform()->SetLocalEulerAngles({0, 0, z - angle});
}

void SmartRotationObject::TakeDamage(int /*damage*/, Vector2 /*force*/, GameObject* instigator,
                                     Vector3 /*hitPoint*/) {
    SoundManager::PlaySfx(soundHit);
    // A hit during a swing makes the sound but does not restart the motion, which would snap the
    // object back to the middle.
    if (isWorking) {
        return;
    }
    // The object swings away from the hitter: one on the left gives Right, where the angle rises
    // from the middle. With no instigator the result is Left.
    const bool fromLeft =
        instigator && instigator->transform().position().x < transform()->position().x;
    Work(fromLeft ? StartDirection::Right : StartDirection::Left);
}

DF_REGISTER_COMPONENT(SmartRotationObject);

}  // namespace df
