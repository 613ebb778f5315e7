/*
 * Takes the program from its command line to an exit code. Main parses the arguments and hands
 * them to Run, which works through its stages in a fixed order: content roots, the two modes that
 * need no engine, display, data directory, trace file, random seed, store. Only then does it build
 * the engine, add the systems, enter the first scene and run either plain frames or the overview.
 * Helpers report failure through a bool and an error string, and Run prints it and picks the exit
 * code. Once the engine exists, failures no longer return early, so the cleanup and the last store
 * flush still happen.
 */
#include "platform/runtime/GameApp.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <random>
#include <sstream>

#include <SDL.h>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/ContentChecker.h"
#include "platform/runtime/GameHooks.h"
#include "platform/runtime/LevelOverview.h"
#include "platform/runtime/StoreSystem.h"
#include "platform/runtime/TiledProjectWriter.h"
#include "platform/services/Clock.h"
#include "platform/store/PersistentStore.h"
#include "platform/ui/UISystem.h"

namespace df {
namespace fs = std::filesystem;
namespace {

// Used only when neither --seed nor an input script gives a seed, so two plain headless runs draw
// the same random numbers.
constexpr unsigned kHeadlessSeed = 1;
constexpr const char* kGeneratedFolder = "generated";
// Written by the signal handler and polled by the frame loops. A handler may interrupt the program
// anywhere, and volatile sig_atomic_t is the type the language lets it write there.
volatile std::sig_atomic_t g_stopRequested = 0;

// Only raises the flag. The loops in RunFrames and RunOverview see it between two frames and
// return normally, so Run still reaches the store's final flush.
void OnTerminate(int) {
    g_stopRequested = 1;
}

// A variable that is set but empty counts as unset. With HOME=/home/a and no XDG_DATA_HOME the
// result is /home/a/.local/share/dartfall; with neither, it is a folder relative to the working
// directory.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return (fs::path(xdg) / "dartfall").string();
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return (fs::path(home) / ".local" / "share" / "dartfall").string();
    }
    return "dartfall-data";
}

// The last frame a script names: a replay's path is drawn until its input ends.
long LastScriptFrame(const std::string& file) {
    // A file that cannot be opened yields no lines, so the result is 0.
    std::ifstream in(file);
    std::string line;
    long last = 0;
    while (std::getline(in, line)) {
        long frame = 0;
        // Reads only the number a line starts with and skips lines that start with anything else.
        // Lines starting 12, 40 and 7 give 40, so they need not be in order.
        if (std::istringstream(line) >> frame) {
            last = std::max(last, frame);
        }
    }
    return last;
}

// An empty value counts as unset, as it does in DefaultDataDir.
bool DisplayEnvSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// Why no window can open, for the one line the player sees.
std::string NoDisplayReason() {
    if (!DisplayEnvSet("DISPLAY") && !DisplayEnvSet("WAYLAND_DISPLAY")) {
        return "there is no display (DISPLAY is not set)";
    }
    // At least one of the two variables is set here, so getenv does not return null. DISPLAY is
    // the one named when both are set.
    return std::string("the display \"") +
           std::getenv(DisplayEnvSet("DISPLAY") ? "DISPLAY" : "WAYLAND_DISPLAY") +
           "\" cannot be opened";
}

// A window needs a display. Without one SDL falls back to its offscreen driver and the game
// runs on unseen, with nothing to close, so a windowed start checks first.
bool DisplayAvailable(std::string& error) {
    // A driver named by the player is taken as asked, offscreen ones included.
    const bool driverChosen = DisplayEnvSet("SDL_VIDEODRIVER");
    const std::string advice = "; run with --headless to play without a window";
    // Decided from the environment alone, before SDL is touched, so this case gives one clear
    // message and no SDL output.
    if (!driverChosen && !DisplayEnvSet("DISPLAY") && !DisplayEnvSet("WAYLAND_DISPLAY")) {
        error = "cannot open a window: " + NoDisplayReason() + advice;
        return false;
    }
    if (!driverChosen && !DisplayEnvSet("WAYLAND_DISPLAY")) {
        // Only X11 reads DISPLAY; the others would only fail (and print) on the way there.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    // A trial start of the video subsystem, to learn whether a driver comes up and which one. The
    // matching quit below undoes it, since SDL counts these calls.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = "cannot open a window: " + NoDisplayReason() + " (" + SDL_GetError() + ")" + advice;
        return false;
    }
    // Read before the quit, after which SDL has no current driver to name. The null test comes
    // first because a std::string must not be built from a null pointer.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // A successful start is not enough: SDL may have settled on a driver that shows nothing. That
    // is an error only if the player did not name a driver.
    if (!driverChosen && (driver == "offscreen" || driver == "dummy" || driver.empty())) {
        error = "cannot open a window: " + NoDisplayReason() + advice;
        return false;
    }
    return true;
}

}  // namespace

