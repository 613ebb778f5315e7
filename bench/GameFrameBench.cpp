// Whole headless frames of the game as the runner plays them: shipped levels driven by their
// recorded replays to the finish flag (levels 1, 2 and the heaviest; any others on request), and
// large maps made of copies of Level Map 1 (side by side, and stacked in place so that their
// trigger areas overlap by the hundred).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameRun.h"
#include "GoalStats.h"
#include "MapCopies.h"

namespace df::bench {
namespace {

// Past the start screen (the level starts playing at frame 121).
constexpr int kWarmUpFrames = 150;
// A map run is restarted after this many frames, before its bodies have all wandered off.
constexpr int kMapRunFrames = 900;
// Room past the finish frame of a level's expected trace before its replay counts as lost.
constexpr int kFinishSlack = 60;

std::string ReplayOf(int level) {
    return std::string(DARTFALL_CONTENT_DIR) + "/demo/level" + std::to_string(level) +
           "-finish.input";
}

// The frame at which the level's expected trace reaches the finish, 0 when the level has no
// replay. Its lines keep only the fields that changed, so the state shows where it changes.
int FinishFrameOf(int level) {
    std::ifstream in(std::string(DARTFALL_CONTENT_DIR) + "/demo/level" + std::to_string(level) +
                     "-finish.trace.jsonl");
    std::string line;
    while (std::getline(in, line)) {
        if (line.find("\"state\":\"Finish\"") == std::string::npos) {
            continue;
        }
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        return j.is_object() && j.contains("frame") ? j["frame"].get<int>() : 0;
    }
    return 0;
}

// CPU time, as the benchmarks report it: waits for the disk (the store's saves) do not count.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Plays the level by its replay to the finish; the frames played, or 0 (with `error` set)
// when the level does not load or the replay does not get there.
int PlayToFinish(int level, std::string& error, double* seconds = nullptr) {
    const int finish = FinishFrameOf(level);
    if (finish == 0) {
        error = "level " + std::to_string(level) + " has no replay with a finish";
        return 0;
    }
    GameRun run(GameRun::Options{level, "", ReplayOf(level)});
    if (!run.ok()) {
        error = run.error();
        return 0;
    }
    const double start = ThreadSeconds();
    int f = 0;
    while (f < finish + kFinishSlack && run.State() != "Finish") {
        run.Step();
        ++f;
    }
    if (seconds) {
        *seconds = ThreadSeconds() - start;
    }
    if (run.State() != "Finish") {
        error = "the replay of level " + std::to_string(level) + " did not reach the finish";
        return 0;
    }
    return f;
}

// Passes of each level's replay when looking for the heaviest: the fastest of a few is its
// cost, one pass alone ranks by whatever else the machine was doing.
constexpr int kSurveyPasses = 3;

// The shipped level whose replay costs the most a frame: each level with a replay is played
// kSurveyPasses times (several seconds in all), the first time it is asked for. 0 when none
// plays.
int HeaviestLevel() {
    static const int heaviest = [] {
        int worst = 0;
        double worstFrame = 0;
        std::string line =
            "replay frame by level (us, fastest of " + std::to_string(kSurveyPasses) + " passes):";
        for (int level = 1; FinishFrameOf(level) > 0; ++level) {
            double frame = 0;
            for (int pass = 0; pass < kSurveyPasses; ++pass) {
                std::string error;
                double seconds = 0;
                const int frames = PlayToFinish(level, error, &seconds);
                if (frames == 0) {
                    frame = 0;
                    break;
                }
                const double thisPass = seconds / frames;
                frame = pass == 0 ? thisPass : std::min(frame, thisPass);
            }
            if (frame == 0) {
                continue;
            }
            char text[32];
            std::snprintf(text, sizeof text, " %d:%.1f", level, frame * 1e6);
            line += text;
            if (frame > worstFrame) {
                worstFrame = frame;
                worst = level;
            }
        }
        std::fprintf(stderr, "%s\n", line.c_str());
        return worst;
    }();
    return heaviest;
}

// One iteration plays the level from its first frame to the finish; "frame" is the time of
// one frame, the figure the 1,000x-real-time goal is about (16.7 us). Level 0 stands for the
// heaviest one (see HeaviestLevel).
void LevelReplayFrames(benchmark::State& state, int level) {
    if (level == 0) {
        level = HeaviestLevel();
        if (level == 0) {
            state.SkipWithError("no level replay reaches its finish");
            return;
        }
    }
    const int finish = FinishFrameOf(level);
    if (finish == 0) {
        state.SkipWithError(("level " + std::to_string(level) + " has no replay").c_str());
        return;
    }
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
        while (f < finish + kFinishSlack) {
            run->Step();
            ++f;
            if (run->State() == "Finish") {
                break;
            }
        }
        frames += f;
        state.PauseTiming();
        if (run->State() != "Finish") {
            state.SkipWithError("the replay did not reach the finish");
        }
        run.reset();
        state.ResumeTiming();
    }
    state.counters["level"] = level;
    state.counters["frames"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Levels 1 and 2, and the heaviest of all; DARTFALL_REPLAY_LEVELS ("3,7", or "all") names
// others to time as well.
const bool kReplaysRegistered [[maybe_unused]] = [] {
    std::vector<int> levels = {1, 2};
    if (const char* extra = std::getenv("DARTFALL_REPLAY_LEVELS")) {
        const std::string list = extra;
        if (list == "all") {
            for (int level = 3; FinishFrameOf(level) > 0; ++level) {
                levels.push_back(level);
            }
        } else {
            std::stringstream in(list);
            std::string item;
            while (std::getline(in, item, ',')) {
                const int level = std::atoi(item.c_str());
                if (level > 0 && std::find(levels.begin(), levels.end(), level) == levels.end()) {
                    levels.push_back(level);
                }
            }
        }
    }
    for (int level : levels) {
        benchmark::RegisterBenchmark(
            ("BM_LevelReplayFrame/" + std::to_string(level)).c_str(),
            [level](benchmark::State& state) { LevelReplayFrames(state, level); })
            ->Unit(benchmark::kMillisecond)
            ->Apply(Goal);
    }
    benchmark::RegisterBenchmark("BM_LevelReplayFrame/heaviest",
                                 [](benchmark::State& state) { LevelReplayFrames(state, 0); })
        ->Unit(benchmark::kMillisecond)
        ->Apply(Goal);
    return true;
}();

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
