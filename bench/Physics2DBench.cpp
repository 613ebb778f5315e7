// 2D physics costs: a short ray against many static colliders (the broadphase must keep it
// near logarithmic in the collider count), a frame of moving bodies that cast rays the way the
// raycast controller does, and a physics step of the trigger pass with moving trigger areas.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/PhysicsSystem.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace {

using df::Vector2;

// A fixed-seed generator, so every run measures the same scene.
class Lcg {
  public:
    explicit Lcg(std::uint32_t seed) : state_(seed) {}
    float Next01() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next01(); }

  private:
    std::uint32_t state_;
};

// Boxes at a constant density, so a short ray meets about as many of them at any count.
constexpr float kAreaPerBox = 16;

float SideFor(int count) {
    return std::sqrt(kAreaPerBox * static_cast<float>(count));
}

// Under one root, as a level's objects are: the engine tears a tree down in one go.
void ScatterBoxes(int count, float side, Lcg& rng) {
    df::GameObject* root = df::GameObject::Create("Field");
    for (int i = 0; i < count; ++i) {
        df::GameObject* o = df::GameObject::Create("Box");
        o->transform().SetParent(&root->transform(), false);
        o->transform().SetLocalPosition({rng.Range(0, side), rng.Range(0, side), 0});
        o->AddComponent<df::BoxCollider2D>()->SetSize({rng.Range(0.5f, 2), rng.Range(0.5f, 2)});
    }
}

void BM_Physics2D_RaycastAllShortRay(benchmark::State& state) {
    df::Log::SetConsoleLevel(df::Log::Level::Error);
    df::Engine engine;
    const int count = static_cast<int>(state.range(0));
    const float side = SideFor(count);
    Lcg rng(7);
    ScatterBoxes(count, side, rng);
    constexpr int kRays = 1024;
    constexpr float kRayLength = 5;
    std::vector<Vector2> origins;
    std::vector<Vector2> directions;
    for (int i = 0; i < kRays; ++i) {
        origins.push_back({rng.Range(0, side), rng.Range(0, side)});
        const float a = rng.Range(0, 2 * df::Mathf::PI);
        directions.push_back({std::cos(a), std::sin(a)});
    }
    // A level is loaded, then played: the shapes are built and a physics step has run.
    engine.Run(2);
    size_t i = 0;
    size_t hits = 0;
    for (auto _ : state) {
        const auto found = df::Physics2D::RaycastAll(origins[i], directions[i], kRayLength);
        hits += found.size();
        benchmark::DoNotOptimize(found.data());
        i = (i + 1) % kRays;
    }
    state.counters["hits/ray"] =
        benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Physics2D_RaycastAllShortRay)->Arg(1000)->Arg(10000)->Arg(100000);

// Casts a fan of short rays every frame, as a raycast controller does on its moves.
class RayFan : public df::Component {
  public:
    static constexpr int kRays = 10;
    static constexpr float kLength = 2;
    size_t hits = 0;
    void Update() override {
        const df::Vector3 p = transform()->position();
        for (int r = 0; r < kRays; ++r) {
            const float a = 2 * df::Mathf::PI * static_cast<float>(r) / kRays;
            hits +=
                df::Physics2D::RaycastAll({p.x, p.y}, {std::cos(a), std::sin(a)}, kLength).size();
        }
    }
};

void BM_Physics2D_FrameOfMovingBodiesCastingRays(benchmark::State& state) {
    df::Log::SetConsoleLevel(df::Log::Level::Error);
    df::Engine engine;
    const int bodies = static_cast<int>(state.range(0));
    constexpr int kObstacles = 2000;
    const float side = SideFor(kObstacles);
    Lcg rng(11);
    ScatterBoxes(kObstacles, side, rng);
    df::Physics2D::SetGravity({0, 0});
    std::vector<RayFan*> fans;
    for (int i = 0; i < bodies; ++i) {
        df::GameObject* o = df::GameObject::Create("Mover");
        o->transform().SetPosition({rng.Range(0, side), rng.Range(0, side), 0});
        auto* ball = o->AddComponent<df::CircleCollider2D>();
        ball->SetRadius(0.3f);
        ball->SetSharedMaterial({0, 1});
        auto* body = o->AddComponent<df::Rigidbody2D>();
        body->SetVelocity({rng.Range(-4, 4), rng.Range(-4, 4)});
        fans.push_back(o->AddComponent<RayFan>());
    }
    engine.Run(2);
    for (auto _ : state) {
        engine.Step();
    }
    size_t hits = 0;
    for (const RayFan* f : fans) {
        hits += f->hits;
    }
    state.counters["rays/frame"] = bodies * RayFan::kRays;
    state.counters["hits/frame"] =
        benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations() + 1));
}
BENCHMARK(BM_Physics2D_FrameOfMovingBodiesCastingRays)->Arg(200);

void BM_Physics2D_TriggerPassMovingTriggers(benchmark::State& state) {
    df::Log::SetConsoleLevel(df::Log::Level::Error);
    df::Engine engine;
    const int triggers = static_cast<int>(state.range(0));
    constexpr int kSolids = 2000;
    const float side = SideFor(kSolids);
    Lcg rng(13);
    ScatterBoxes(kSolids, side, rng);
    std::vector<df::Transform*> moving;
    std::vector<Vector2> velocity;
    for (int i = 0; i < triggers; ++i) {
        df::GameObject* o = df::GameObject::Create("Area");
        o->transform().SetPosition({rng.Range(0, side), rng.Range(0, side), 0});
        auto* area = o->AddComponent<df::CircleCollider2D>();
        area->SetRadius(0.75f);
        area->SetIsTrigger(true);
        moving.push_back(&o->transform());
        velocity.push_back({rng.Range(-3, 3), rng.Range(-3, 3)});
    }
    df::PhysicsSystem* physics = df::PhysicsSystem::Current();
    const float dt = df::Engine::kPhysicsStep;
    physics->OnPhysicsStep(dt);
    for (auto _ : state) {
        for (size_t i = 0; i < moving.size(); ++i) {
            df::Vector3 p = moving[i]->position();
            p.x += velocity[i].x * dt;
            p.y += velocity[i].y * dt;
            if (p.x < 0 || p.x > side) {
                velocity[i].x = -velocity[i].x;
            }
            if (p.y < 0 || p.y > side) {
                velocity[i].y = -velocity[i].y;
            }
            moving[i]->SetPosition(p);
        }
        physics->OnPhysicsStep(dt);
    }
    state.counters["triggers"] = triggers;
}
BENCHMARK(BM_Physics2D_TriggerPassMovingTriggers)->Arg(500);

}  // namespace
