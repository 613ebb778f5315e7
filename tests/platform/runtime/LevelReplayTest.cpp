#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "ShippedLevelSample.h"
#include "platform/store/PersistentStore.h"

namespace df::test {
namespace {

namespace fs = std::filesystem;

struct Replay {
    int level;
    const char* script;
    int frames;
};

class LevelReplayTest : public ::testing::TestWithParam<Replay> {};

// The finish panel tallies the score onto the boards a couple of seconds after the flag.
constexpr int kTallyFrames = 150;

// The level whose finish is the game's ending.
constexpr int kLastLevel = 30;

// The game's key for the highest level the player may enter.
constexpr const char* kLevelHighest = "LevelHighest";

// With this set to "update" the runs rewrite their expected traces (make golden).
constexpr const char* kGoldenUpdate = "DARTFALL_GOLDEN";

using Fields = std::map<std::string, nlohmann::json>;

// Numbers kept to 1e-4, so that a last-bit difference in a float does not count.
nlohmann::json Rounded(const nlohmann::json& v) {
    if (v.is_number_float()) {
        return std::round(v.get<double>() * 1e4) / 1e4;
    }
    if (v.is_array()) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& e : v) {
            out.push_back(Rounded(e));
        }
        return out;
    }
    return v;
}

// A trace line's session and hero fields, the hero's as "hero.x" and so on.
Fields GoldenFields(const nlohmann::json& line) {
    Fields out;
    for (const auto& [key, value] : line.items()) {
        if (key == "hero" && value.is_object()) {
            for (const auto& [field, v] : value.items()) {
                out["hero." + field] = Rounded(v);
            }
        } else if (key != "camera" && key != "enemies" && key != "projectiles" &&
                   key != "objects" && key != "music" && key != "sounds") {
            out[key] = Rounded(value);
        }
    }
    return out;
}

// The expected trace keeps, for each frame, the fields that changed since the frame before
// (all of them on the first line): small to keep, and a diff shows what a change changed.
std::string GoldenText(const std::vector<Fields>& frames) {
    std::ostringstream out;
    Fields before;
    for (const Fields& now : frames) {
        nlohmann::ordered_json line;
        line["frame"] = now.at("frame");
        for (const auto& [key, value] : now) {
            auto it = before.find(key);
            if (key != "frame" && (it == before.end() || it->second != value)) {
                line[key] = value;
            }
        }
        // A field that is gone (the hero, once the level's scene has ended) is written null.
        for (const auto& [key, value] : before) {
            if (!now.count(key) && !value.is_null()) {
                line[key] = nullptr;
            }
        }
        out << line.dump() << '\n';
        before = now;
    }
    return out.str();
}

// "" when `frames` are the expected trace `file`, else the first frame and field that differ.
std::string CompareWithGolden(const std::vector<Fields>& frames, const fs::path& file) {
    std::ifstream in(file);
    if (!in) {
        return file.string() + ": no expected trace (make golden writes it)";
    }
    Fields expected;
    size_t n = 0;
    for (std::string text; std::getline(in, text); ++n) {
        const auto line = nlohmann::json::parse(text, nullptr, false);
        if (line.is_discarded()) {
            return file.string() + ": line " + std::to_string(n + 1) + " is not JSON";
        }
        for (const auto& [key, value] : line.items()) {
            expected[key] = value;
        }
        if (n >= frames.size()) {
            return "the run ended at frame " + std::to_string(frames.size()) +
                   " but the expected trace goes on";
        }
        const Fields& got = frames[n];
        for (const auto& [key, value] : expected) {
            auto it = got.find(key);
            const nlohmann::json gotValue = it == got.end() ? nlohmann::json() : it->second;
            const std::string gotText = gotValue.dump();
            if (gotValue != value) {
                return "frame " + expected.at("frame").dump() + ": " + key + " is " + gotText +
                       ", expected " + value.dump();
            }
        }
    }
    if (n != frames.size()) {
        return "the run goes on past the expected trace's " + std::to_string(n) + " frames";
    }
    return "";
}

