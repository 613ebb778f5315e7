/*
 * Feeds text scripts to the input parser and compares the events or the error messages it gives. A
 * script line holds a frame number, an action and its arguments, and a parse either adds its
 * events or fails and adds none. Events come out in order of frame whatever the order of the
 * lines. Formatting an event gives a line that parses back to an equal event, which recording and
 * replay rely on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/input/InputScript.h"

namespace df::test {
namespace {

using Kind = InputEvent::Kind;

// Despite the field's name, the text may hold several lines; events lists the result in the order
// the parser returns it.
struct GoodLine {
    const char* line;
    std::vector<InputEvent> events;
};

class InputScriptGoodLineTest : public ::testing::TestWithParam<GoodLine> {};

TEST_P(InputScriptGoodLineTest, ReadsAs) {
    std::vector<InputEvent> events;
    std::vector<std::string> errors;
    // The file name passed here serves only to label messages; Parse reads the text it is given.
    ASSERT_TRUE(InputScript::Parse(GetParam().line, "s.txt", events, errors))
        << ::testing::PrintToString(errors);
    EXPECT_EQ(events, GetParam().events);
}

// Event fields are frame, kind, key name, pointer id and position. A click becomes a down and an
// up in the same frame, and a missing pointer id means 0. Key names come back in their standard
// spelling, so "left ctrl" gives "Left Ctrl". Tabs, repeated spaces and a carriage return at the
// end of a line are skipped.
INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptGoodLineTest,
    ::testing::Values(
        GoodLine{"12 press Space", {{12, Kind::Press, "Space", 0, {}}}},
        GoodLine{"3 release left ctrl  # names hold spaces and any case",
                 {{3, Kind::Release, "Left Ctrl", 0, {}}}},
        GoodLine{"0 press a", {{0, Kind::Press, "A", 0, {}}}},
        GoodLine{
            "7 click 640 360",
            {{7, Kind::PointerDown, "", 0, {640, 360}}, {7, Kind::PointerUp, "", 0, {640, 360}}}},
        GoodLine{"\t5   down 10.5 -2 2\r", {{5, Kind::PointerDown, "", 2, {10.5f, -2}}}},
        GoodLine{"9 up 1e2 0", {{9, Kind::PointerUp, "", 0, {100, 0}}}},
        GoodLine{"9 move 3 4 1", {{9, Kind::PointerMove, "", 1, {3, 4}}}},
        GoodLine{"# only a comment\n\n   \n", {}},
        GoodLine{"8 press Up\n2 press Down",  // absolute frames: order does not matter
                 {{2, Kind::Press, "Down", 0, {}}, {8, Kind::Press, "Up", 0, {}}}}));

struct BadLine {
    const char* text;
    const char* error;
};

class InputScriptBadLineTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputScriptBadLineTest, IsRefusedNamingTheLine) {
    // The list starts with one event to show that a failed parse leaves existing contents alone.
    std::vector<InputEvent> events{{1, Kind::Press, "A", 0, {}}};
    std::vector<std::string> errors;
    EXPECT_FALSE(InputScript::Parse(GetParam().text, "run.txt", events, errors));
    EXPECT_THAT(errors, ::testing::ElementsAre(GetParam().error));
    EXPECT_EQ(events.size(), 1u);  // nothing added
}

INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptBadLineTest,
    ::testing::Values(
        BadLine{"press Space",
                "run.txt: line 1: the line does not start with a frame number (0 to "
                "1000000000)"},
        BadLine{"-1 press Space",
                "run.txt: line 1: \"-1\" is not a frame number (0 to 1000000000)"},
        BadLine{"99999999999 press A",
                "run.txt: line 1: \"99999999999\" is not a frame number (0 to 1000000000)"},
        BadLine{"1 press Space\n\n4",
                "run.txt: line 3: an action (press, release, click, down, up or move) must "
                "follow the frame"},
        BadLine{"2 jump",
                "run.txt: line 1: unknown action \"jump\" (expected press, release, "
                "click, down, up or move)"},
        BadLine{"2 press", "run.txt: line 1: press needs a key name"},
        BadLine{"2 release Hyper Space", "run.txt: line 1: unknown key \"Hyper Space\""},
        BadLine{"2 click 10", "run.txt: line 1: click needs <x> <y> and an optional pointer id"},
        BadLine{"2 down 1 2 3 4", "run.txt: line 1: down needs <x> <y> and an optional pointer id"},
        BadLine{"2 up ten 5", "run.txt: line 1: \"ten 5\" is not a canvas position"},
        BadLine{"2 up 5 nan", "run.txt: line 1: \"5 nan\" is not a canvas position"},
        BadLine{"2 up 5 6x", "run.txt: line 1: \"5 6x\" is not a canvas position"},
        BadLine{"2 move 5 6 21", "run.txt: line 1: \"21\" is not a pointer id (0 to 20)"},
        BadLine{"2 move 5 6 one", "run.txt: line 1: \"one\" is not a pointer id (0 to 20)"}));

TEST(InputScriptTest, EveryBadLineIsReported) {
    std::vector<InputEvent> events;
    std::vector<std::string> errors;
    EXPECT_FALSE(InputScript::Parse("1 press A\nx\n3 press A\n4 poke\n", "f", events, errors));
    EXPECT_THAT(errors, ::testing::ElementsAre(::testing::StartsWith("f: line 2: "),
                                               ::testing::StartsWith("f: line 4: ")));
}

// --input may name any file: one that is no script says so briefly, and repeats none of it.
TEST(InputScriptTest, AFileThatIsNoScriptIsNeitherRepeatedNorListedLineByLine) {
    std::string text;
    for (int i = 0; i < 30; ++i) {
        // Each line begins with a word instead of a frame number, and the message for that case
        // does not quote the line.
        text += "user" + std::to_string(i) + ":x:1000:1000:secret:/home:/bin/sh\n";
    }
    std::vector<InputEvent> events;
    std::vector<std::string> errors;
    EXPECT_FALSE(InputScript::Parse(text, "f", events, errors));
    // The first 10 bad lines get a message each and the other 20 share one: 10 + 1 = 11.
    ASSERT_EQ(errors.size(), 11u);
    EXPECT_EQ(errors[0],
              "f: line 1: the line does not start with a frame number (0 to 1000000000)");
    EXPECT_EQ(errors[10], "f: 20 more lines are wrong");
    for (const std::string& e : errors) {
        EXPECT_THAT(e, ::testing::Not(::testing::HasSubstr("secret")));
    }
}

TEST(InputScriptTest, AMissingFileIsAnError) {
    std::vector<InputEvent> events;
    std::vector<std::string> errors;
    EXPECT_FALSE(InputScript::Load("/nonexistent/input.txt", events, errors));
    EXPECT_THAT(errors, ::testing::ElementsAre("/nonexistent/input.txt: cannot be read"));
}

TEST(InputScriptTest, FormattedLinesReadBackAsTheSameEvents) {
    // The values are picked to strain the number format: 1/3 has no exact decimal form, 2.5e-7 is
    // very small, and -5 is negative. Events that share frame 4 or 6 must also keep their order.
    const std::vector<InputEvent> events = {
        {4, Kind::Press, "Left Shift", 0, {}},
        {4, Kind::PointerDown, "", 0, {0.1f, 719.99f}},
        {5, Kind::PointerMove, "", 3, {1.0f / 3, 2.5e-7f}},
        {6, Kind::PointerUp, "", 3, {-5, 1280}},
        {6, Kind::Release, "Left Shift", 0, {}},
    };
    std::string text;
    for (const InputEvent& e : events) {
        text += InputScript::Format(e) + "\n";
    }
    std::vector<InputEvent> back;
    std::vector<std::string> errors;
    ASSERT_TRUE(InputScript::Parse(text, "f", back, errors)) << text;
    // Positions are compared exactly, so Format has to write enough digits to restore each float.
    EXPECT_EQ(back, events);
}

}  // namespace
}  // namespace df::test
