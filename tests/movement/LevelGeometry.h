#pragma once

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "items/Block.h"
#include "movement/Controller2D.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Mathf.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/PolygonCollider2D.h"

// Level pieces built in code for the controller and hero tests. Everything is placed in world
// units; a box is given by its centre and size.
namespace df::test {

inline int Layer(const char* name) {
    return LayerMask::NameToLayer(name);
}

inline GameObject* Solid(const std::string& name, Vector2 centre, Vector2 size,
                         const char* layer = "Ground") {
    GameObject* o = GameObject::Create(name);
    o->SetLayer(Layer(layer));
    o->transform().SetPosition({centre.x, centre.y, 0});
    o->AddComponent<BoxCollider2D>()->SetSize(size);
    return o;
}

// A one-way platform, as the maps place them.
inline GameObject* OneWay(const std::string& name, Vector2 centre, Vector2 size) {
    GameObject* o = Solid(name, centre, size, "Platform");
    o->SetTag("Through");
    return o;
}

inline GameObject* Hidden(const std::string& name, Vector2 centre, Vector2 size, bool revealed) {
    GameObject* o = Solid(name, centre, size, "Platform");
    o->SetTag("HiddenBox");
    o->AddComponent<Block>()->isShowed = revealed;
    return o;
}

// Solid ground of any outline, in world points.
inline GameObject* Polygon(const std::string& name, std::vector<Vector2> points) {
    GameObject* o = GameObject::Create(name);
    o->SetLayer(Layer("Ground"));
    o->AddComponent<PolygonCollider2D>()->SetPoints(std::move(points));
    return o;
}

// A right triangle whose slope starts at `foot` and climbs `angle` degrees over `run` to the
// right (rising) or falls to the right (from `foot` at the top-left).
inline GameObject* Ramp(const std::string& name, Vector2 foot, float angle, float run,
                        bool rising) {
    const float rise = std::tan(angle * Mathf::Deg2Rad) * run;
    std::vector<Vector2> points;
    if (rising) {
        points = {foot, {foot.x + run, foot.y}, {foot.x + run, foot.y + rise}};
    } else {
        points = {{foot.x, foot.y - rise}, {foot.x + run, foot.y - rise}, foot};
    }
    return Polygon(name, points);
}

// Height of a ramp's surface at x.
inline float RampY(Vector2 foot, float angle, float x, bool rising) {
    const float t = std::tan(angle * Mathf::Deg2Rad);
    return rising ? foot.y + (x - foot.x) * t : foot.y - (x - foot.x) * t;
}

// A moving body: a box and its controller, looking at the ground and the platforms.
inline Controller2D* Body(Vector2 centre, Vector2 size = {1, 1}) {
    GameObject* o = GameObject::Create("Body");
    o->SetLayer(Layer("Player"));
    o->transform().SetPosition({centre.x, centre.y, 0});
    o->AddComponent<BoxCollider2D>()->SetSize(size);
    auto* c = o->AddComponent<Controller2D>();
    c->collisionMask = LayerMask::GetMask(std::vector<std::string>{"Ground", "Platform"});
    return c;
}

inline ::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance) {
    if (std::fabs(actual.x - expected.x) <= tolerance &&
        std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within "
           << tolerance << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// The contact flags of a move as one readable word list, e.g. "below climbing".
inline std::string Flags(const CollisionInfo& c) {
    std::string s;
    const auto add = [&s](bool on, const char* word) {
        if (on) {
            s += s.empty() ? "" : " ";
            s += word;
        }
    };
    add(c.below, "below");
    add(c.above, "above");
    add(c.left, "left");
    add(c.right, "right");
    add(c.climbingSlope, "climbing");
    add(c.descendingSlope, "descending");
    return s;
}

inline std::string NameOf(const Ref<GameObject>& o) {
    return o ? o->name() : "";
}

}  // namespace df::test
