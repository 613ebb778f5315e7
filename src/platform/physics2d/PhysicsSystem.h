#pragma once

#include <memory>

#include "platform/core/EngineSystem.h"

namespace df {

class PhysicsWorld;

// 2D physics in the frame loop: owns the simulation world, keeps it in step with the
// transforms, and on each physics step simulates, writes dynamic poses back, then reports
// solid collision enters and trigger enter/stay/exit.
class PhysicsSystem final : public EngineSystem {
  public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    // The current engine's physics; added to the engine on first use, so code that queries or
    // enables a collider never needs to set it up. Null when there is no engine.
    static PhysicsSystem* Current();

    void OnPhysicsStep(float dt) override;

    PhysicsWorld& world() { return *world_; }

  private:
    std::unique_ptr<PhysicsWorld> world_;
};

}  // namespace df
