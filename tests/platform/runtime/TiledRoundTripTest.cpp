#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "ShippedLevelSample.h"
#include "TiledTools.h"
#include "platform/tiled/TiledMapDigest.h"
#include "platform/tiled/TiledMapLoader.h"

namespace df::test {
namespace {

namespace fs = std::filesystem;

const std::string kRoundTripLevels = std::string(DARTFALL_CONTENT_DIR) + "/LevelMap/Final Level/";
const std::string kDemo = std::string(DARTFALL_CONTENT_DIR) + "/demo/";
// Long enough for every piece of the level to move: the trace holds every enemy and moving
// piece from the first frame, so a piece loaded differently shows at once. Reaching the flag is
// the replay test's to check.
constexpr int kReplayFrames = 600;

// A designer's round trip: a shipped level opened in Debian's Tiled, saved in its XML format,
// and that saved again as JSON. Each save loads to the same level, and the level's replay
// plays its first seconds exactly as it does on the shipped map.
class TiledRoundTripTest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("dartfall-roundtrip-" + std::to_string(::getpid()) +
                                            "-" + std::to_string(GetParam()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Level() const { return "Level Map " + std::to_string(GetParam()); }
    std::string ReplayScript() const {
        return kDemo + "level" + std::to_string(GetParam()) + "-finish.input";
    }

    void Export(const std::string& format, const std::string& from, const std::string& to) {
        const TiledTools::Result r = TiledTools::Run(
            "tiled",
            "--export-map " + format + " " + TiledTools::Quote(from) + " " + TiledTools::Quote(to),
            dir_);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        ASSERT_TRUE(fs::exists(to)) << r.output;
    }

    // Every frame's trace line of the level's replay on `map`.
    std::vector<nlohmann::json> Replay(const std::string& map, const std::string& name) {
        const std::string trace = (dir_ / (name + ".jsonl")).string();
        const RunResult r = RunGame("--headless --map " + TiledTools::Quote(map) + " --frames " +
                                    std::to_string(kReplayFrames) + " --input " +
                                    TiledTools::Quote(ReplayScript()) + " --trace " + trace +
                                    " --data-dir " + (dir_ / ("data-" + name)).string());
        EXPECT_EQ(r.exitCode, 0) << r.output;
        std::vector<nlohmann::json> lines;
        std::ifstream in(trace);
        std::string line;
        while (std::getline(in, line)) {
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }

    fs::path dir_;
};

TEST_P(TiledRoundTripTest, EachSaveLoadsToTheSameLevelAndPlaysTheSameReplay) {
    const std::string shipped = kRoundTripLevels + Level() + ".tmj";
    const std::string xml = (dir_ / (Level() + ".tmx")).string();
    const std::string json = (dir_ / (Level() + ".tmj")).string();
    ASSERT_NO_FATAL_FAILURE(Export("tmx", shipped, xml));
    ASSERT_NO_FATAL_FAILURE(Export("json", xml, json));

    const TiledMapLoader::Result original = TiledMapLoader::Load(shipped);
    ASSERT_TRUE(original.Ok()) << original.errors.front();
    const nlohmann::json expected = TiledMapDigest::Of(*original.map);
    for (const std::string& saved : {xml, json}) {
        const TiledMapLoader::Result loaded = TiledMapLoader::Load(saved);
        ASSERT_TRUE(loaded.Ok()) << loaded.errors.front();
        EXPECT_EQ(nlohmann::json::diff(expected, TiledMapDigest::Of(*loaded.map)),
                  nlohmann::json::array())
            << saved;
    }

    if (!fs::exists(ReplayScript())) {
        return;  // a level without its replay yet: the loads above are all there is to compare
    }
    const std::vector<nlohmann::json> golden = Replay(shipped, "shipped");
    ASSERT_EQ(golden.size(), static_cast<size_t>(kReplayFrames));
    for (const auto& [saved, name] : {std::pair{xml, "xml"}, std::pair{json, "json"}}) {
        const std::vector<nlohmann::json> trace = Replay(saved, name);
        ASSERT_EQ(trace.size(), golden.size()) << name;
        for (std::size_t i = 0; i < trace.size(); ++i) {
            ASSERT_EQ(trace[i], golden[i])
                << name << " parts from the shipped map at frame " << i + 1;
        }
    }
}

// Every "Level Map N.tmj" the game ships.
std::vector<int> ShippedLevels() {
    std::vector<int> levels;
    for (const fs::directory_entry& entry : fs::directory_iterator(kRoundTripLevels)) {
        int n = 0;
        char tail[8] = {};
        if (std::sscanf(entry.path().filename().c_str(), "Level Map %d.%7s", &n, tail) == 2 &&
            std::string(tail) == "tmj") {
            levels.push_back(n);
        }
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

INSTANTIATE_TEST_SUITE_P(
    ShippedLevels, TiledRoundTripTest,
    ::testing::ValuesIn(ShippedLevelSample(ShippedLevels(), [](int level) { return level; })),
    [](const auto& caseInfo) { return "Level" + std::to_string(caseInfo.param); });

}  // namespace
}  // namespace df::test
