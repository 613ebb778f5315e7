#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <box2d/box2d.h>

#include "platform/core/Object.h"
#include "platform/physics2d/Collision2D.h"

namespace df {

class PhysicsWorld;

// Box2D's callbacks: the layer matrix as a contact filter, solid contacts that begin (recorded
// inside the step, delivered after it) and joints that die with their bodies.
class ContactRecorder final : public b2ContactFilter,
                              public b2ContactListener,
                              public b2DestructionListener {
  public:
    // A solid contact between two colliders that began during the step; A is the older one.
    struct Begun {
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        std::shared_ptr<Lifeline> lifeA;
        std::shared_ptr<Lifeline> lifeB;
        std::vector<Vector2> points;
        std::vector<float> separations;
        Vector2 normal;  // from A towards B
        Vector2 velocityA;
        Vector2 velocityB;
    };

    explicit ContactRecorder(PhysicsWorld& world) : world_(world) {}

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture*) override {}

    std::vector<Begun> TakeBegun() { return std::move(begun_); }
    // Sends each begun contact to both colliders, whose bodies' velocities it reports.
    static void Deliver(const std::vector<Begun>& begun);

  private:
    PhysicsWorld& world_;
    // Touching fixture contacts per collider pair: a pair begins when its first one does.
    std::map<std::pair<std::uint64_t, std::uint64_t>, int> touching_;
    std::vector<Begun> begun_;
};

}  // namespace df
