/*
 * Runs the game through RunGame with good and bad input and judges it from outside, by its exit
 * code, its captured output and the files it leaves. The fixture gives each test an empty folder
 * of its own, and some tests plant a broken file there before the run, then read the log after it.
 * Bad arguments and broken scene files must end with exit code 2, while a broken settings file or
 * store must still end with 0.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "GameProcess.h"

namespace df::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class RunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep tests running in parallel processes out of each
        // other's folders.
        dir_ = fs::temp_directory_path() /
               ("dartfall-runner-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by an interrupted run could still be here.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    fs::path dir_;
};

TEST_F(RunnerTest, AHeadlessRunWritesOneTraceLinePerFrame) {
    const RunResult r = RunGame("--headless --frames 600 --trace " + Path("t.jsonl") +
                                " --data-dir " + Path("data"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(Path("t.jsonl"));
    std::string line;
    // Frames count from 1 without gaps: 600 lines are matched with 1 to 600 and leave 601 here,
    // while an empty or absent trace leaves 1 and fails the last check.
    long expected = 1;
    while (std::getline(in, line)) {
        const auto j = nlohmann::json::parse(line);
        EXPECT_EQ(j["frame"].get<long>(), expected++);
        EXPECT_TRUE(j.contains("hero"));
        EXPECT_TRUE(j.contains("checkpoint"));
    }
    EXPECT_EQ(expected, 601);
}

TEST_F(RunnerTest, ABrokenSceneFileExitsWithTwoAndOneLineNamingFileObjectAndField) {
    const std::string scene =
        std::string(DARTFALL_TEST_FIXTURES) + "/platform/runtime/fixtures/bad_field_type.json";
    const RunResult r =
        RunGame("--headless --frames 5 --data-dir " + Path("data") + " --scene " + scene);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_THAT(
        r.output,
        HasSubstr("bad_field_type.json: object \"Hero\" (id 1): SpriteRenderer.sortingOrder: "
                  "expected a whole number"));
}

TEST_F(RunnerTest, BadArgumentsExitWithTwo) {
    EXPECT_EQ(RunGame("--frames banana").exitCode, 2);
    EXPECT_EQ(RunGame("--trace").exitCode, 2);
}

// Arguments that cannot do what they ask stop the run before it starts.
TEST_F(RunnerTest, ArgumentsThatCannotWorkExitTwoWithAMessage) {
    struct Case {
        std::string args;
        std::string message;
    };
    // Each case has one thing wrong: the first names the folder SetUp made, the second a folder
    // that is never created, and the third a frame past the --frames 3 which the loop below puts
    // in front of every case.
    const Case cases[] = {
        {"--input " + dir_.string(), dir_.string() + ": is a folder, not an input script"},
        {"--screenshot " + Path("missing/shot.png") + " --at 1",
         Path("missing/shot.png") + ": the folder " + Path("missing") + " does not exist"},
        {"--screenshot " + Path("shot.png") + " --at 10",
         "--at 10 is beyond --frames 3: that frame is never drawn"},
    };
    for (const Case& c : cases) {
        const RunResult r =
            RunGame("--headless --frames 3 --data-dir " + Path("data") + " " + c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args << "\n" << r.output;
        EXPECT_THAT(r.output, HasSubstr(c.message)) << c.args;
    }
}

TEST_F(RunnerTest, ANumberBeyondRangeInASceneExitsTwoNamingThePlace) {
    const std::string scene =
        std::string(DARTFALL_TEST_FIXTURES) + "/platform/core/fixtures/bad_huge_number.json";
    const RunResult r =
        RunGame("--headless --frames 3 --data-dir " + Path("data") + " --scene " + scene);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_THAT(r.output,
                HasSubstr(scene + ": line 1, column 57: a number beyond the range of a double"));
}

// The player's own settings file may be broken in any way: the shipped values are used and the
// log says what was wrong, on every launch.
TEST_F(RunnerTest, ABrokenUserSettingsFileIsAWarningAndTheGameRuns) {
    fs::create_directories(Path("data"));
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // game starts. The number 1e400 fills columns 41 to 45, and the log is expected to name the
    // last of them.
    std::ofstream(Path("data/settings.json"))
        << R"({"ads": {"placeholder": {"loadSeconds": 1e400}}})";
    const RunResult r = RunGame("--headless --frames 3 --data-dir " + Path("data"));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::ifstream log(Path("data/dartfall.log"));
    std::stringstream ss;
    ss << log.rdbuf();
    EXPECT_THAT(ss.str(), HasSubstr(Path("data/settings.json") +
                                    ": line 1, column 45: a number beyond the range of a double"));
}

TEST_F(RunnerTest, AGarbageStoreIsMovedAsideAndTheGameStarts) {
    // An ofstream does not create missing folders, so the data folder has to exist before the
    // store is planted in it.
    fs::create_directories(Path("data"));
    std::ofstream(Path("data/store.db")) << "this is not a database at all, just words";
    const RunResult r = RunGame("--headless --frames 3 --data-dir " + Path("data"));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // The folder started out empty, so the first number, 1, is expected in the new name.
    EXPECT_TRUE(fs::exists(Path("data/store.db.damaged-1")));
    std::ifstream log(Path("data/dartfall.log"));
    std::stringstream ss;
    ss << log.rdbuf();
    EXPECT_THAT(ss.str(), HasSubstr("is damaged"));
    EXPECT_THAT(ss.str(), HasSubstr("store.db.damaged-1"));
}

}  // namespace
}  // namespace df::test
