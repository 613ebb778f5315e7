#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

// The shipped levels stay playable to their finish flag: a recorded script reaches it, and
// the hero is never lost on the way.
TEST_P(LevelReplayTest, TheRecordedScriptReachesTheFinish) {
    const Replay& c = GetParam();
    const fs::path dir =
        fs::temp_directory_path() /
        ("dartfall-replay-" + std::to_string(::getpid()) + "-" + std::to_string(c.level));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        // Reached as a player reaches it, every level before it won: winning it opens the next.
        PersistentStore& store = PersistentStore::Instance();
        store.Open(dir / "data");
        store.SetInt("LevelHighest", c.level);
        ASSERT_TRUE(store.Close());
    }
    const std::string trace = (dir / "trace.jsonl").string();
    const RunResult r =
        RunGame("--headless --level " + std::to_string(c.level) + " --frames " +
                std::to_string(c.frames) + " --input \"" + DARTFALL_CONTENT_DIR + "/demo/" +
                c.script + "\" --trace " + trace + " --data-dir " + (dir / "data").string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(trace);
    std::string line;
    long finishedAt = -1;
    int levelHighest = 0;
    while (std::getline(in, line)) {
        const auto j = nlohmann::json::parse(line);
        EXPECT_NE(j["state"], "Dead") << "frame " << j["frame"];
        if (finishedAt < 0 && j["state"] == "Finish") {
            finishedAt = j["frame"].get<long>();
        }
        levelHighest = j["levelHighest"].get<int>();
    }
    EXPECT_GT(finishedAt, 0) << "the level was not finished in " << c.frames << " frames";
    EXPECT_GT(levelHighest, c.level) << "finishing the level did not open the next one";
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelReplayTest,
                         ::testing::Values(Replay{1, "level1-finish.input", 2400},
                                           Replay{2, "level2-finish.input", 2400},
                                           Replay{6, "level6-finish.input", 4000},
                                           Replay{7, "level7-finish.input", 4000},
                                           Replay{8, "level8-finish.input", 4800},
                                           Replay{9, "level9-finish.input", 4800}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

}  // namespace
}  // namespace df::test
