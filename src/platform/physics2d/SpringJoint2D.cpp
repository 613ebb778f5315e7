/*
 * Holds the settings of a spring and tells the physics world when to add, remove or update it. The
 * setters here write their field and then call Changed, which passes only the component, so the
 * new value must already be in place. Without a proxy they just store the value, which is then
 * there when OnEnable adds the spring.
 */
#include "platform/physics2d/SpringJoint2D.h"

#include "platform/core/GameObject.h"

#include "platform/physics2d/PhysicsSystem.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics2d/detail/JointProxy.h"
#include "platform/physics2d/detail/PhysicsWorld.h"

namespace df {

SpringJoint2D::~SpringJoint2D() {
    // A spring destroyed while the world still knows it must be taken out first, or the world
    // would keep a pointer to a dead component.
    if (proxy_) {
        proxy_->world->RemoveSpring(*this);
    }
}

void SpringJoint2D::Reflect(Reflector<SpringJoint2D>& r) {
    r.Field("connectedBody", &SpringJoint2D::connectedBody_);
    r.Field("anchor", &SpringJoint2D::anchor_);
    r.Field("connectedAnchor", &SpringJoint2D::connectedAnchor_);
    r.Field("distance", &SpringJoint2D::distance_);
    r.Field("autoConfigureDistance", &SpringJoint2D::autoConfigureDistance_);
    r.Field("frequency", &SpringJoint2D::frequency_);
    r.Field("dampingRatio", &SpringJoint2D::dampingRatio_);
    r.Field("enableCollision", &SpringJoint2D::enableCollision_);
}

void SpringJoint2D::OnEnable() {
    if (PhysicsSystem* system = PhysicsSystem::Current()) {
        system->world().AddSpring(*this);
    }
}

void SpringJoint2D::OnDisable() {
    if (proxy_) {
        proxy_->world->RemoveSpring(*this);
    }
}

void SpringJoint2D::Changed() {
    if (proxy_) {
        proxy_->world->SpringChanged(*this);
    }
}

void SpringJoint2D::SetConnectedBody(Rigidbody2D* body) {
    connectedBody_.Reset(body);
    Changed();
}

void SpringJoint2D::SetAnchor(Vector2 anchor) {
    anchor_ = anchor;
    Changed();
}

void SpringJoint2D::SetConnectedAnchor(Vector2 anchor) {
    connectedAnchor_ = anchor;
    Changed();
}

void SpringJoint2D::SetDistance(float distance) {
    // A distance given by hand is meant to stay.
    distance_ = distance;
    // Cleared before Changed, so the world finds the new length together with the flag that says
    // not to measure it.
    autoConfigureDistance_ = false;
    Changed();
}

void SpringJoint2D::SetFrequency(float hertz) {
    frequency_ = hertz;
    Changed();
}

void SpringJoint2D::SetDampingRatio(float ratio) {
    dampingRatio_ = ratio;
    Changed();
}

void SpringJoint2D::SetEnableCollision(bool collide) {
    enableCollision_ = collide;
    Changed();
}

bool SpringJoint2D::isAttached() const {
    // The world can know a spring that has no joint at the moment, so both are tested.
    return proxy_ && proxy_->joint;
}

DF_REGISTER_COMPONENT(SpringJoint2D);

}  // namespace df
