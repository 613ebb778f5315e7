/*
 * Stops a physics body while the level is halted and puts it back at its start on a respawn. Both
 * work by making the body kinematic, and Start must have cached the body and position first.
 */
#include "traps/FallingObj.h"

#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace df {

void FallingObj::Reflect(Reflector<FallingObj>&) {}

void FallingObj::Start() {
    originalPos = transform()->position();
    rig = GetComponent<Rigidbody2D>();
}

void FallingObj::IOnRespawn() {
    if (rig) {
        rig->SetVelocity(Vector2::zero());
        rig->SetAngularVelocity(0);
    }
    // originalPos holds only x and y, so the current depth is carried over.
    const float z = transform()->position().z;
    transform()->SetPosition({originalPos.x, originalPos.y, z});
    transform()->SetRotation(Quaternion::identity());
    if (rig) {
        rig->SetIsKinematic(true);
    }
}

void FallingObj::IOnStopMovingOn() {
    if (!rig) {
        return;
    }
    rig->SetIsKinematic(true);
    // The speed is read before it is cleared below; vertical motion marks a rock that was falling
    // when the halt came.
    if (rig->velocity().y != 0) {
        isFalling = true;
    }
    rig->SetVelocity(Vector2::zero());
}

void FallingObj::IOnStopMovingOff() {
    // A rock that no halt caught moving vertically stays kinematic. A released one falls from
    // rest, as its speed was not kept.
    if (rig && isFalling) {
        rig->SetIsKinematic(false);
    }
}

void FallingObj::WriteTrace(nlohmann::ordered_json& entry) const {
    entry["state"] = isFalling ? "falling" : "waiting";
}

DF_REGISTER_COMPONENT(FallingObj);

}  // namespace df