int GameApp::Main(int argc, char** argv) {
    // Skips argv[0], the program's name, so argc must be at least 1.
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
    try {
        GameApp app(std::move(options));
        return app.Run();
    } catch (const std::exception& e) {
        // A fault of ours; still the game ends with a message, and the store's exit handler
        // saves what it holds.
        std::cerr << "dartfall: internal error: " << e.what() << "\n";
        Log::Error(std::string("internal error: ") + e.what());
        return kExitRuntimeFailure;
    }
}

std::function<double()> GameApp::RealClock(bool headless) {
    if (headless) {
        return {};  // the frame clock: a headless run replays the same however fast it runs
    }
    // The steady clock never goes backwards, so a change of the system time cannot make the
    // engine's seconds jump. The start is captured by value, so each call to RealClock gives a
    // clock that counts from its own zero.
    const auto start = std::chrono::steady_clock::now();
    return [start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
}

GameApp::GameApp(CommandLine options) : options_(std::move(options)) {}

GameApp::~GameApp() {
    Log::OpenFile("");
}

bool GameApp::PrepareDataDir(std::string& error) {
    dataDir_ = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    // The return value of create_directories is no use as a test, because it is false when the
    // folder already exists. The error code and a look at the path decide instead.
    if (ec || !fs::is_directory(dataDir_, ec)) {
        error = dataDir_ + ": the data directory cannot be created (" + ec.message() + ")";
        return false;
    }
    // The log lives inside the data directory, so it can be opened only once that exists. Earlier
    // failures reach the player through stderr alone.
    Log::OpenFile((fs::path(dataDir_) / "dartfall.log").string());
    return true;
}

bool GameApp::UseContentDir(std::string& error) {
    // Without a content folder on the command line the roots of Resources stay as they are.
    if (options_.contentDir.empty()) {
        return true;
    }
    std::error_code ec;
    if (!fs::is_directory(options_.contentDir, ec)) {
        error = options_.contentDir + ": the content folder does not exist";
        return false;
    }
    // Absolute, so template keys and messages do not depend on the working directory.
    const fs::path root = fs::absolute(options_.contentDir, ec).lexically_normal();
    // For /work/content the roots are /work/content and /work/content/generated. Only the first is
    // checked for existence.
    Resources::SetRoots({root.string(), (root / kGeneratedFolder).string()});
    return true;
}

int GameApp::Run() {
    std::string error;
    // Comes first so that the content modes below and the game itself look in the same roots.
    if (!UseContentDir(error)) {
        std::cerr << "dartfall: " << error << "\n";
        return kExitBadInput;
    }
    // This mode and the content check return before a display, the data directory or the store is
    // needed, so they also work on a machine that has none of them.
    if (!options_.tiledProjectFile.empty()) {
        std::string summary;
        if (!TiledProjectWriter::Write(options_.tiledProjectFile, summary, error)) {
            std::cerr << "dartfall: " << error << "\n";
            return kExitBadInput;
        }
        std::cout << "tiled project: " << summary << "\n";
        return kExitOk;
    }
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

    if (!options_.headless && !DisplayAvailable(error)) {
        std::cerr << "dartfall: " << error << "\n";
        return kExitRuntimeFailure;
    }
    if (!PrepareDataDir(error)) {
        std::cerr << "dartfall: " << error << "\n";
        return kExitBadInput;
    }
    // Checked now because the picture is written only at a later frame, when a missing folder
    // would have cost the whole run. A bare file name has an empty parent path and means the
    // working directory, so it passes.
    if (!options_.screenshotFile.empty()) {
        const fs::path folder = fs::path(options_.screenshotFile).parent_path();
        std::error_code ec;
        if (!folder.empty() && !fs::is_directory(folder, ec)) {
            std::cerr << "dartfall: " << options_.screenshotFile << ": the folder "
                      << folder.string() << " does not exist\n";
            return kExitBadInput;
        }
    }
    // An empty list stands for no choice made and becomes all groups. It must be set before the
    // first TraceLine, which asks TraceWants for each group.
    GameHooks::SetTraceGroups(options_.traceGroups.empty() ? GameHooks::TraceGroups()
                                                           : options_.traceGroups);
    if (!options_.traceFile.empty()) {
        // Truncates, so a trace left by an earlier run under the same name is replaced.
        trace_.open(options_.traceFile, std::ios::trunc);
        if (!trace_) {
            std::cerr << "dartfall: " << options_.traceFile
                      << ": the trace file cannot be written\n";
            return kExitBadInput;
        }
    }
    // Windowed play gets a fresh game each launch; headless runs replay exactly, and a recording
    // replays with the seed it was made with.
    std::optional<unsigned> scriptSeed;
    if (!options_.inputFile.empty()) {
        scriptSeed = InputScript::ReadSeed(options_.inputFile);
    }
    // The order of preference is --seed, then the script's seed, then the default for the mode. A
    // script recorded with seed 77 therefore runs with 77 even in a window, unless --seed says
    // otherwise.
    seed_ = options_.seed.value_or(
        scriptSeed.value_or(options_.headless ? kHeadlessSeed : std::random_device{}()));
    // Done before any system or scene exists, so that the first random draw already follows the
    // seed. AddSystems later writes the same seed_ into a recording.
    Random::InitState(seed_);

    PersistentStore& store = PersistentStore::Instance();
    store.Open(dataDir_);

    // From here on an interrupt ends the frame loop instead of the process, which lets the store
    // save what it holds.
    std::signal(SIGINT, OnTerminate);
    std::signal(SIGTERM, OnTerminate);
#ifdef SIGXFSZ
    // Past a file-size limit a write fails and the store says so, instead of the game dying.
    std::signal(SIGXFSZ, SIG_IGN);
#endif

    int exitCode = kExitOk;
    {
        // The block ends the engine's life before the flush below, so anything its systems still
        // put in the store as they are destroyed is covered by that flush.
        Engine engine;
        engine.SetRealClock(RealClock(options_.headless));
        if (options_.headless) {
            Clock::UseFrameClock();
            // The lambda holds a reference to the local engine, so it has to be removed again
            // before this block ends.
            Log::SetFrameSource([&engine] { return engine.frameCount(); });
        } else {
            Clock::UseWallClock();
        }
        Clock::SetOffsetHours(options_.clockOffsetHours.value_or(0));
        if (!options_.headless) {
            Application::SetUrlOpener([](const std::string& url) {
                if (SDL_OpenURL(url.c_str()) != 0) {
                    Log::Warning("OpenURL: the desktop could not open " + url + " (" +
                                 SDL_GetError() + ")");
                }
            });
        }
        // Each step runs only if the one before it succeeded, and a failure sets exitCode rather
        // than returning. That way the resets after the chain and the store flush run on every
        // branch.
        if (!AddSystems(engine, store, error)) {
            std::cerr << "dartfall: " << error << "\n";
            exitCode = kExitBadInput;
        } else if (!EnterFirstScene(engine, error)) {
            std::cerr << "dartfall: " << error << "\n";
            Log::Error(error);
            exitCode = kExitBadInput;
        } else if (!options_.overviewFile.empty()) {
            exitCode = RunOverview(engine);
        } else {
            RunFrames(engine);
        }
        Application::SetUrlOpener({});
        Log::SetFrameSource(nullptr);
    }
    if (!store.Flush() && store.IsOnDisk()) {
        const std::string why = store.DiskFull() ? "the disk is full" : "see the log";
        std::cerr << "dartfall: progress could not be saved (" << why << ")\n";
        Log::Error("the run ends with progress that could not be saved (" + why + ")");
        // A failed save turns only a good run into a failure. If the run already ended with 2 for
        // bad input, that code is kept, as it names the first problem.
        if (exitCode == kExitOk) {
            exitCode = kExitRuntimeFailure;
        }
    }
    return exitCode;
}

bool GameApp::AddSystems(Engine& engine, PersistentStore& store, std::string& error) {
    const bool headless = options_.headless;
    RenderSystem::Options renderOptions;
    renderOptions.headless = headless;
    renderOptions.window.headless = headless;
    auto render = std::make_unique<RenderSystem>(renderOptions);
    if (!options_.screenshotFile.empty()) {
        // The frame is dereferenced unchecked, so the options must hold one whenever they name a
        // screenshot file.
        render->RequestScreenshot(options_.screenshotFile, *options_.screenshotFrame);
    }
    InputSettings inputSettings;
    inputSettings.useSdl = !headless;
    auto input = std::make_unique<InputSystem>(inputSettings);
    if (!options_.inputFile.empty()) {
        std::vector<std::string> errors;
        if (!input->LoadScript(options_.inputFile, errors)) {
            // The first problem goes back to Run, which prints it with the program's name, and the
            // others are printed here. With three problems the second and third therefore appear
            // before the first.
            error = errors.empty() ? options_.inputFile + ": the input script cannot be read"
                                   : errors.front();
            for (size_t i = 1; i < errors.size(); ++i) {
                std::cerr << errors[i] << "\n";
            }
            return false;
        }
    }
    // Needs seed_ to be final, which is why Run picks the seed before it adds the systems.
    if (!options_.recordFile.empty() && !input->StartRecording(options_.recordFile, seed_, error)) {
        return false;
    }
    // Kept before the move below, which leaves the local pointer null. The engine owns the system,
    // so input_ is valid only while the engine lives.
    input_ = input.get();
    engine.AddSystem(std::move(render));
    engine.AddSystem(std::move(input));
    engine.AddSystem(std::make_unique<ui::UISystem>());
    // After the UI, so its banner draws over it.
    engine.AddSystem(std::make_unique<StoreSystem>(store));
    engine.AddSystem(std::make_unique<AudioSystem>(headless));
    if (!headless) {
        // Captures this, which outlives the engine because the engine is a local of Run. Headless
        // runs install no handler, so focused_ stays true for them.
        input_->SetSdlEventHandler([this](const void* e) { OnWindowEvent(e); });
    }
    // Runs after the last AddSystem, so a startup can look up any of the systems added above.
    for (const auto& startup : GameHooks::startups()) {
        startup(engine);
    }
    return true;
}

void GameApp::OnWindowEvent(const void* sdlEvent) {
    // The parameter is a plain pointer so that the header needs no SDL types. The caller must pass
    // an SDL_Event.
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    if (e.type != SDL_WINDOWEVENT) {
        return;
    }
    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        focused_ = false;
        Application::focusLost.Raise();
    } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        focused_ = true;
    }
}

