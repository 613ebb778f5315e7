/*
 * Finds or creates the current engine's physics system and hands each physics step to the world it
 * owns.
 */
#include "platform/physics2d/PhysicsSystem.h"

#include "platform/core/Engine.h"
#include "platform/physics2d/detail/PhysicsWorld.h"

namespace df {

namespace {
// The last engine asked and its physics: GetSystem walks every system.
PhysicsSystem* g_system = nullptr;
const Engine* g_engine = nullptr;
}  // namespace

PhysicsSystem::PhysicsSystem() : world_(std::make_unique<PhysicsWorld>()) {}

PhysicsSystem::~PhysicsSystem() {
    // Forgets the remembered pair, so an engine created later at the same address is not handed a
    // destroyed system.
    if (g_system == this) {
        g_system = nullptr;
        g_engine = nullptr;
    }
}

PhysicsSystem* PhysicsSystem::Current() {
    if (!Engine::HasCurrent()) {
        return nullptr;
    }
    Engine& engine = Engine::Current();
    if (g_system && g_engine == &engine) {
        return g_system;
    }
    PhysicsSystem* system = engine.GetSystem<PhysicsSystem>();
    if (!system) {
        auto owned = std::make_unique<PhysicsSystem>();
        // The plain pointer is taken before the move, which leaves `owned` empty.
        system = owned.get();
        engine.AddSystem(std::move(owned));
    }
    g_system = system;
    g_engine = &engine;
    return system;
}

void PhysicsSystem::OnPhysicsStep(float dt) {
    world_->Step(dt);
}

}  // namespace df
