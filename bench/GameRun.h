#pragma once

// The game as the runner builds it for `--headless --level N` or `--map FILE`: the same engine
// systems, the opening scene, then the level entry. Frames are stepped by the benchmark.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/GameHooks.h"
#include "platform/runtime/StoreSystem.h"
#include "platform/store/PersistentStore.h"
#include "platform/ui/UISystem.h"
#include "session/GameManager.h"
#include "session/LevelManager.h"

namespace df::bench {

class GameRun {
  public:
    struct Options {
        int level = 0;
        std::string map;    // a Tiled map file instead of a level number
        std::string input;  // an input script, as --input takes it
        bool drawEveryFrame = false;
    };

    static constexpr unsigned kSeed = 1;  // the headless default

    explicit GameRun(const Options& options) {
        Log::SetConsoleLevel(Log::Level::Error);
        Random::InitState(kSeed);
        // A fresh store each run, as the replay tests have.
        const std::filesystem::path data =
            std::filesystem::temp_directory_path() / "dartfall-bench-data";
        std::filesystem::remove_all(data);
        PersistentStore& store = PersistentStore::Instance();
        store.Open(data);
        store.DeleteAll();

        RenderSystem::Options render;
        render.headless = true;
        render.window.headless = true;
        render.renderEveryFrame = options.drawEveryFrame;
        InputSettings inputSettings;
        inputSettings.useSdl = false;
        auto input = std::make_unique<InputSystem>(inputSettings);
        std::vector<std::string> errors;
        if (!options.input.empty() && !input->LoadScript(options.input, errors)) {
            error_ = errors.empty() ? options.input + ": cannot be read" : errors.front();
            return;
        }
        engine_->AddSystem(std::make_unique<StoreSystem>(store));
        engine_->AddSystem(std::make_unique<RenderSystem>(render));
        engine_->AddSystem(std::move(input));
        engine_->AddSystem(std::make_unique<ui::UISystem>());
        engine_->AddSystem(std::make_unique<AudioSystem>(true));
        for (const auto& startup : GameHooks::startups()) {
            startup(*engine_);
        }
        SceneManager& scenes = engine_->scenes();
        if (!scenes.LoadBuildList(errors) || scenes.buildList().empty() ||
            !scenes.LoadNow(scenes.buildList().front(), errors)) {
            error_ = errors.empty() ? "the opening scene does not load" : errors.front();
            return;
        }
        const bool entered = options.map.empty()
                                 ? GameHooks::levelEntry()(std::to_string(options.level), error_)
                                 : GameHooks::mapEntry()(options.map, error_);
        if (!entered && error_.empty()) {
            error_ = "the level does not load";
        }
    }

    ~GameRun() {
        engine_.reset();
        // The map entry is remembered for the level's reloads; later runs must not inherit it.
        LevelManager::SetMapOverride("");
        PersistentStore::Instance().Close();
    }

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    Engine& engine() { return *engine_; }
    void Step() { engine_->Step(); }

    // The game state as the trace names it ("Menu", "Playing", "Finish", ...), read from the
    // level itself: asking every trace writer each frame would cost more than the frame.
    std::string State() const {
        const GameManager* gm = GameManager::Instance.get();
        return gm ? EnumNames<GameState>::Get()[static_cast<size_t>(gm->State())] : "";
    }

  private:
    std::unique_ptr<Engine> engine_ = std::make_unique<Engine>();
    std::string error_;
};

}  // namespace df::bench