void GameApp::RunFrames(Engine& engine) {
    // -1 stands for no limit. A limit of 0 runs no frame at all.
    const long frames = options_.frames.value_or(-1);
    AudioSystem* audio = engine.GetSystem<AudioSystem>();
    StoreSystem* store = engine.GetSystem<StoreSystem>();
    for (long f = 0; (frames < 0 || f < frames) && !g_stopRequested; ++f) {
        // Tested before each step, so a quit asked for during one frame keeps the next from
        // starting.
        if ((input_ && input_->quitRequested()) || Application::quitRequested()) {
            break;
        }
        engine.Step();
        WriteTrace(engine);
        // Without the focus the game holds still: nothing is lost and nothing plays on.
        if (!focused_) {
            // The pause may last for hours or end with the game being closed, so progress is
            // written out before it begins.
            store->FlushNow();
            audio->SetFocus(false);
            while (!focused_ && !g_stopRequested && !input_->quitRequested()) {
                // The event that gives the focus back arrives only through this call; without it
                // the loop would wait until a signal came. The delay limits it to about 20 rounds
                // a second, and the frame count stands still meanwhile.
                input_->PumpEvents();
                SDL_Delay(kUnfocusedPollMs);
            }
            audio->SetFocus(true);
        }
    }
}

bool GameApp::EnterFirstScene(Engine& engine, std::string& error) {
    SceneManager& scenes = engine.scenes();
    std::vector<std::string> errors;
    if (!scenes.LoadBuildList(errors)) {
        // Relies on LoadBuildList leaving at least one line in errors when it fails.
        error = errors.front();
        return false;
    }
    // A scene named on the command line wins over the first entry of the build list, but the list
    // is loaded in either case.
    const std::string first = !options_.scene.empty()      ? options_.scene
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
        // An entry the game never registered is an empty function, and calling that would throw.
        // The test turns it into a plain message.
        if (!GameHooks::levelEntry()) {
            error = "--level is not available in this build";
            return false;
        }
        // The number travels as text because level and map entries share one signature.
        if (!GameHooks::levelEntry()(std::to_string(*options_.level), error)) {
            return false;
        }
    }
    if (!options_.map.empty()) {
        std::error_code ec;
        // Two tests rather than one, so that a missing path and a folder given by mistake get
        // different messages.
        if (!fs::exists(options_.map, ec)) {
            error = options_.map + ": the map file does not exist";
            return false;
        }
        if (!fs::is_regular_file(options_.map, ec)) {
            error = options_.map + ": not a map file";
            return false;
        }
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

int GameApp::RunOverview(Engine& engine) {
    // The first frame starts everything the map placed, so each piece shows as it will play.
    engine.Step();
    WriteTrace(engine);
    LevelOverview overview;
    std::string error;
    if (!overview.Capture(error)) {
        std::cerr << "dartfall: " << options_.overviewFile << ": " << error << "\n";
        Log::Error(options_.overviewFile + ": " + error);
        return kExitRuntimeFailure;
    }
    // Copied before the path frames run, to notice when the game moves to another scene.
    const std::string levelScene = SceneManager::GetActiveScene().name;
    // Without --frames the run is one frame, or as long as the script. A script whose last frame
    // is 300 gives 301: the step already done plus 300 rounds of the loop, which is why f starts
    // at 1.
    const long frames = options_.frames.value_or(
        options_.inputFile.empty() ? 1 : LastScriptFrame(options_.inputFile) + 1);
    for (long f = 1; f < frames && !g_stopRequested; ++f) {
        engine.Step();
        WriteTrace(engine);
        // The path ends where the level does.
        if (SceneManager::GetActiveScene().name != levelScene) {
            break;
        }
        // The hero's position is taken from the trace line, since the engine layer does not know
        // the hero. It is built even when no trace file is open.
        const nlohmann::ordered_json line = TraceLine(engine);
        const auto hero = line.find("hero");
        // The field starts as null and stays so while there is no hero. Such a frame, or one whose
        // x or y is not a number, adds no point to the path.
        if (hero != line.end() && hero->is_object() && (*hero)["x"].is_number() &&
            (*hero)["y"].is_number()) {
            overview.AddPathPoint({(*hero)["x"].get<float>(), (*hero)["y"].get<float>()});
        }
    }
    std::string summary;
    if (!overview.Write(options_.overviewFile, summary, error)) {
        std::cerr << "dartfall: " << error << "\n";
        Log::Error(error);
        return kExitRuntimeFailure;
    }
    std::cout << "overview: " << summary << "\n";
    Log::Info("overview: " + summary);
    return kExitOk;
}

void GameApp::WriteTrace(Engine& engine) {
    if (!trace_.is_open()) {
        return;
    }
    // Dumped without indentation, so each frame is one line holding one complete JSON object.
    trace_ << TraceLine(engine).dump() << '\n';
}

// An ordered_json keeps fields in the order they are added, so the fields set here have the same
// order on every line. With only the hero group chosen, the line starts with frame, time,
// timeScale and scene, followed by a null hero.
nlohmann::ordered_json GameApp::TraceLine(Engine& engine) const {
    nlohmann::ordered_json line;
    line["frame"] = engine.frameCount();
    line["time"] = engine.time();
    line["timeScale"] = engine.timeScale();
    line["scene"] = SceneManager::GetActiveScene().name;
    // Every field of a chosen group is present each frame, null or empty when it has nothing.
    if (GameHooks::TraceWants("session")) {
        for (const char* field :
             {"state", "score", "coins", "lives", "bullets", "levelHighest", "checkpoint",
              "levelPlaying", "hasKey", "saveMeCount", "panel", "adShowing"}) {
            line[field] = nullptr;
        }
    }
    for (const char* group : {"hero", "camera"}) {
        if (GameHooks::TraceWants(group)) {
            line[group] = nullptr;
        }
    }
    for (const char* group : {"enemies", "projectiles", "objects"}) {
        if (GameHooks::TraceWants(group)) {
            line[group] = nlohmann::ordered_json::array();
        }
    }
    if (GameHooks::TraceWants("audio")) {
        line["music"] = nullptr;
        line["sounds"] = nlohmann::ordered_json::array();
    }
    // Writers come last, so that they replace the placeholders set above and not the other way
    // round.
    for (const auto& writer : GameHooks::traceWriters()) {
        writer(line);
    }
    return line;
}

}  // namespace df
