/*
 * Plays a recorded script through each stage scene in a headless run of 1500 frames and checks the
 * trace the run wrote. The stage's scene has to appear in the trace, the state must never be
 * "Dead", and the first "Finish" has to come while the scene is "Playing". The log is then
 * searched for a missing map, and the run's folder is removed last because both files lie in it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "GameProcess.h"

namespace df::test {
namespace {

namespace fs = std::filesystem;

// The scene is both the --scene argument and the name looked for in the trace; the script is a
// file name in the content's demo folder.
struct StageReplay {
    const char* scene;
    const char* script;
};

class StageReplayTest : public ::testing::TestWithParam<StageReplay> {};

// Each stage of the stage reward stays playable to its finish flag: its scene hands its map
// to the level scene, and a recorded script reaches the flag without losing the hero.
TEST_P(StageReplayTest, TheRecordedScriptFinishesTheStage) {
    const StageReplay& c = GetParam();
    // The stages can share one process id, so the script name is what tells their folders apart.
    const fs::path dir = fs::temp_directory_path() /
                         ("dartfall-stage-" + std::to_string(::getpid()) + "-" + c.script);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string trace = (dir / "trace.jsonl").string();
    const RunResult r =
        RunGame("--headless --scene \"" + std::string(c.scene) + "\" --frames 1500 --input \"" +
                DARTFALL_CONTENT_DIR + "/demo/" + c.script + "\" --trace " + trace +
                " --data-dir " + (dir / "data").string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(trace);
    std::string line;
    bool sawStage = false;
    long finishedAt = -1;
    while (std::getline(in, line)) {
        const auto j = nlohmann::json::parse(line);
        // One line with the stage's name is enough, as the run moves on to another scene before
        // the finish.
        sawStage = sawStage || j["scene"] == c.scene;
        EXPECT_NE(j["state"], "Dead") << "frame " << j["frame"];
        // Only the first "Finish" line counts; without one the value stays -1 and fails the check
        // after the loop.
        if (finishedAt < 0 && j["state"] == "Finish") {
            finishedAt = j["frame"].get<long>();
            EXPECT_EQ(j["scene"], "Playing");
        }
    }
    EXPECT_TRUE(sawStage);
    EXPECT_GT(finishedAt, 0) << c.scene << " was not finished in 1500 frames";
    std::ifstream log(dir / "data" / "dartfall.log");
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("has no map"), std::string::npos) << text;
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    ShippedStages, StageReplayTest,
    ::testing::Values(StageReplay{"Stage Coin Run", "stage-coin-run-finish.input"},
                      StageReplay{"Stage Dart Range", "stage-dart-range-finish.input"},
                      StageReplay{"Stage Bonus Blocks", "stage-bonus-blocks-finish.input"},
                      StageReplay{"Stage Treasure Hall", "stage-treasure-hall-finish.input"},
                      StageReplay{"Stage Spring Hills", "stage-spring-hills-finish.input"},
                      StageReplay{"Stage Star Dash", "stage-star-dash-finish.input"},
                      StageReplay{"Stage Sky Steps", "stage-sky-steps-finish.input"}),
    [](const auto& caseInfo) {
        // Test names may not contain spaces, so "Stage Coin Run" becomes "StageCoinRun".
        std::string name;
        for (const char ch : std::string(caseInfo.param.scene)) {
            if (ch != ' ') {
                name += ch;
            }
        }
        return name;
    });

}  // namespace
}  // namespace df::test
