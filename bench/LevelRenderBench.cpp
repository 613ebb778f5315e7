// What a drawn level frame costs on SDL's software renderer: the world pass of Level Map 1 in
// mid-play, writing that frame as a PNG screenshot, and the start-up of the game program up
// to its first frame.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameRun.h"
#include "GoalStats.h"
#include "platform/render/Image.h"

extern char** environ;

namespace df::bench {
namespace {

namespace fs = std::filesystem;

// Mid-level: the hero has run past the first blocks, coins and enemies.
constexpr int kDrawnFrame = 40;

std::unique_ptr<GameRun> LevelAt(int frame, const std::string& screenshot = "") {
    auto run = std::make_unique<GameRun>(GameRun::Options{
        1, "", std::string(DARTFALL_CONTENT_DIR) + "/demo/level1-finish.input", true});
    if (!run->ok()) {
        return run;
    }
    if (!screenshot.empty()) {
        RenderSystem::Get()->RequestScreenshot(screenshot, frame);
    }
    while (run->engine().frameCount() < frame) {
        run->Step();
    }
    return run;
}

// The world pass alone: clear, sort what is shown, draw it (tile layers, sprites, effects).
void BM_LevelWorldPass(benchmark::State& state) {
    std::unique_ptr<GameRun> run = LevelAt(kDrawnFrame);
    if (!run->ok()) {
        state.SkipWithError(run->error().c_str());
        return;
    }
    RenderSystem* render = RenderSystem::Get();
    for (auto _ : state) {
        render->OnRender();
        state.PauseTiming();
        render->OnFrameEnd();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelWorldPass)->Unit(benchmark::kMillisecond)->Apply(Goal);

// The world pass of a level in play: the game steps (untimed) between passes, so the camera and
// the backdrops' offsets move and the stretched backdrop is made anew each time (frames 40 to
// 400 of the replay, over and over).
void BM_LevelWorldPassPlaying(benchmark::State& state) {
    constexpr int kLastFrame = 400;
    std::unique_ptr<GameRun> run = LevelAt(kDrawnFrame);
    if (!run->ok()) {
        state.SkipWithError(run->error().c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (run->engine().frameCount() >= kLastFrame) {
            run.reset();
            run = LevelAt(kDrawnFrame);
        }
        run->Step();
        RenderSystem* render = RenderSystem::Get();
        state.ResumeTiming();
        render->OnRender();
        state.PauseTiming();
        render->OnFrameEnd();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelWorldPassPlaying)->Unit(benchmark::kMillisecond);

// A screenshot of that frame written as a PNG (1280 x 720).
void BM_ScreenshotPngWrite(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path();
    const std::string shot = (dir / "dartfall-bench-frame.png").string();
    {
        std::unique_ptr<GameRun> run = LevelAt(kDrawnFrame, shot);
        if (!run->ok()) {
            state.SkipWithError(run->error().c_str());
            return;
        }
    }
    Image frame;
    std::string error;
    if (!Image::Load(shot, frame, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::string out = (dir / "dartfall-bench-write.png").string();
    for (auto _ : state) {
        if (!frame.Save(out, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(out));
}
BENCHMARK(BM_ScreenshotPngWrite)->Unit(benchmark::kMillisecond)->Apply(Goal);

// The game program from launch to its first frame (headless, the opening scene), and out.
void BM_StartUpToFirstFrame(benchmark::State& state) {
    const std::string data = (fs::temp_directory_path() / "dartfall-bench-startup").string();
    std::vector<std::string> args = {DARTFALL_BINARY, "--headless", "--frames", "1",
                                     "--data-dir",    data};
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        int status = 0;
        if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) != 0 ||
            waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game did not start and stop cleanly");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Apply(Goal);

}  // namespace
}  // namespace df::bench
