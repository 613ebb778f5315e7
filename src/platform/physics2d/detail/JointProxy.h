#pragma once

class b2Joint;

namespace df {

class PhysicsWorld;
class SpringJoint2D;

// What the physics world keeps for one enabled SpringJoint2D.
class JointProxy {
  public:
    PhysicsWorld* world = nullptr;
    SpringJoint2D* spring = nullptr;
    b2Joint* joint = nullptr;  // null while a body it needs is missing
    // It hangs from another body; once that body is gone it stays slack rather than
    // hanging from the world.
    bool toBody = false;
};

}  // namespace df
