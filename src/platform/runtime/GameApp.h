#pragma once

#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/runtime/CommandLine.h"

namespace df {

class Engine;
class InputSystem;
class PersistentStore;

// The program: reads the command line, sets up the data directory, the store, the engine and
// its systems, enters the first scene and runs frames until told to stop.
class GameApp {
  public:
    static int Main(int argc, char** argv);

    explicit GameApp(CommandLine options);
    ~GameApp();
    int Run();

    // The clock the engine reads as real seconds (the store's flush delay among others): the
    // wall clock in a window, the frame clock headless (an empty function).
    static std::function<double()> RealClock(bool headless);

    static constexpr int kExitOk = 0;
    static constexpr int kExitRuntimeFailure = 1;
    static constexpr int kExitBadInput = 2;

  private:
    static constexpr unsigned kUnfocusedPollMs = 50;

    bool PrepareDataDir(std::string& error);
    bool UseContentDir(std::string& error);
    bool AddSystems(Engine& engine, PersistentStore& store, std::string& error);
    void RunFrames(Engine& engine);
    int RunOverview(Engine& engine);
    // The frame's trace line, filled in by the game's trace writers.
    nlohmann::ordered_json TraceLine(Engine& engine) const;
    void OnWindowEvent(const void* sdlEvent);
    bool EnterFirstScene(Engine& engine, std::string& error);
    void WriteTrace(Engine& engine);

    CommandLine options_;
    std::string dataDir_;
    std::ofstream trace_;
    unsigned seed_ = 0;  // the run's random seed, written into a recording
    InputSystem* input_ = nullptr;
    bool focused_ = true;
};

}  // namespace df
