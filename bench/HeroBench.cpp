// Costs of the raycast controller on level-sized geometry: one Controller2D::Move of a body
// walking under gravity (up to ten ray queries), and a whole frame with 200 such bodies.
// Levels are the shipped Level Map 1 and a built one of about a thousand colliders, the count
// a long hand-built level reaches once its blocks, platforms and props are placed.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "GoalStats.h"
#include "movement/Controller2D.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/PolygonCollider2D.h"

namespace {

using df::Vector2;
using df::Vector3;

constexpr float kGravity = -37.5f;  // the hero's with its default jump
constexpr float kWalkSpeed = 3;
constexpr float kFallenOut = -10;
const char* const kLevelMap = "LevelMap/Final Level/Level Map 1";

enum class Level { Shipped, Built };

// Walks back and forth under gravity, turning at walls, the way the simple enemies move.
class Walker : public df::Component {
  public:
    df::Controller2D* controller = nullptr;
    Vector3 velocity{kWalkSpeed, 0, 0};
    Vector3 spawn;

    void Start() override { controller = GetComponent<df::Controller2D>(); }
    void LateUpdate() override { Tick(df::Time::deltaTime()); }

    void Tick(float dt) {
        velocity.y += kGravity * dt;
        controller->Move(velocity * dt, false);
        const df::CollisionInfo& c = controller->collisions;
        if (c.above || c.below) {
            velocity.y = 0;
        }
        if (c.left || c.right) {
            velocity.x = -velocity.x;
        }
        if (transform()->position().y < kFallenOut) {
            transform()->SetPosition(spawn);
            velocity.y = 0;
        }
    }
};

df::GameObject* Box(Vector2 centre, Vector2 size, const char* layer, const char* tag = nullptr) {
    df::GameObject* o = df::GameObject::Create("Piece");
    o->SetLayer(df::LayerMask::NameToLayer(layer));
    if (tag) {
        o->SetTag(tag);
    }
    o->transform().SetPosition({centre.x, centre.y, 0});
    o->AddComponent<df::BoxCollider2D>()->SetSize(size);
    return o;
}

// A long run of floor tiles with walls, ramps, one-way platforms and blocks overhead: 970
// colliders over 600 units.
float BuildLevel() {
    constexpr int kTiles = 600;
    for (int x = 0; x < kTiles; ++x) {
        Box({static_cast<float>(x) + 0.5f, -0.5f}, {1, 1}, "Ground");
        if (x % 3 == 0) {
            Box({static_cast<float>(x) + 0.5f, 6.5f}, {1, 1},
                "Platform");  // a row of blocks to bump into
        }
        if (x % 7 == 3) {
            Box({static_cast<float>(x) + 1.5f, 2.9f}, {3, 0.2f}, "Platform", "Through");
        }
        if (x % 10 == 9) {
            Box({static_cast<float>(x) + 0.5f, 1}, {1, 2}, "Ground");
        }
        if (x % 25 == 12) {
            df::GameObject* ramp = df::GameObject::Create("Ramp");
            ramp->SetLayer(df::LayerMask::NameToLayer("Ground"));
            const float f = static_cast<float>(x);
            ramp->AddComponent<df::PolygonCollider2D>()->SetPoints(
                {{f, 0}, {f + 3, 0}, {f + 3, 3 * std::tan(30 * df::Mathf::Deg2Rad)}});
        }
    }
    return kTiles;
}

float LoadShippedLevel() {
    const df::GameObject* map = df::Resources::LoadTemplate(kLevelMap);
    if (!map) {
        return 0;
    }
    df::Engine::Current().Instantiate(*map, Vector3::zero(), df::Quaternion::identity());
    return 90;  // the map's width in tiles
}

// Bodies spread along the level, each dropped onto the first surface below the sky.
std::vector<Walker*> PlaceBodies(int count, float width) {
    const df::LayerMask mask =
        df::LayerMask::GetMask(std::vector<std::string>{"Ground", "Platform"});
    std::vector<Walker*> bodies;
    for (int i = 0; i < count; ++i) {
        const float x = (static_cast<float>(i) + 0.5f) * width / static_cast<float>(count);
        const df::RaycastHit2D ground = df::Physics2D::Raycast({x, 40}, Vector2::down(), 80, mask);
        const float y = ground ? ground.point.y + 0.45f : 5;
        df::GameObject* o = df::GameObject::Create("Body");
        o->SetLayer(df::LayerMask::NameToLayer("Enemies"));
        o->transform().SetPosition({x, y, 0});
        o->AddComponent<df::BoxCollider2D>()->SetSize({0.5f, 0.8f});
        o->AddComponent<df::Controller2D>()->collisionMask = mask;
        auto* walker = o->AddComponent<Walker>();
        walker->spawn = o->transform().position();
        walker->velocity.x = i % 2 == 0 ? kWalkSpeed : -kWalkSpeed;
        bodies.push_back(walker);
    }
    return bodies;
}

float Prepare(Level level) {
    df::Log::SetConsoleLevel(df::Log::Level::Error);
    return level == Level::Shipped ? LoadShippedLevel() : BuildLevel();
}

void BM_Controller2D_Move(benchmark::State& state, Level level) {
    df::Engine engine;
    const float width = Prepare(level);
    if (width == 0) {
        state.SkipWithError("the level map did not load");
        return;
    }
    std::vector<Walker*> bodies = PlaceBodies(64, width);
    engine.Step();  // Start; from here on the bodies are moved by hand
    size_t i = 0;
    long grounded = 0;
    const long allocationsBefore = df::bench::Allocations();
    for (auto _ : state) {
        Walker* w = bodies[i];
        w->Tick(df::Engine::kFrameTime);
        grounded += w->controller->collisions.below ? 1 : 0;
        i = (i + 1) % bodies.size();
    }
    const double moves = static_cast<double>(state.iterations());
    state.counters["grounded"] = benchmark::Counter(static_cast<double>(grounded) / moves);
    state.counters["allocs/move"] = benchmark::Counter(
        static_cast<double>(df::bench::Allocations() - allocationsBefore) / moves);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_Controller2D_Move, LevelMap1, Level::Shipped)->Apply(df::bench::Goal);
BENCHMARK_CAPTURE(BM_Controller2D_Move, Built1000Colliders, Level::Built);

void BM_HeroFrame_MovingBodies(benchmark::State& state, Level level) {
    df::Engine engine;
    const float width = Prepare(level);
    if (width == 0) {
        state.SkipWithError("the level map did not load");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    PlaceBodies(count, width);
    engine.Step();
    for (auto _ : state) {
        engine.Step();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK_CAPTURE(BM_HeroFrame_MovingBodies, LevelMap1, Level::Shipped)->Arg(200);
BENCHMARK_CAPTURE(BM_HeroFrame_MovingBodies, Built1000Colliders, Level::Built)->Arg(200);

}  // namespace
