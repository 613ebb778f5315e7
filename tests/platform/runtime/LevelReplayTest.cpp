#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "platform/store/PersistentStore.h"

namespace df::test {
namespace {

namespace fs = std::filesystem;

struct Replay {
    int level;
    const char* script;
    int frames;
};

class LevelReplayTest : public ::testing::TestWithParam<Replay> {};

// The finish panel tallies the score onto the boards a couple of seconds after the flag.
constexpr int kTallyFrames = 150;

// The game's key for the highest level the player may enter.
constexpr const char* kLevelHighest = "LevelHighest";

// The shipped levels stay playable to their finish flag: a recorded script reaches it, the
// hero is never lost on the way, and finishing opens the next level to a player who had
// reached this one.
TEST_P(LevelReplayTest, TheRecordedScriptReachesTheFinish) {
    const Replay& c = GetParam();
    const fs::path dir =
        fs::temp_directory_path() /
        ("dartfall-replay-" + std::to_string(::getpid()) + "-" + std::to_string(c.level));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        PersistentStore store;
        store.Open(dir / "data");
        store.SetInt(kLevelHighest, c.level);
        ASSERT_TRUE(store.Close());
    }
    const std::string trace = (dir / "trace.jsonl").string();
    const RunResult r = RunGame("--headless --level " + std::to_string(c.level) + " --frames " +
                                std::to_string(c.frames + kTallyFrames) + " --input \"" +
                                DARTFALL_CONTENT_DIR + "/demo/" + c.script + "\" --trace " + trace +
                                " --data-dir " + (dir / "data").string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(trace);
    std::string line;
    long finishedAt = -1;
    int highest = 0;
    while (std::getline(in, line)) {
        const auto j = nlohmann::json::parse(line);
        EXPECT_NE(j["state"], "Dead") << "frame " << j["frame"];
        if (finishedAt < 0 && j["state"] == "Finish") {
            finishedAt = j["frame"].get<long>();
        }
        highest = j["levelHighest"].get<int>();
    }
    EXPECT_GT(finishedAt, 0) << "the level was not finished in " << c.frames << " frames";
    EXPECT_LE(finishedAt, c.frames) << "the level was not finished in " << c.frames << " frames";
    EXPECT_EQ(highest, c.level + 1) << "the next level was not unlocked";
    // The score goes to the board of the level's world.
    const char* const boards[] = {"Forest", "Desert", "Lava"};
    std::ifstream log(dir / "data" / "dartfall.log");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find(std::string("Level :") + boards[(c.level - 1) / 10] +
                              "New HighScore Submitted"),
              std::string::npos)
        << "no score on the " << boards[(c.level - 1) / 10] << " board";
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    ShippedLevels, LevelReplayTest,
    ::testing::Values(
        Replay{1, "level1-finish.input", 2240}, Replay{2, "level2-finish.input", 2470},
        Replay{3, "level3-finish.input", 2680}, Replay{4, "level4-finish.input", 3700},
        Replay{5, "level5-finish.input", 3740}, Replay{21, "level21-finish.input", 2168},
        Replay{22, "level22-finish.input", 2408}, Replay{23, "level23-finish.input", 2327},
        Replay{24, "level24-finish.input", 2154}, Replay{25, "level25-finish.input", 2104},
        Replay{26, "level26-finish.input", 2170}, Replay{27, "level27-finish.input", 2207},
        Replay{28, "level28-finish.input", 2168}, Replay{29, "level29-finish.input", 2716}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
}  // namespace df::test
