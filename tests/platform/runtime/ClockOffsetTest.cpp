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

// Headless runs keep one save between them and start at the same moment, so the daily
// reward's 24 hours are crossed with --clock-offset alone: the run closes the stage panel and
// presses the daily claim button, which pays only when a day has passed since the last claim.
TEST(ClockOffsetTest, TheDailyRewardPaysAgainOnlyADayLaterByTheOffset) {
    const fs::path dir =
        fs::temp_directory_path() / ("dartfall-clock-offset-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path input = dir / "claim.input";
    std::ofstream(input) << "200 click 1030 150\n220 click 640 470\n";
    struct Run {
        const char* offset;
        int coins;
    };
    // 100 to start; the shipped table pays 50 on the first day and 100 on the second.
    const Run runs[] = {{"0", 150}, {"0", 150}, {"23.9", 150}, {"24.01", 250}, {"-48", 250}};
    for (const Run& run : runs) {
        const std::string trace = (dir / "trace.jsonl").string();
        const RunResult r =
            RunGame("--headless --frames 240 --input " + input.string() + " --trace " + trace +
                    " --data-dir " + (dir / "data").string() + " --clock-offset " + run.offset);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        std::ifstream in(trace);
        std::string line;
        std::string last;
        while (std::getline(in, line)) {
            last = line;
        }
        ASSERT_FALSE(last.empty());
        EXPECT_EQ(nlohmann::json::parse(last)["coins"], run.coins) << "offset " << run.offset;
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace df::test
