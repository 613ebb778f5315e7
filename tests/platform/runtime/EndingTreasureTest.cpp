#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "platform/store/PersistentStore.h"

namespace df::test {
namespace {

namespace fs = std::filesystem;

struct EndingRun {
    bool sawComic = false;
    bool reachedEnding = false;
    long coinsBefore = -1;  // on the level's first frame
    long coinsAfter = -1;   // on the last frame
};

// Level 30 played by its shipped replay, on past the boss's fall into the scene that follows.
EndingRun PlayLevel30(const fs::path& dir) {
    const std::string trace = (dir / "trace.jsonl").string();
    const RunResult r = RunGame(
        "--headless --level 30 --frames 3100 --input \"" + std::string(DARTFALL_CONTENT_DIR) +
        "/demo/level30-finish.input\" --trace " + trace + " --data-dir " + (dir / "data").string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EndingRun run;
    std::ifstream in(trace);
    std::string line;
    while (std::getline(in, line)) {
        const auto j = nlohmann::json::parse(line);
        if (run.coinsBefore < 0 && j["coins"].is_number()) {
            run.coinsBefore = j["coins"].get<long>();
        }
        if (j["coins"].is_number()) {
            run.coinsAfter = j["coins"].get<long>();
        }
        run.sawComic = run.sawComic || j["scene"] == "StoryEnding";
        run.reachedEnding = run.reachedEnding || j["scene"] == "story end game";
    }
    return run;
}

// Winning the last level leads through the ending comic into the ending story, which pays the
// treasure the first time and never again, however often the level is won.
TEST(EndingTreasureTest, TheLastBossLeadsToTheEndingWhichPaysItsTreasureOnce) {
    const fs::path dir =
        fs::temp_directory_path() / ("dartfall-ending-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        PersistentStore store;
        store.Open(dir / "data");
        store.SetInt("LevelHighest", 30);
        ASSERT_TRUE(store.Close());
    }
    const EndingRun first = PlayLevel30(dir);
    EXPECT_TRUE(first.sawComic) << "the ending comic was not shown";
    ASSERT_TRUE(first.reachedEnding) << "the ending did not follow the boss's fall";
    // The level's own coins and bonus come on top; the treasure is the large step.
    EXPECT_GE(first.coinsAfter - first.coinsBefore, 100000);
    const EndingRun second = PlayLevel30(dir);
    ASSERT_TRUE(second.reachedEnding);
    EXPECT_LT(second.coinsAfter - second.coinsBefore, 100000) << "the treasure was paid again";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace df::test
