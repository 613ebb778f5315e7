#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameProcess.h"

namespace df::test {
namespace {

namespace fs = std::filesystem;

// The two-group arena of the enemy-groups gallery plays through to its end: the script kills
// every wave, the arena reports the last enemy gone and gives the key, and the key takes the
// hero through the locked gate behind it, with the hero never lost on the way.
TEST(ArenaReplayTest, TheScriptClearsTheArenaAndTakesItsKeyThroughTheGate) {
    const fs::path dir =
        fs::temp_directory_path() / ("dartfall-arena-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string content = DARTFALL_CONTENT_DIR;
    const std::string trace = (dir / "trace.jsonl").string();
    const RunResult r = RunGame(
        "--headless --map \"" + content + "/LevelMap/Gallery/Enemy Groups.tmj\"" +
        " --frames 1100 --input \"" + content + "/demo/enemy-groups-arena.input\" --trace " +
        trace + " --data-dir " + (dir / "data").string());
    ASSERT_EQ(r.exitCode, 0) << r.output;

    std::ifstream in(trace);
    long keyAt = -1;
    float lastX = 0;
    for (std::string line; std::getline(in, line);) {
        const auto j = nlohmann::json::parse(line);
        EXPECT_NE(j["state"], "Dead") << "frame " << j["frame"];
        EXPECT_NE(j["state"], "Waiting") << "frame " << j["frame"];
        if (keyAt < 0 && j.value("hasKey", false)) {
            keyAt = j["frame"].get<long>();
        }
        lastX = j["hero"]["x"].get<float>();
    }
    EXPECT_GT(keyAt, 0) << "the arena gave no key";
    EXPECT_GT(lastX, 27) << "the hero did not pass the locked gate at x = 26";

    std::ifstream log(dir / "data" / "dartfall.log");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("GroupEnemySystem: every enemy is gone"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace df::test
