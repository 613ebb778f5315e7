#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "platform/store/PersistentStore.h"

namespace df::test {
namespace {

namespace fs = std::filesystem;

// A player who chose 60% game speed on the Options panel (the store of an earlier run): the
// level runs at it from its first frame, and the trace says so.
TEST(AssistTrace, TheGameSpeedAssistShowsAsTheTracesTimeScale) {
    const fs::path dir =
        fs::temp_directory_path() / ("dartfall-assist-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        PersistentStore earlier;
        ASSERT_TRUE(earlier.Open(dir));
        earlier.SetInt("Options.GameSpeed", 60);
    }
    const std::string map =
        std::string(DARTFALL_TEST_FIXTURES) + "/platform/runtime/fixtures/trace/pieces.tmj";
    const std::string trace = (dir / "trace.jsonl").string();
    const RunResult r = RunGame("--headless --map \"" + map + "\" --frames 30 --trace-fields " +
                                "session --trace " + trace + " --data-dir " + dir.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(trace);
    std::string line;
    int lines = 0;
    double last = 0;
    while (std::getline(in, line)) {
        last = nlohmann::json::parse(line)["timeScale"].get<double>();
        ++lines;
    }
    EXPECT_EQ(lines, 30);
    EXPECT_NEAR(last, 0.6, 1e-6);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace df::test
