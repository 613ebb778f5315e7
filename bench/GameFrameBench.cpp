// Whole headless frames of the game as the runner plays them: each shipped level driven by its
// recorded replay to the finish flag, and large maps made of copies of Level Map 1 (side by
// side, and stacked in place so that their trigger areas overlap by the hundred).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "GameRun.h"
#include "GoalStats.h"
#include "MapCopies.h"

namespace df::bench {
namespace {

// The replays stop at their finish flag well before this.
constexpr int kReplayFrameLimit = 2400;
// Past the start screen (the level starts playing at frame 121).
constexpr int kWarmUpFrames = 150;
// A map run is restarted after this many frames, before its bodies have all wandered off.
constexpr int kMapRunFrames = 900;

std::string ReplayOf(int level) {
    return std::string(DARTFALL_CONTENT_DIR) + "/demo/level" + std::to_string(level) +
           "-finish.input";
}

// One iteration plays the level from its first frame to the finish; "frame" is the time of
// one frame, the figure the 1,000x-real-time goal is about (16.7 us).
void BM_LevelReplayFrame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<GameRun>(GameRun::Options{level, "", ReplayOf(level)});
        if (!run->ok()) {
            state.SkipWithError(run->error().c_str());
            break;
        }
        state.ResumeTiming();
        int f = 0;
        while (f < kReplayFrameLimit) {
            run->Step();
            ++f;
            if (run->State() == "Finish") {
                break;
            }
        }
        frames += f;
        state.PauseTiming();
        if (f == kReplayFrameLimit) {
            state.SkipWithError("the replay did not reach the finish");
        }
        run.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LevelReplayFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Apply(Goal);

// One frame of a map made of `copies` copies of Level Map 1's objects, the hero standing at
// the start and every enemy walking.
void MapFrames(benchmark::State& state, Layout layout) {
    const int copies = static_cast<int>(state.range(0));
    const std::string map = WriteMapCopies(copies, layout);
    if (map.empty()) {
        state.SkipWithError("Level Map 1 cannot be read");
        return;
    }
    std::unique_ptr<GameRun> run;
    int frame = 0;
    for (auto _ : state) {
        if (!run || frame == kMapRunFrames) {
            state.PauseTiming();
            run.reset();
            run = std::make_unique<GameRun>(GameRun::Options{0, map, "", false});
            if (!run->ok()) {
                state.SkipWithError(run->error().c_str());
                break;
            }
            for (frame = 0; frame < kWarmUpFrames; ++frame) {
                run->Step();
            }
            state.ResumeTiming();
        }
        run->Step();
        ++frame;
    }
    run.reset();  // after the loop: not timed
    state.counters["copies"] = copies;
}

void BM_MapCopiesSideBySideFrame(benchmark::State& state) {
    MapFrames(state, Layout::SideBySide);
}
BENCHMARK(BM_MapCopiesSideBySideFrame)->Arg(100)->Unit(benchmark::kMillisecond)->Apply(Goal);

void BM_MapCopiesStackedFrame(benchmark::State& state) {
    MapFrames(state, Layout::Stacked);
}
BENCHMARK(BM_MapCopiesStackedFrame)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Apply(Goal);

}  // namespace
}  // namespace df::bench
