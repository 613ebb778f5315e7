/*
 * Merges a user's settings file over a shipped one, checks the merged JSON and the list of
 * problems, and then checks typed reads by dotted path. A bad entry in the user's file costs only
 * that entry, or the file if it cannot be parsed, and the shipped values stay. Reads go through
 * static state, so Settings::Use has to be called before the getters.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/core/Settings.h"

namespace df::test {
namespace {

// The tests below count on these values: a user file that is refused must leave "shipped-r" and
// 1.0 in place.
const char* kShipped = R"({
 "links": {"storePage": "https://store.example/game"},
 "ads": {"rewardedUnitId": "shipped-r", "placeholder": {"loadSeconds": 1.0, "rewarded": "ready"}}
})";

class SettingsTest : public ::testing::Test {
  protected:
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // Merge opens the file.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
    }
    nlohmann::json MergeWithUser(const std::string& user) {
        Write("settings.json", kShipped);
        Write("user.json", user);
        return Settings::Merge((dir / "settings.json").string(), (dir / "user.json").string(),
                               problems);
    }
    std::string UserFile() const { return (dir / "user.json").string(); }

    TempDir dir{"settings"};
    std::vector<std::string> problems;
};

TEST_F(SettingsTest, TheUsersFileOverridesOnlyWhatItNames) {
    // The merge goes down into nested objects: naming two keys of placeholder leaves
    // rewardedUnitId beside it untouched. An integer 2 may replace the shipped 1.0, since both are
    // numbers.
    const nlohmann::json s =
        MergeWithUser(R"({"ads": {"placeholder": {"rewarded": "skip", "loadSeconds": 2}}})");
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(s["ads"]["placeholder"]["rewarded"], "skip");
    EXPECT_EQ(s["ads"]["placeholder"]["loadSeconds"], 2);
    EXPECT_EQ(s["ads"]["rewardedUnitId"], "shipped-r");
    EXPECT_EQ(s["links"]["storePage"], "https://store.example/game");
}

struct BadUserCase {
    const char* name;
    const char* user;
    std::string problem;  // how the message goes on after "<user file>: "
};

class BadUserFileTest : public SettingsTest, public ::testing::WithParamInterface<BadUserCase> {};

TEST_P(BadUserFileTest, IsNamedAndTheShippedValuesStay) {
    const nlohmann::json s = MergeWithUser(GetParam().user);
    ASSERT_EQ(problems.size(), 1u);
    // Only the beginning is compared, so a case may leave out the end of a message, such as the
    // column of a syntax error.
    EXPECT_TRUE(problems[0].starts_with(UserFile() + ": " + GetParam().problem)) << problems[0];
    EXPECT_EQ(s["ads"]["rewardedUnitId"], "shipped-r");
    EXPECT_EQ(s["ads"]["placeholder"]["loadSeconds"], 1.0);
}

// 1e400 does not fit a double, so parsing itself fails, at column 45, the last character of the
// number. 1e300 fits a double but not a float, so only that setting is refused. The function at
// the end turns each name into a test name, which must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadUserFileTest,
    ::testing::Values(
        BadUserCase{"Malformed", "{\"ads\": {\"rewardedUnitId\": }", "line 1, column "},
        BadUserCase{"BeyondDouble", R"({"ads": {"placeholder": {"loadSeconds": 1e400}}})",
                    "line 1, column 45: a number beyond the range of a double"},
        BadUserCase{"BeyondFloat", R"({"ads": {"placeholder": {"loadSeconds": 1e300}}})",
                    "ads.placeholder.loadSeconds: the number is beyond the range of a float (the "
                    "shipped value stays)"},
        BadUserCase{"WrongKind", R"({"ads": {"rewardedUnitId": 7}})",
                    "ads.rewardedUnitId: expected a string, found a number (the shipped value "
                    "stays)"},
        BadUserCase{"UnknownSetting", R"({"ads": {"bannerUnitId": "x"}})",
                    "ads.bannerUnitId: unknown setting (ignored)"},
        BadUserCase{"NotAnObject", "[1, 2]",
                    "top level: expected an object of settings, found a list"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(SettingsTest, AMissingShippedFileIsAProblemButReadsFallBack) {
    const nlohmann::json s = Settings::Merge((dir / "absent.json").string(), "", problems);
    EXPECT_EQ(problems,
              (std::vector<std::string>{(dir / "absent.json").string() + ": cannot be opened"}));
    Settings::Use(s);
    EXPECT_EQ(Settings::GetString("ads.rewardedUnitId", "none"), "none");
    Settings::SetUserDirectory("");
}

TEST_F(SettingsTest, ReadsFollowDottedPathsAndFallBackOnTheWrongKind) {
    Settings::Use(nlohmann::json::parse(kShipped));
    EXPECT_EQ(Settings::GetString("ads.rewardedUnitId"), "shipped-r");
    // The fallback of 9 differs from the stored value, so a result of 1 must come from the file.
    EXPECT_EQ(Settings::GetFloat("ads.placeholder.loadSeconds", 9), 1.0f);
    EXPECT_EQ(Settings::GetString("ads.placeholder.loadSeconds", "x"), "x");
    // The path runs on through a string, which has no members, so the fallback is returned.
    EXPECT_EQ(Settings::GetBool("ads.rewardedUnitId.deeper", true), true);
    EXPECT_EQ(Settings::Find("links.nothing"), nullptr);
    Settings::SetUserDirectory("");
}

}  // namespace
}  // namespace df::test
