#pragma once

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Collision2D.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace df::test {

// Every contact event any ContactLog heard, as "<step>:<object>.<Event>(<other>)", where
// <step> counts physics steps since the engine started.
inline std::vector<std::string>& ContactEvents() {
    static std::vector<std::string> events;
    return events;
}

inline long PhysicsStepIndex() {
    return std::lround(Engine::Current().fixedTime() / Engine::kPhysicsStep);
}

// Records the contacts of its object. With `tagCollider` the other collider's class is named
// too, to tell two colliders of one object apart.
class ContactLog : public Component {
  public:
    bool tagCollider = false;

    void OnTriggerEnter2D(Collider2D* other) override { Log("Enter", other); }
    void OnTriggerStay2D(Collider2D* other) override { Log("Stay", other); }
    void OnTriggerExit2D(Collider2D* other) override { Log("Exit", other); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        Log("Collision", c.collider);
        collisions.push_back(c);
    }

    std::vector<Collision2D> collisions;

  private:
    void Log(const char* what, Collider2D* other) {
        std::string name = other->gameObject()->name();
        if (tagCollider) {
            name += "/" + other->classInfo().name;
        }
        ContactEvents().push_back(std::to_string(PhysicsStepIndex()) + ":" + gameObject()->name() +
                                  "." + what + "(" + name + ")");
    }
};

// A world with a clean event log.
class PhysicsTest : public ::testing::Test {
  protected:
    PhysicsTest() { ContactEvents().clear(); }

    static GameObject* Make(const std::string& name, Vector2 at) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition({at.x, at.y, 0});
        return o;
    }
    static BoxCollider2D* Box(const std::string& name, Vector2 at, Vector2 size = {1, 1},
                              bool trigger = false) {
        auto* box = Make(name, at)->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }
    // A box on a kinematic body standing still: it pairs with static areas, which two static
    // areas never do.
    static BoxCollider2D* BodyBox(const std::string& name, Vector2 at) {
        BoxCollider2D* box = Box(name, at);
        box->gameObject()->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        return box;
    }
    static CircleCollider2D* Circle(const std::string& name, Vector2 at, float radius) {
        auto* circle = Make(name, at)->AddComponent<CircleCollider2D>();
        circle->SetRadius(radius);
        return circle;
    }
    // Steps frames until `physicsSteps` more physics steps have run.
    void RunPhysicsSteps(int physicsSteps) {
        const long until = PhysicsStepIndex() + physicsSteps;
        while (PhysicsStepIndex() < until) {
            engine.Step();
        }
    }
    void RunSeconds(float seconds) { engine.Run(static_cast<int>(seconds / Engine::kFrameTime)); }

    static ::testing::AssertionResult Near(Vector2 actual, Vector2 expected, float tolerance) {
        if (std::fabs(actual.x - expected.x) <= tolerance &&
            std::fabs(actual.y - expected.y) <= tolerance) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "(" << actual.x << ", " << actual.y << ") is not within " << tolerance << " of ("
               << expected.x << ", " << expected.y << ")";
    }

    Engine engine;
};

}  // namespace df::test
