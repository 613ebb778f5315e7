/*
 * Times whole engine steps over a world holding one kind of component: one with no update, one
 * that adds to a number in Update, or one whose routine wakes every frame. Each benchmark builds
 * its engine before creating objects, which are made without naming an engine, then takes one step
 * outside the timed loop so that first-frame work stays out of the figures.
 */
#include <benchmark/benchmark.h>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Engine.h"

namespace df {
namespace {

class IdleBehaviour : public Component {
  public:
    float value = 0;
};

class TickingBehaviour : public Component {
  public:
    float value = 0;
    void Update() override { value += 1; }
};

class RoutineBehaviour : public Component {
  public:
    int laps = 0;
    Routine LoopCo() {
        for (;;) {
            ++laps;
            // Suspends the endless loop until the next frame; without it the first resume would
            // never return.
            co_await NextFrame{};
        }
    }
    void Start() override { StartRoutine(LoopCo()); }
};

// Frame cost of a world full of components that only sit there.
void BM_EngineFrameIdleComponents(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject::Create("idle")->AddComponent<IdleBehaviour>();
    }
    engine.Step();
    for (auto _ : state) {
        engine.Step();
    }
}
BENCHMARK(BM_EngineFrameIdleComponents)->Arg(10000);

void BM_EngineFrameUpdatingComponents(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject::Create("tick")->AddComponent<TickingBehaviour>();
    }
    engine.Step();
    for (auto _ : state) {
        engine.Step();
    }
}
BENCHMARK(BM_EngineFrameUpdatingComponents)->Arg(10000);

// Each component resumes one routine per frame.
void BM_EngineFrameRoutines(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject::Create("r")->AddComponent<RoutineBehaviour>();
    }
    engine.Step();
    for (auto _ : state) {
        engine.Step();
    }
    // Total resumes divided by elapsed time: 500 iterations with 1000 components count as 500,000.
    state.counters["resumes/s"] = benchmark::Counter(
        static_cast<double>(state.iterations() * state.range(0)), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EngineFrameRoutines)->Arg(1000);

}  // namespace
}  // namespace df