// The shipped levels stay playable to their finish flag: a recorded script reaches it, the
// hero is never lost on the way, and finishing opens the next level to a player who had
// reached this one. The session and the hero also follow the expected trace beside the script
// frame by frame.
TEST_P(LevelReplayTest, TheRecordedScriptReachesTheFinish) {
    const Replay& c = GetParam();
    const fs::path dir =
        fs::temp_directory_path() /
        ("dartfall-replay-" + std::to_string(::getpid()) + "-" + std::to_string(c.level));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        PersistentStore store;
        store.Open(dir / "data");
        store.SetInt(kLevelHighest, c.level);
        ASSERT_TRUE(store.Close());
    }
    const std::string trace = (dir / "trace.jsonl").string();
    const RunResult r = RunGame("--headless --level " + std::to_string(c.level) + " --frames " +
                                std::to_string(c.frames + kTallyFrames) + " --input \"" +
                                DARTFALL_CONTENT_DIR + "/demo/" + c.script + "\" --trace " + trace +
                                " --data-dir " + (dir / "data").string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(trace);
    std::string line;
    long finishedAt = -1;
    int highest = 0;
    std::vector<Fields> frames;
    while (std::getline(in, line)) {
        const auto j = nlohmann::json::parse(line);
        frames.push_back(GoldenFields(j));
        // A death with lives left respawns the hero without the level ever being "Dead".
        EXPECT_NE(j["state"], "Dead") << "frame " << j["frame"];
        const auto& hero = j["hero"];
        EXPECT_FALSE(hero.is_object() && hero.value("isDead", false))
            << "the hero died at frame " << j["frame"];
        if (finishedAt < 0 && j["state"] == "Finish") {
            finishedAt = j["frame"].get<long>();
        }
        highest = j["levelHighest"].get<int>();
    }
    EXPECT_GT(finishedAt, 0) << "the level was not finished in " << c.frames << " frames";
    EXPECT_LE(finishedAt, c.frames) << "the level was not finished in " << c.frames << " frames";
    EXPECT_EQ(highest, c.level + 1) << "the next level was not unlocked";
    const fs::path golden = fs::path(DARTFALL_CONTENT_DIR) / "demo" /
                            (fs::path(c.script).stem().string() + ".trace.jsonl");
    const char* mode = std::getenv(kGoldenUpdate);
    if (mode && std::string(mode) == "update") {
        std::ofstream(golden) << GoldenText(frames);
    } else {
        EXPECT_EQ(CompareWithGolden(frames, golden), "") << golden.string();
    }
    // The score goes to the board of the level's world; the last level goes straight on to the
    // ending (its map forces the next scene), with no finish panel to post one.
    if (c.level != kLastLevel) {
        const char* const boards[] = {"Forest", "Desert", "Lava"};
        std::ifstream log(dir / "data" / "dartfall.log");
        std::stringstream text;
        text << log.rdbuf();
        EXPECT_NE(text.str().find(std::string("Level :") + boards[(c.level - 1) / 10] +
                                  "New HighScore Submitted"),
                  std::string::npos)
            << "no score on the " << boards[(c.level - 1) / 10] << " board";
    }
    fs::remove_all(dir);
}

// Every shipped level's replay, with the frames it may take.
const std::vector<Replay> kReplays = {
    Replay{1, "level1-finish.input", 2240},   Replay{2, "level2-finish.input", 2470},
    Replay{3, "level3-finish.input", 2680},   Replay{4, "level4-finish.input", 3700},
    Replay{5, "level5-finish.input", 3740},   Replay{6, "level6-finish.input", 4200},
    Replay{7, "level7-finish.input", 4200},   Replay{8, "level8-finish.input", 5100},
    Replay{9, "level9-finish.input", 5140},   Replay{10, "level10-finish.input", 2400},
    Replay{11, "level11-finish.input", 2390}, Replay{12, "level12-finish.input", 2390},
    Replay{13, "level13-finish.input", 2320}, Replay{14, "level14-finish.input", 2410},
    Replay{15, "level15-finish.input", 2550}, Replay{16, "level16-finish.input", 2710},
    Replay{17, "level17-finish.input", 2550}, Replay{18, "level18-finish.input", 3770},
    Replay{19, "level19-finish.input", 3640}, Replay{20, "level20-finish.input", 1800},
    Replay{21, "level21-finish.input", 2168}, Replay{22, "level22-finish.input", 2408},
    Replay{23, "level23-finish.input", 2327}, Replay{24, "level24-finish.input", 2154},
    Replay{25, "level25-finish.input", 2104}, Replay{26, "level26-finish.input", 2170},
    Replay{27, "level27-finish.input", 2207}, Replay{28, "level28-finish.input", 2168},
    Replay{29, "level29-finish.input", 2716}, Replay{30, "level30-finish.input", 1980}};

INSTANTIATE_TEST_SUITE_P(
    ShippedLevels, LevelReplayTest,
    ::testing::ValuesIn(ShippedLevelSample(kReplays, [](const Replay& r) { return r.level; })),
    [](const auto& caseInfo) { return "Level" + std::to_string(caseInfo.param.level); });

}  // namespace
}  // namespace df::test
