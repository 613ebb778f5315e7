// What keeping only the nearby pieces awake saves on a long level: one headless frame of a map
// of Level Map 1's copies side by side, the hero at the start, with the level root's range
// keeper at work and with it stopped (every piece awake).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "GameRun.h"
#include "GoalStats.h"
#include "MapCopies.h"
#include "level/SetActiveObjInRange.h"

namespace df::bench {
namespace {

// Past the start screen and the keeper's first check.
constexpr int kRangeWarmUpFrames = 150;
constexpr int kRangeRunFrames = 900;

void BM_LongLevelFrame(benchmark::State& state) {
    const bool keeper = state.range(0) != 0;
    const std::string map = WriteMapCopies(static_cast<int>(state.range(1)), Layout::SideBySide);
    if (map.empty()) {
        state.SkipWithError("Level Map 1 cannot be read");
        return;
    }
    std::unique_ptr<GameRun> run;
    int frame = 0;
    for (auto _ : state) {
        if (!run || frame == kRangeRunFrames) {
            state.PauseTiming();
            run.reset();
            run = std::make_unique<GameRun>(GameRun::Options{0, map, "", false});
            if (!run->ok()) {
                state.SkipWithError(run->error().c_str());
                break;
            }
            for (frame = 0; frame < kRangeWarmUpFrames; ++frame) {
                run->Step();
            }
            auto* range = run->engine().FindObjectOfType<SetActiveObjInRange>();
            if (!range) {
                state.SkipWithError("the level root has no range keeper");
                break;
            }
            if (!keeper) {
                range->IGameOver();
                for (const Ref<GameObject>& piece : range->listGameObjects) {
                    GameObject::SetActive(piece, true);
                }
            }
            state.ResumeTiming();
        }
        run->Step();
        ++frame;
    }
    run.reset();
    state.counters["keeper"] = keeper ? 1 : 0;
}
BENCHMARK(BM_LongLevelFrame)
    ->Args({1, 50})
    ->Args({0, 50})
    ->Unit(benchmark::kMillisecond)
    ->Apply(Goal);

}  // namespace
}  // namespace df::bench
