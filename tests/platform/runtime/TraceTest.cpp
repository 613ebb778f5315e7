/*
 * Plays the real game executable as a child process and checks what it writes: the JSON trace, the
 * log and the recorded input. Play() runs one fixed level and input script headless, parses the
 * trace into a vector with an entry per frame, and the tests then look up objects by map id with
 * Find() or search for the moment something changes with FirstFrame(). The frame numbers in the
 * tests are tied to the fixture: the hero stands still until frame 130, so frame 150 serves as the
 * "before" picture. Trace, data directory and log live in dir_, which is made and removed around
 * each test.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameProcess.h"

namespace df::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using ::testing::HasSubstr;

// kPieces and kWalk are built from this string at start-up, which works because namespace-scope
// variables of one source file are initialized from top to bottom. Keep it above them.
const std::string kTraceFixtures =
    std::string(DARTFALL_TEST_FIXTURES) + "/platform/runtime/fixtures/";
// A floor 30 tiles long: the start at x 2, a gate (map id 2) at x 8, a moving platform (3)
// above x 14, a walker (4) at x 26.
const std::string kPieces = kTraceFixtures + "trace/pieces.tmj";
// Right from frame 130 through the gate; a dart at frame 350.
const std::string kWalk = kTraceFixtures + "trace/walk.input";
// Must stay above the highest frame the tests index, which is 450, and leave room for the dart's
// flight of 20 frames after it is thrown at about 350.
constexpr int kFrames = 600;

class TraceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name together keep test processes that run side by side
        // out of each other's directories.
        dir_ = fs::temp_directory_path() /
               ("dartfall-trace-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so a directory left by a killed run is emptied before
        // use.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Plays the fixture headless and reads its trace, a line a frame.
    std::vector<json> Play(const std::string& extra = "") {
        const std::string trace = (dir_ / "trace.jsonl").string();
        const RunResult r = RunGame("--headless --map \"" + kPieces + "\" --input \"" + kWalk +
                                    "\" --frames " + std::to_string(kFrames) + " --trace " + trace +
                                    " --data-dir " + (dir_ / "data").string() + " " + extra);
        // This is EXPECT and not ASSERT because the ASSERT macros return without a value, which a
        // function returning a vector cannot do. A failed run therefore still comes back to the
        // caller, perhaps with no lines.
        EXPECT_EQ(r.exitCode, 0) << r.output;
        std::vector<json> lines;
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(json::parse(line));
        }
        // Callers that index into the result check its size or emptiness themselves with ASSERT,
        // since a failure here does not stop them.
        EXPECT_EQ(lines.size(), static_cast<size_t>(kFrames));
        return lines;
    }

    // The result points into `list`, so it is valid as long as the vector from Play() lives and is
    // not changed. A missing id gives nullptr, which callers check before reading.
    static const json* Find(const json& list, int id) {
        for (const json& e : list) {
            if (e["id"] == id) {
                return &e;
            }
        }
        return nullptr;
    }

    // The first frame from `from` at which `pick` holds, or -1.
    template <class Pick>
    static int FirstFrame(const std::vector<json>& lines, Pick pick, size_t from = 0) {
        for (size_t f = from; f < lines.size(); ++f) {
            if (pick(lines[f])) {
                return static_cast<int>(f);
            }
        }
        return -1;
    }

    fs::path dir_;
};

TEST_F(TraceTest, TheGateOpensWithItsSoundAsTheHeroReachesIt) {
    const std::vector<json> lines = Play();
    ASSERT_FALSE(lines.empty());
    const json* gate = Find(lines[150]["objects"], 2);
    ASSERT_TRUE(gate) << lines[150].dump();
    EXPECT_EQ((*gate)["template"], "templates/gates/Gate");
    EXPECT_EQ((*gate)["state"], "closed");
    const int opens = FirstFrame(lines, [](const json& l) {
        const json* g = Find(l["objects"], 2);
        return g && (*g)["state"] == "open";
    });
    // Besides the order of events, this rules out -1, the answer when the gate never opens, which
    // would be a bad index in the lines below.
    ASSERT_GT(opens, 150);
    // Opened by the hero coming near, not before.
    EXPECT_NEAR(lines[opens]["hero"]["x"].get<float>(), 8, 1.5f);
    // The sound has to be in the very frame whose state first reads "open", not merely somewhere
    // near it.
    EXPECT_THAT(lines[opens]["sounds"].dump(), HasSubstr("sound/sfx/gate"));
    EXPECT_EQ(Find(lines.back()["objects"], 2)->at("state"), "open");
}

TEST_F(TraceTest, EnemiesPlatformsShotsAndTheCameraMove) {
    const std::vector<json> lines = Play();
    ASSERT_EQ(lines.size(), static_cast<size_t>(kFrames));
    // The walker as it is at frame 150 is the reference: the search below starts there and looks
    // for a frame whose facing differs from it.
    const json* walker = Find(lines[150]["enemies"], 4);
    ASSERT_TRUE(walker) << lines[150].dump();
    EXPECT_EQ((*walker)["template"], "templates/enemies/Walker");
    EXPECT_EQ((*walker)["state"], "WALK");
    EXPECT_EQ((*walker)["health"], (*walker)["maxHealth"]);
    EXPECT_TRUE((*walker)["effect"].is_null());
    // It patrols: it turns at least once.
    const int turns = FirstFrame(
        lines,
        [&](const json& l) {
            const json* w = Find(l["enemies"], 4);
            return w && (*w)["facing"] != (*walker)["facing"];
        },
        150);
    // Frame 150 is compared with itself and cannot match, so any hit is later; -1 means it never
    // turned and fails here too.
    EXPECT_GT(turns, 150);

    const json* platform = Find(lines[150]["objects"], 3);
    ASSERT_TRUE(platform);
    EXPECT_EQ((*platform)["template"], "templates/platforms/MovingPlatform");
    const int moved = FirstFrame(
        lines,
        [&](const json& l) {
            const json* p = Find(l["objects"], 3);
            return p && (*p)["x"] != (*platform)["x"];
        },
        150);
    EXPECT_GT(moved, 150);

    // The dart thrown at frame 350 flies right, the hero's.
    const int thrown = FirstFrame(lines, [](const json& l) { return !l["projectiles"].empty(); });
    // The vector counts from 0, so index 349 is the entry of the 350th frame, the earliest at
    // which the dart may show.
    ASSERT_GE(thrown, 349);
    const json& dart = lines[thrown]["projectiles"][0];
    EXPECT_EQ(dart["template"], "templates/player/Dart");
    EXPECT_EQ(dart["owner"], "hero");
    // The dart must still be in flight 20 frames on and still be the first projectile in the list
    // for this comparison to hold.
    EXPECT_GT(lines[thrown + 20]["projectiles"][0]["x"].get<float>(), dart["x"].get<float>());
    // The throw sound may be listed in the frame where the dart first shows or in the one before
    // it, so both lists are joined and searched as text.
    EXPECT_THAT(lines[thrown]["sounds"].dump() + lines[thrown - 1]["sounds"].dump(),
                HasSubstr("sound/sfx/throw"));

    EXPECT_GT(lines[450]["camera"]["x"].get<float>(), lines[150]["camera"]["x"].get<float>());
    EXPECT_EQ(lines[450]["camera"]["size"], 5.0);
}

TEST_F(TraceTest, TheSessionShowsThePanelTheMusicAndTheHerosState) {
    const std::vector<json> lines = Play();
    ASSERT_EQ(lines.size(), static_cast<size_t>(kFrames));
    // At frame 60 the scripted walk has not begun and the start screen is still up; by frame 300
    // it has to be gone, which the trace shows as null.
    EXPECT_EQ(lines[60]["panel"], "StartScreen");
    EXPECT_TRUE(lines[300]["panel"].is_null());
    EXPECT_EQ(lines[300]["adShowing"], "none");
    EXPECT_EQ(lines[300]["hasKey"], false);
    EXPECT_EQ(lines[300]["saveMeCount"], 0);
    EXPECT_TRUE(lines[300]["music"]["clip"].is_string());
    const json& hero = lines[300]["hero"];
    // For these fields the test asks that they exist, because most of their values depend on what
    // the hero is doing. The two that are steady during a plain walk are pinned below.
    for (const char* field : {"jumpsLeft", "blinking", "godMode", "speedMultiplier", "frozen",
                              "wallDirX", "fallingThroughPlatform"}) {
        EXPECT_TRUE(hero.contains(field)) << field;
    }
    EXPECT_EQ(hero["speedMultiplier"], 1.0);
    EXPECT_EQ(hero["frozen"], false);
}

TEST_F(TraceTest, TraceFieldsKeepOnlyTheChosenGroups) {
    const std::vector<json> lines = Play("--trace-fields hero,camera");
    ASSERT_FALSE(lines.empty());
    std::vector<std::string> keys;
    for (const auto& [key, value] : lines[300].items()) {
        keys.push_back(key);
    }
    // frame, time, timeScale and scene were not asked for: they stay in whichever groups are
    // chosen, so a filtered line can still be placed in the run.
    EXPECT_THAT(keys, ::testing::UnorderedElementsAre("frame", "time", "timeScale", "scene", "hero",
                                                      "camera"));
}

TEST_F(TraceTest, AnUnknownTraceGroupIsRefusedByName) {
    const RunResult r = RunGame("--headless --frames 1 --trace-fields hero,enemys");
    // The exit code tells a refused command line apart from a run that started, which Play()
    // expects to end with 0.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_THAT(r.output, HasSubstr("unknown group \"enemys\""));
}

// A run in a window, recorded, replays headless to the same trace, chances and all: the
// recording keeps the window's random seed.
TEST_F(TraceTest, AWindowedRecordingReplaysHeadlessToTheSameTrace) {
    const std::string short_ = kTraceFixtures + "trace/short.input";
    const std::string recording = (dir_ / "recorded.input").string();
    // The text ends in "--data-dir " so that the two runs can append their own directory. With
    // separate ones, the replay cannot pick up progress saved by the first run and drift away from
    // it.
    const std::string common = "--map \"" + kPieces + "\" --frames 200 --data-dir ";
    // SDL's video start-up leaves a D-Bus allocation behind that the sanitizer build's leak
    // checker would report.
    const RunResult window =
        RunGame("--input \"" + short_ + "\" --record " + recording + " --trace " +
                    (dir_ / "window.jsonl").string() + " " + common + (dir_ / "w").string(),
                "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy LSAN_OPTIONS=print_suppressions=0:"
                "suppressions=" +
                    kTraceFixtures + "dbus-leak.supp");
    ASSERT_EQ(window.exitCode, 0) << window.output;
    const RunResult replay =
        RunGame("--headless --input " + recording + " --trace " + (dir_ / "replay.jsonl").string() +
                " " + common + (dir_ / "h").string());
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    std::ifstream a(dir_ / "window.jsonl");
    std::ifstream b(dir_ / "replay.jsonl");
    int frames = 0;
    for (std::string x, y; std::getline(a, x);) {
        ASSERT_TRUE(std::getline(b, y)) << "the replay ends at frame " << frames;
        ASSERT_EQ(x, y) << "frame " << frames + 1;
        ++frames;
    }
    // Without this count two empty traces would agree and the test would pass.
    EXPECT_EQ(frames, 200);
}

TEST_F(TraceTest, HeadlessLogLinesBeginWithTheirFrame) {
    Play();
    std::ifstream log(dir_ / "data" / "dartfall.log");
    int lines = 0;
    for (std::string line; std::getline(log, line);) {
        if (line.rfind("store: ", 0) == 0) {
            continue;  // said before the first frame exists
        }
        // rfind with position 0 can match at the very start of the line and nowhere else, which
        // makes it a prefix test.
        EXPECT_EQ(line.rfind("frame ", 0), 0u) << line;
        ++lines;
    }
    // Guards against a missing or empty log, with which the loop would check nothing.
    EXPECT_GT(lines, 0);
}

}  // namespace
}  // namespace df::test
