/*
 * Feeds argument lists straight to CommandLine::Parse, without starting the game. One test walks a
 * table of accepted and refused lists and compares both the verdict and the full error text. The
 * other parses one longer list and reads the values back from the filled CommandLine.
 */
#include <gtest/gtest.h>

#include "platform/runtime/CommandLine.h"

namespace df::test {
namespace {

struct Case {
    std::vector<std::string> args;
    bool ok;
    // Compared whole, not as a fragment; the accepted lists expect an empty string, so a
    // successful parse must leave the error unset.
    const char* error;
};

TEST(CommandLineTest, AcceptsTheDocumentedArgumentsAndNamesWhatIsWrong) {
    const Case cases[] = {
        {{"--headless", "--frames", "600", "--trace", "t.jsonl", "--seed", "7"}, true, ""},
        {{"--screenshot", "s.png", "--at", "100"}, true, ""},
        {{"--level", "3", "--data-dir", "d"}, true, ""},
        {{"--frames"}, false, "--frames needs a value"},
        {{"--content"}, false, "--content needs a value"},
        {{"--frames", "-1"}, false, "--frames takes a whole number of frames, got \"-1\""},
        {{"--frames", "12x"}, false, "--frames takes a whole number of frames, got \"12x\""},
        {{"--level", "0"}, false, "--level takes a level number from 1, got \"0\""},
        {{"--screenshot", "s.png"}, false, "--screenshot needs --at N (the frame to capture)"},
        {{"--at", "5"}, false, "--at goes with --screenshot FILE"},
        {{"--level", "1", "--map", "m.tmj"}, false, "--level and --map cannot be used together"},
        {{"--wat"}, false, "unknown argument \"--wat\""},
        {{"--clock-offset", "-36.5"}, true, ""},
        {{"--clock-offset", "a day"},
         false,
         "--clock-offset takes a number of hours within +-10000000, got \"a day\""},
        {{"--clock-offset", "1e9"},
         false,
         "--clock-offset takes a number of hours within +-10000000, got \"1e9\""},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a value or message left by one list cannot carry over into the
        // next.
        CommandLine out;
        std::string error;
        // The label is the first argument alone, so every list needs at least one, and the three
        // "--frames" refusals share a label.
        EXPECT_EQ(CommandLine::Parse(c.args, out, error), c.ok) << c.args.front();
        EXPECT_EQ(error, c.error) << c.args.front();
    }
}

TEST(CommandLineTest, KeepsTheValues) {
    CommandLine out;
    std::string error;
    // Fatal on failure, because the fields below mean nothing after a refused parse.
    ASSERT_TRUE(CommandLine::Parse({"--headless", "--frames", "5", "--seed", "9", "--scene",
                                    "MainMenu", "--content", "mods/c", "--clock-offset", "24"},
                                   out, error));
    EXPECT_TRUE(out.headless);
    EXPECT_EQ(out.frames, 5);
    EXPECT_EQ(out.seed, 9u);
    EXPECT_EQ(out.scene, "MainMenu");
    EXPECT_EQ(out.contentDir, "mods/c");
    EXPECT_EQ(out.clockOffsetHours, 24.0);
}

}  // namespace
}  // namespace df::test
