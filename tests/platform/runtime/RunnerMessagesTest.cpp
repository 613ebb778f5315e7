#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "GameProcess.h"

namespace df::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Runs the game under `env` with these options (the -u ones before any assignment).
RunResult RunGameInEnv(const std::string& env, const std::string& args) {
    const std::string cmd = "env " + env + " " + DARTFALL_BINARY + " " + args + " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    std::string out;
    char buf[4096];
    while (pipe && fgets(buf, sizeof buf, pipe)) {
        out += buf;
    }
    const int status = pipe ? pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

class RunnerMessagesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("dartfall-messages-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string DataDir() const { return (dir_ / "data").string(); }
    fs::path dir_;
};

struct NoDisplayCase {
    const char* what;
    const char* env;
    const char* says;
};
class NoDisplayTest : public RunnerMessagesTest,
                      public ::testing::WithParamInterface<NoDisplayCase> {};

// SDL's video start-up leaves a D-Bus allocation behind that the leak checker of the
// sanitizer build would print after the line under test.
const std::string kDbusLeakSuppressions =
    std::string(DARTFALL_TEST_FIXTURES) + "/platform/runtime/fixtures/dbus-leak.supp";

// Without a display a windowed start stops at once with one line that says what to do; it
// used to run on unseen. --frames only keeps a failing run from lasting for ever.
TEST_P(NoDisplayTest, AWindowedStartExitsWithOneLineThatPointsToHeadless) {
    const RunResult r =
        RunGameInEnv(std::string("-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") + GetParam().env +
                         " LSAN_OPTIONS=print_suppressions=0:suppressions=" + kDbusLeakSuppressions,
                     "--frames 30 --data-dir " + DataDir());
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    EXPECT_THAT(r.output, HasSubstr(GetParam().says));
    EXPECT_THAT(r.output, HasSubstr("--headless"));
}
INSTANTIATE_TEST_SUITE_P(
    Displays, NoDisplayTest,
    ::testing::Values(NoDisplayCase{"unset", "-u DISPLAY", "DISPLAY is not set"},
                      NoDisplayCase{"unreachable", "DISPLAY=:987", "\":987\" cannot be opened"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.what); });

TEST_F(RunnerMessagesTest, AMissingMapFileIsNamedAsMissing) {
    const std::string map = (dir_ / "Level Map 9.tmj").string();
    const RunResult r =
        RunGame("--headless --frames 3 --data-dir " + DataDir() + " --map \"" + map + "\"");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_THAT(r.output, HasSubstr(map + ": the map file does not exist"));
    EXPECT_THAT(r.output, ::testing::Not(HasSubstr("template")));
}

TEST_F(RunnerMessagesTest, ALevelWithoutAMapListsTheLevelsThatHaveOne) {
    const RunResult r = RunGame("--headless --frames 3 --data-dir " + DataDir() + " --level 99");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_THAT(r.output, HasSubstr("level 99 has no map"));
    EXPECT_THAT(r.output, HasSubstr("the levels with a map are 1, 2"));
}

}  // namespace
}  // namespace df::test
