/*
 * Checks the bytes that Log writes to its file: line endings, level prefixes, repair of a cut-off
 * line, and rotation by size. Log is global, so the fixture gives each test its own directory and
 * resets the file and console level afterwards. The tests write through Log and then read the
 * files back from disk.
 */
#include <gtest/gtest.h>

#include "TempDir.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Log.h"

namespace df::test {
namespace {

namespace fs = std::filesystem;

// Called while Log still has the file open, so the tests rely on a message reaching the file
// before the logging call returns. Binary mode keeps line endings exactly as written.
std::string ReadLogFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The file log in a fresh directory, quiet on the console.
class LogFileTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::SetConsoleLevel(Log::Level::Error); }
    // Runs before dir is destroyed, so the log is pointed away from the folder before it is
    // removed.
    void TearDown() override {
        Log::OpenFile("");
        Log::SetConsoleLevel(Log::Level::Info);
    }
    fs::path LogPath() const { return dir / "dartfall.log"; }

    TempDir dir{"dartfall-log"};
};

TEST_F(LogFileTest, ALineCutShortByAnEarlierRunIsClosedBeforeTheNextOne) {
    // The temporary stream closes at the end of this statement, so the unfinished line is on disk
    // before Log opens the file.
    std::ofstream(LogPath(), std::ios::binary) << "store: saving to st";
    Log::OpenFile(LogPath().string());
    Log::Info("the next run starts");
    EXPECT_EQ(ReadLogFile(LogPath()), "store: saving to st\nthe next run starts\n");
}

struct LogLinesCase {
    const char* what;
    const char* message;
    const char* written;
};
class LogLinesTest : public LogFileTest, public ::testing::WithParamInterface<LogLinesCase> {};

// The message is split into lines and each gets its own prefix, with "\r\n" counted as one break.
// Trailing newlines add no blank lines, yet an empty message still writes one line.
TEST_P(LogLinesTest, EveryLineEndsWithOneNewlineAndCarriesTheLevel) {
    Log::OpenFile(LogPath().string());
    Log::Warning(GetParam().message);
    EXPECT_EQ(ReadLogFile(LogPath()), GetParam().written);
}
INSTANTIATE_TEST_SUITE_P(
    Messages, LogLinesTest,
    ::testing::Values(LogLinesCase{"plain", "one", "warning: one\n"},
                      LogLinesCase{"trailingNewlines", "one\n\n", "warning: one\n"},
                      LogLinesCase{"twoLines", "one\r\ntwo", "warning: one\nwarning: two\n"},
                      LogLinesCase{"empty", "", "warning: \n"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.what); });

TEST_F(LogFileTest, TheFileRotatesAtItsLimitAndOnlyTheLastTwoAreKept) {
    Log::OpenFile(LogPath().string());
    const std::string filler(99, 'x');  // 100 bytes a line with its newline
    // Two and a half files' worth: with a limit of 1000 bytes it would be 10 * 5 / 2 = 25 lines,
    // rotating after 10 and 20. The second rotation has to discard the oldest file, and the
    // current one ends up about half full.
    const long lines = static_cast<long>(Log::kMaxFileBytes / 100) * 5 / 2;
    for (long i = 0; i < lines; ++i) {
        Log::Info(filler);
    }
    Log::Info("the newest line");
    const fs::path older = dir / "dartfall.log.1";
    ASSERT_TRUE(fs::exists(older));
    EXPECT_FALSE(fs::exists(dir / "dartfall.log.2"));
    EXPECT_LE(fs::file_size(LogPath()), Log::kMaxFileBytes);
    EXPECT_LE(fs::file_size(older), Log::kMaxFileBytes);
    // Less than one line of room is left, so rotation happens when the next line would not fit and
    // no earlier.
    EXPECT_GT(fs::file_size(older), Log::kMaxFileBytes - 100);
    const std::string current = ReadLogFile(LogPath());
    EXPECT_NE(current.find("the newest line\n"), std::string::npos);
    // No line is split across the two files.
    EXPECT_EQ(ReadLogFile(older).back(), '\n');
    // Searching backwards from position 0 can match only at the start, so this tests that the file
    // begins with a whole line.
    EXPECT_EQ(current.rfind(filler + "\n", 0), 0u);
}

TEST_F(LogFileTest, AFileAlreadyAtItsLimitIsRotatedWhenOpened) {
    std::ofstream(LogPath(), std::ios::binary) << std::string(Log::kMaxFileBytes, 'y') << '\n';
    Log::OpenFile(LogPath().string());
    Log::Info("fresh");
    EXPECT_EQ(ReadLogFile(LogPath()), "fresh\n");
    // The old file is moved whole, including the newline that takes it one byte over the limit.
    EXPECT_EQ(fs::file_size(dir / "dartfall.log.1"), Log::kMaxFileBytes + 1);
}

}  // namespace
}  // namespace df::test
