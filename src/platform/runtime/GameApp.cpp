#include "platform/runtime/GameApp.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/runtime/ContentChecker.h"
#include "platform/runtime/GameHooks.h"
#include "platform/runtime/StoreSystem.h"
#include "platform/store/PersistentStore.h"

namespace df {
namespace fs = std::filesystem;
namespace {

constexpr unsigned kHeadlessSeed = 1;
volatile std::sig_atomic_t g_stopRequested = 0;

void OnTerminate(int) { g_stopRequested = 1; }

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return (fs::path(xdg) / "dartfall").string();
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return (fs::path(home) / ".local" / "share" / "dartfall").string();
    }
    return "dartfall-data";
}

}  // namespace

int GameApp::Main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    CommandLine options;
    std::string error;
    if (!CommandLine::Parse(args, options, error)) {
        std::cerr << "dartfall: " << error << "\n" << CommandLine::Usage();
        return kExitBadInput;
    }
    if (options.help) {
        std::cout << CommandLine::Usage();
        return kExitOk;
    }
    GameApp app(std::move(options));
    return app.Run();
}

GameApp::GameApp(CommandLine options) : options_(std::move(options)) {}

GameApp::~GameApp() { Log::OpenFile(""); }

bool GameApp::PrepareDataDir(std::string& error) {
    dataDir_ = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    if (ec || !fs::is_directory(dataDir_, ec)) {
        error = dataDir_ + ": the data directory cannot be created (" + ec.message() + ")";
        return false;
    }
    Log::OpenFile((fs::path(dataDir_) / "dartfall.log").string());
    return true;
}

int GameApp::Run() {
    if (options_.checkContent) {
        const std::vector<std::string> problems = ContentChecker::Run();
        for (const std::string& p : problems) {
            std::cerr << p << "\n";
        }
        if (problems.empty()) {
            std::cout << "content: all checks passed\n";
            return kExitOk;
        }
        std::cerr << problems.size() << " content problem(s)\n";
        return kExitBadInput;
    }

    std::string error;
    if (!PrepareDataDir(error)) {
        std::cerr << "dartfall: " << error << "\n";
        return kExitBadInput;
    }
    if (!options_.traceFile.empty()) {
        trace_.open(options_.traceFile, std::ios::trunc);
        if (!trace_) {
            std::cerr << "dartfall: " << options_.traceFile << ": the trace file cannot be written\n";
            return kExitBadInput;
        }
    }
    Random::InitState(options_.seed.value_or(kHeadlessSeed));

    PersistentStore& store = PersistentStore::Instance();
    store.Open(dataDir_);

    std::signal(SIGINT, OnTerminate);
    std::signal(SIGTERM, OnTerminate);

    int exitCode = kExitOk;
    {
        Engine engine;
        engine.AddSystem(std::make_unique<StoreSystem>(store));
        for (const auto& startup : GameHooks::startups()) {
            startup(engine);
        }
        if (!EnterFirstScene(engine, error)) {
            std::cerr << "dartfall: " << error << "\n";
            Log::Error(error);
            exitCode = kExitBadInput;
        } else {
            const long frames = options_.frames.value_or(-1);
            for (long f = 0; (frames < 0 || f < frames) && !g_stopRequested; ++f) {
                engine.Step();
                WriteTrace(engine);
            }
        }
    }
    store.Flush();
    return exitCode;
}

bool GameApp::EnterFirstScene(Engine& engine, std::string& error) {
    SceneManager& scenes = engine.scenes();
    std::vector<std::string> errors;
    if (!scenes.LoadBuildList(errors)) {
        error = errors.front();
        return false;
    }
    const std::string first = !options_.scene.empty()        ? options_.scene
                              : scenes.buildList().empty() ? ""
                                                           : scenes.buildList().front();
    if (first.empty()) {
        error = "scenes/build.json lists no scene to start in";
        return false;
    }
    if (!scenes.LoadNow(first, errors)) {
        error = errors.empty() ? "scene \"" + first + "\" does not load" : errors.front();
        for (size_t i = 1; i < errors.size(); ++i) {
            std::cerr << errors[i] << "\n";
        }
        return false;
    }
    if (options_.level) {
        if (!GameHooks::levelEntry()) {
            error = "--level is not available in this build";
            return false;
        }
        if (!GameHooks::levelEntry()(std::to_string(*options_.level), error)) {
            return false;
        }
    }
    if (!options_.map.empty()) {
        if (!GameHooks::mapEntry()) {
            error = "--map is not available in this build";
            return false;
        }
        if (!GameHooks::mapEntry()(options_.map, error)) {
            return false;
        }
    }
    return true;
}

void GameApp::WriteTrace(Engine& engine) {
    if (!trace_.is_open()) {
        return;
    }
    nlohmann::ordered_json line;
    line["frame"] = engine.frameCount();
    line["time"] = engine.time();
    line["timeScale"] = engine.timeScale();
    line["scene"] = SceneManager::GetActiveScene().name;
    line["state"] = nullptr;
    line["hero"] = nullptr;
    line["score"] = nullptr;
    line["coins"] = nullptr;
    line["lives"] = nullptr;
    line["bullets"] = nullptr;
    line["levelHighest"] = nullptr;
    line["checkpoint"] = nullptr;
    for (const auto& writer : GameHooks::traceWriters()) {
        writer(line);
    }
    trace_ << line.dump() << '\n';
}

}  // namespace df
