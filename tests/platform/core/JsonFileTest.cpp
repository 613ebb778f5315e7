#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/core/JsonFile.h"

namespace df::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

struct BadText {
    const char* name;
    std::string text;
    const char* message;  // the whole message after "f.json: "
    const char* secret;   // text of the file that must not appear in it ("" for none)
};

class JsonFileTest : public ::testing::TestWithParam<BadText> {};

// Every failure is one line with the place and no part of the file: a path can lead the game
// to a file that is not its own.
TEST_P(JsonFileTest, FailsWithThePlaceAndWithoutQuotingTheFile) {
    nlohmann::json out = 7;
    std::string error;
    EXPECT_FALSE(JsonFile::Parse(GetParam().text, "f.json", out, error));
    EXPECT_EQ(error, std::string("f.json: ") + GetParam().message);
    if (*GetParam().secret != '\0') {
        EXPECT_THAT(error, Not(HasSubstr(GetParam().secret)));
    }
    EXPECT_EQ(out, 7);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonFileTest,
    ::testing::Values(
        BadText{"BeyondDouble", "{\"x\": [1, 1e400]}",
                "line 1, column 15: a number beyond the range of a double", ""},
        BadText{"BeyondDoubleNegative", "{\n \"x\": -1e999\n}",
                "line 2, column 12: a number beyond the range of a double", ""},
        BadText{"LineOfAnotherFile", "\"hunter2 is the password\nsecond line\n",
                "line 1, column 25: syntax error while parsing value - invalid string: control "
                "character U+000A (LF) must be escaped to \\u000A or \\n",
                "hunter2"},
        BadText{"NotJsonAtAll", "root:x:0:0:root:/root:/bin/bash\n",
                "line 1, column 1: syntax error while parsing value - invalid literal", "root:x"},
        BadText{"TooDeep", std::string(600, '['),
                "line 1, column 513: nested deeper than 512 levels", ""},
        BadText{"CutOff", "{\"a\": [1, 2",
                "line 1, column 11: syntax error while parsing array - unexpected end of input; "
                "expected ']'",
                ""}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(JsonFileReadTest, AFolderIsNamedAsOne) {
    nlohmann::json out;
    std::string error;
    EXPECT_FALSE(JsonFile::Read(DARTFALL_TEST_FIXTURES, out, error));
    EXPECT_EQ(error, std::string(DARTFALL_TEST_FIXTURES) + ": is a folder, not a file");
}

}  // namespace
}  // namespace df::test
