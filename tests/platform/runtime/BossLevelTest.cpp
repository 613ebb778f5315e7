/*
 * Runs the game headless as a separate process and judges the boss level by what it leaves behind:
 * screenshots and the saved progress. One part replays recorded input through the real level.
 * Another writes a small map for a single attack and compares its picture with one from the same
 * arena without that attack. Pictures are compared by mean colour, mean difference and number of
 * colours, so small changes in the art do not break the tests. Each run gets a data directory,
 * which keeps saved state from passing between runs unless a test wants it to.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include <fstream>

#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "TempDir.h"
#include "platform/render/Image.h"
#include "platform/store/PersistentStore.h"

namespace df::test {
namespace {

namespace fs = std::filesystem;

// The frame numbers below are tied to this recording; a new recording or a change in the level's
// timing means choosing them again.
const std::string kReplay = std::string(DARTFALL_CONTENT_DIR) + "/demo/level10-finish.input";

// Frames of the boss level's replay: the boss conversation, the fan of stones, the rush, the
// finishing explosions and the white fade that ends it.
constexpr int kDialogFrame = 850;
constexpr int kThrowFrame = 1490;
constexpr int kRushFrame = 1660;
constexpr int kExplosionFrame = 1800;
constexpr int kWhiteFrame = 1960;

// Each shot plays the level again from the start. Frames count from 0, so reaching frame 850 takes
// 851 of them. Failures are recorded with EXPECT because gtest's ASSERT macros cannot be used in a
// function that returns a value; the caller's size checks stop the test if no picture came back.
Image Shot(const fs::path& dir, int frame) {
    const std::string file = (dir / ("shot-" + std::to_string(frame) + ".png")).string();
    const RunResult r =
        RunGame("--headless --level 10 --frames " + std::to_string(frame + 1) + " --input \"" +
                kReplay + "\" --screenshot " + file + " --at " + std::to_string(frame) +
                " --data-dir " + (dir / ("data-" + std::to_string(frame))).string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    Image image;
    std::string error;
    EXPECT_TRUE(Image::Load(file, image, error)) << error;
    return image;
}

struct Mean {
    float r = 0, g = 0, b = 0;
};

// Averages the pixels from (x0, y0) up to but not including (x1, y1). Dividing each pixel by n
// while adding keeps the sums within 0..255. A rect without pixels gives black.
Mean MeanOf(const Image& image, int x0, int y0, int x1, int y1) {
    Mean m;
    const float n = static_cast<float>((x1 - x0) * (y1 - y0));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Image::Pixel p = image.At(x, y);
            m.r += p.r / n;
            m.g += p.g / n;
            m.b += p.b / n;
        }
    }
    return m;
}

// How far two pictures of the same size are apart, as the mean channel difference (0..255).
float Difference(const Image& a, const Image& b) {
    // `b` is read at the coordinates of `a`, so the callers check the sizes first.
    double sum = 0;
    for (int y = 0; y < a.height(); y += 2) {
        for (int x = 0; x < a.width(); x += 2) {
            const Image::Pixel p = a.At(x, y);
            const Image::Pixel q = b.At(x, y);
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
    }
    // Every second pixel in both directions is read, and even sizes make the divisor match:
    // 1280x720 gives 640 * 360 samples of 3 channels. A limit of 0.5 is then a sum of 345600,
    // which about 450 samples turning from black to white would reach.
    return static_cast<float>(sum / (3.0 * (a.width() / 2) * (a.height() / 2)));
}

// Counts distinct colours on a grid of every fourth pixel, 320 x 180 samples for a full canvas.
// Alpha is left out. A blank or single-coloured screen gives a count near 1, while drawn scenery
// gives many.
size_t Colours(const Image& image) {
    std::set<unsigned> seen;
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4) {
            const Image::Pixel p = image.At(x, y);
            seen.insert((p.r << 16) | (p.g << 8) | p.b);
        }
    }
    return seen.size();
}

// The screenshots of the boss level are drawn: the dialog panel over the level, the attacks
// and the death each a picture of their own, and the white fade at the end.
TEST(BossLevelTest, TheDialogTheAttacksAndTheDeathAreDrawn) {
    TempDir dir;
    const Image dialog = Shot(dir.path(), kDialogFrame);
    const Image thrown = Shot(dir.path(), kThrowFrame);
    const Image rush = Shot(dir.path(), kRushFrame);
    const Image explosion = Shot(dir.path(), kExplosionFrame);
    const Image white = Shot(dir.path(), kWhiteFrame);
    for (const Image* shot : {&dialog, &thrown, &rush, &explosion, &white}) {
        ASSERT_EQ(shot->width(), 1280);
        ASSERT_EQ(shot->height(), 720);
    }
    // The panel's card sits across the top of the screen, light where the sky is blue.
    const Mean card = MeanOf(dialog, 400, 80, 900, 200);
    // The same area is taken from a later frame without the panel. Red is what separates the two,
    // since a blue sky may be as strong in blue as the card is.
    const Mean sky = MeanOf(thrown, 400, 80, 900, 200);
    EXPECT_GT(card.b, 200);
    EXPECT_GT(card.r, 200);
    EXPECT_LT(sky.r, 200);
    // The white picture is left out because a finished fade is nearly flat; it is judged by its
    // mean further down.
    for (const Image* shot : {&dialog, &thrown, &rush, &explosion}) {
        EXPECT_GT(Colours(*shot), 64u) << "a flat picture";
    }
    EXPECT_GT(Difference(thrown, rush), 2.0f);
    EXPECT_GT(Difference(rush, explosion), 2.0f);
    const Mean faded = MeanOf(white, 0, 0, 1280, 720);
    EXPECT_GT(faded.r, 200);
    EXPECT_GT(faded.g, 200);
    EXPECT_GT(faded.b, 200);
}

// A small arena where the hero stands in an empty boss conversation, so that the boss
// starts at once with only `attack` in its order.
std::string ArenaMap(const fs::path& dir, const std::string& attack) {
    constexpr int kWidth = 40, kHeight = 14, kFloor = 11, kTile = 32;
    nlohmann::json data = nlohmann::json::array();
    for (int r = 0; r < kHeight; ++r) {
        for (int c = 0; c < kWidth; ++c) {
            // Row 11 is the surface, the rows below it are filled with tile 10, and 0 leaves the
            // air above empty.
            data.push_back(r == kFloor ? 2 : (r > kFloor ? 10 : 0));
        }
    }
    // Objects are placed in pixels with y counting down, so kFloor * kTile = 352 is the top edge
    // of the floor row, and x = 5 becomes 160.
    auto point = [&](int id, const char* type, int x, nlohmann::json props) {
        return nlohmann::json{
            {"id", id},      {"name", type},   {"type", type},        {"visible", true},
            {"rotation", 0}, {"x", x * kTile}, {"y", kFloor * kTile}, {"width", 0},
            {"height", 0},   {"point", true},  {"properties", props}};
    };
    auto prop = [](const char* name, const char* type, nlohmann::json value) {
        return nlohmann::json{{"name", name}, {"type", type}, {"value", value}};
    };
    // The order travels as JSON text inside a string property, hence the dump() below. With one
    // attack in the list and no delay, nothing else can be picked.
    const nlohmann::json order =
        nlohmann::json::array({{{"delayMin", 0}, {"delayMax", 0}, {"attackRandomList", {attack}}}});
    // The trigger shares the hero's start column, so the conversation begins without any input.
    // Its bossObject property refers to the boss by object id 2, so the two must change together.
    const nlohmann::json objects = {
        point(1, "templates/level/StartPoint", 5, nlohmann::json::array()),
        point(2, "templates/enemies/bosses/Boss1", 13,
              {prop("Boss1AttackOrder.attackOrders", "string", order.dump())}),
        point(3, "templates/level/BossDialogTrigger", 5,
              {prop("DialogUITrigger.bossObject", "object", 2),
               prop("DialogUITrigger.dialogs", "string", "[]"),
               prop("DialogUITrigger.hideBossOnStart", "bool", false),
               prop("DialogUITrigger.setCameraLimitMin", "bool", false),
               prop("DialogUITrigger.setCameraLimitMax", "bool", false)})};
    // In these braces a list made up only of pairs that start with a string becomes a JSON object,
    // and other lists become arrays. The extra pair of braces around a tileset or layer is what
    // makes it an element of an array.
    const nlohmann::json map = {
        {"height", kHeight},
        {"width", kWidth},
        {"infinite", false},
        {"orientation", "orthogonal"},
        {"renderorder", "right-down"},
        {"type", "map"},
        {"tiledversion", "1.10.2"},
        {"version", "1.10"},
        {"tileheight", kTile},
        {"tilewidth", kTile},
        {"nextlayerid", 3},
        {"nextobjectid", 4},
        {"properties",
         {prop("root", "string", "templates/level/LevelMapRoot"),
          prop("CameraLimits.limitLeft", "float", 0),
          prop("CameraLimits.limitRight", "float", kWidth),
          prop("CameraLimits.limitDown", "float", 0),
          prop("CameraLimits.limitUp", "float", kHeight)}},
        {"tilesets",
         {{{"firstgid", 1},
           {"source", std::string(DARTFALL_CONTENT_DIR) + "/generated/art/tiles_forest.tsj"}}}},
        {"layers",
         {{{"id", 1},
           {"name", "Ground"},
           {"type", "tilelayer"},
           {"x", 0},
           {"y", 0},
           {"width", kWidth},
           {"height", kHeight},
           {"opacity", 1},
           {"visible", true},
           {"properties", {prop("collision", "bool", true)}},
           {"data", data}},
          {{"id", 2},
           {"name", "Objects"},
           {"type", "objectgroup"},
           {"x", 0},
           {"y", 0},
           {"opacity", 1},
           {"visible", true},
           {"draworder", "topdown"},
           {"objects", objects}}}}};
    const fs::path file = dir / ("arena-" + attack + ".tmj");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the game opens it.
    std::ofstream(file) << map.dump(1);
    return file.string();
}

// The attack name goes into the map, the picture and the data directory, so two attacks can share
// `dir` without overwriting each other. No input is given: the hero stands where he starts.
Image ArenaShot(const fs::path& dir, const std::string& attack, int frame) {
    const std::string map = ArenaMap(dir, attack);
    const std::string file = (dir / (attack + "-" + std::to_string(frame) + ".png")).string();
    const RunResult r =
        RunGame("--headless --map \"" + map + "\" --frames " + std::to_string(frame + 1) +
                " --screenshot " + file + " --at " + std::to_string(frame) + " --data-dir " +
                (dir / ("data-" + attack)).string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    Image image;
    std::string error;
    EXPECT_TRUE(Image::Load(file, image, error)) << error;
    return image;
}

// One attack and the frame at which to look for it. The name is also used in file names and as the
// test's name.
struct ArenaCase {
    const char* attack;
    int frame;  // the attack is on screen by then
};

class BossAttackShotTest : public ::testing::TestWithParam<ArenaCase> {};

// Each attack puts something on the screen that the same arena without it does not show.
TEST_P(BossAttackShotTest, TheAttackIsDrawn) {
    TempDir dir;
    const Image with = ArenaShot(dir.path(), GetParam().attack, GetParam().frame);
    // "None" goes through the same map builder and is shot at the same frame, so the two runs
    // differ only in the attack named.
    const Image without = ArenaShot(dir.path(), "None", GetParam().frame);
    ASSERT_EQ(with.width(), without.width());
    ASSERT_EQ(with.height(), without.height());
    EXPECT_GT(Colours(with), 64u);
    EXPECT_GT(Difference(with, without), 0.5f);
}

// gtest accepts only letters, digits and underscores in these names and needs them to be unique,
// so an attack listed twice would need another name.
INSTANTIATE_TEST_SUITE_P(
    Arena, BossAttackShotTest,
    ::testing::Values(ArenaCase{"Disappear", 200}, ArenaCase{"ThrowStone", 160},
                      ArenaCase{"SpeedAttack", 200}, ArenaCase{"SuperAttack", 200},
                      ArenaCase{"FallingObjAttack", 160}, ArenaCase{"FlyingAttack", 200},
                      ArenaCase{"FlyingThrow", 200}, ArenaCase{"FlyingSpreadBullet", 330},
                      ArenaCase{"TornadoAttack", 170}, ArenaCase{"Boomerang", 200}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.attack); });

// Won from a store where it is the newest level, the boss level opens the next world.
TEST(BossLevelTest, DefeatingTheBossUnlocksTheNextLevel) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    {
        // The store is closed before the game opens the same directory. With 10 as the highest
        // level, winning level 10 has to raise the value.
        PersistentStore earlier;
        earlier.Open(data);
        earlier.SetInt("LevelHighest", 10);
        earlier.Close();
    }
    // 2400 frames run well past the white fade at 1960, leaving the level time to finish and save.
    const RunResult r = RunGame("--headless --level 10 --frames 2400 --input \"" + kReplay +
                                "\" --data-dir " + data.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    PersistentStore after;
    after.Open(data);
    // The default of 0 makes a lost or unreadable entry fail too, and 10 would mean the win was
    // not recorded.
    EXPECT_EQ(after.GetInt("LevelHighest", 0), 11) << r.output;
}

}  // namespace
}  // namespace df::test
