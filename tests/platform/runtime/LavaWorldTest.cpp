#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "platform/render/Image.h"

namespace df::test {
namespace {

namespace fs = std::filesystem;

fs::path FreshDir(const std::string& name) {
    const fs::path dir =
        fs::temp_directory_path() / ("dartfall-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

struct SkyCase {
    int level;
    bool red;  // the Lava world's red sky, else the Forest's blue one
    const char* music;
};
class WorldSkyTest : public ::testing::TestWithParam<SkyCase> {};

// The playing scene is shared by every level: what shows behind the hero comes from the
// level's world, so a Lava level is not played under the Forest's blue sky nor to its music.
TEST_P(WorldSkyTest, TheBackdropAndMusicAreTheLevelsWorld) {
    const fs::path dir = FreshDir("sky-" + std::to_string(GetParam().level));
    const std::string shot = (dir / "shot.png").string();
    const std::string trace = (dir / "trace.jsonl").string();
    const RunResult r =
        RunGame("--headless --level " + std::to_string(GetParam().level) +
                " --frames 140 --screenshot \"" + shot + "\" --at 136 --trace \"" + trace +
                "\" --trace-fields audio --data-dir \"" + (dir / "data").string() + "\"");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    Image img;
    std::string error;
    ASSERT_TRUE(Image::Load(shot, img, error)) << error;
    // Once the start panel's dimming has gone: a band of sky under the score panel.
    double red = 0, blue = 0;
    int n = 0;
    for (int y = 160; y < 240; y += 4) {
        for (int x = 380; x < 900; x += 4) {
            const Image::Pixel p = img.At(x, y);
            red += p.r;
            blue += p.b;
            ++n;
        }
    }
    red /= n;
    blue /= n;
    if (GetParam().red) {
        EXPECT_GT(red, blue + 20) << "level " << GetParam().level;
    } else {
        EXPECT_GT(blue, red + 20) << "level " << GetParam().level;
    }
    std::ifstream in(trace);
    std::string last;
    for (std::string line; std::getline(in, line);) {
        last = line;
    }
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(nlohmann::json::parse(last)["music"]["clip"], GetParam().music);
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Levels, WorldSkyTest,
                         ::testing::Values(SkyCase{1, false, "sound/music/forest"},
                                           SkyCase{21, true, "sound/music/lava"}),
                         [](const auto& caseInfo) {
                             return "Level" + std::to_string(caseInfo.param.level);
                         });

// Level 21 opens with a lava puddle in the hero's way: a hero who runs into it instead of
// jumping is burnt once and thrown up out of it, not left standing in it or killed.
TEST(LavaPoolTest, RunningIntoThePuddleHurtsOnceAndThrowsTheHeroOut) {
    const fs::path dir = FreshDir("lava-pool");
    {
        std::ofstream script(dir / "run.input");
        script << "5 press Right\n";
    }
    const std::string trace = (dir / "trace.jsonl").string();
    const RunResult r =
        RunGame("--headless --level 21 --frames 300 --input \"" + (dir / "run.input").string() +
                "\" --trace \"" + trace + "\" --trace-fields session,hero --data-dir \"" +
                (dir / "data").string() + "\"");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(trace);
    int startHealth = -1, lowest = 1 << 30;
    long hurtAt = -1;
    float highestAfterHurt = 0;
    for (std::string line; std::getline(in, line);) {
        const auto j = nlohmann::json::parse(line);
        EXPECT_NE(j["state"], "Dead") << "frame " << j["frame"];
        const int health = j["hero"]["health"].get<int>();
        if (startHealth < 0) {
            startHealth = health;
        }
        lowest = std::min(lowest, health);
        if (hurtAt < 0 && health < startHealth) {
            hurtAt = j["frame"].get<long>();
        }
        if (hurtAt >= 0) {
            highestAfterHurt = std::max(highestAfterHurt, j["hero"]["y"].get<float>());
        }
    }
    ASSERT_GT(hurtAt, 0) << "the lava never hurt the hero";
    EXPECT_EQ(lowest, startHealth - 1) << "one dip, one hurt";
    // The ground's top is at 3; the push lifts the hero well clear of the puddle.
    EXPECT_GT(highestAfterHurt, 4.0f);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace df::test
