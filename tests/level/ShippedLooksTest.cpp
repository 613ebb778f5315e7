/*
 * Checks the art of the shipped content in two ways: it reads the level maps as JSON and compares
 * tileset file names, and it renders templates and scenes headlessly, saves one frame as an image
 * and measures the colours in chosen rectangles. A rendering test places or loads its objects,
 * steps the engine, takes a shot and passes a pixel rectangle to the tally, whose shares and
 * averages are held against thresholds instead of a reference picture. The persistent store is
 * shared state, so the fixture empties it before and after each of its tests.
 */
#include <gtest/gtest.h>

#include "TempDir.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/PersistentStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "ui/MainMenuHomeScene.h"
#include "ui/rewards/CoinRewardManager.h"
#include "ui/rewards/StageRewardManager.h"
#include "values/GlobalValue.h"

namespace df::test {
namespace {

namespace fs = std::filesystem;

constexpr int kLevelsPerWorld = 10;
// Indexed by world from 0, so the order follows the level numbers: 1 to 10 use the first entry, 11
// to 20 the second and 21 to 30 the third.
const char* const kWorldTilesets[] = {"tiles_forest.tsj", "tiles_desert.tsj", "tiles_lava.tsj"};

// Every shipped level draws its ground with its own world's tiles.
TEST(ShippedLooksTest, EachLevelUsesTheTilesetOfItsWorld) {
    const fs::path folder = fs::path(DARTFALL_CONTENT_DIR) / "LevelMap" / "Final Level";
    const std::string stem = "Level Map ";
    int maps = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().stem().string();
        // rfind with position 0 can match only at the start of the name, which makes it a prefix
        // test. Other files in the folder are passed over, not reported.
        if (e.path().extension() != ".tmj" || name.rfind(stem, 0) != 0) {
            continue;
        }
        const int level = std::stoi(name.substr(stem.size()));
        // Level 10 gives 9 / 10 = 0 and level 11 gives 10 / 10 = 1. Without the subtraction, level
        // 10 would fall into the next world.
        const int world = (level - 1) / kLevelsPerWorld;
        // Level 31 would give world 3, one past the table's end, so the test stops here before the
        // index is used.
        ASSERT_LT(world, 3) << name;
        std::ifstream in(e.path());
        const nlohmann::json map = nlohmann::json::parse(in);
        for (const auto& tileset : map["tilesets"]) {
            // The source is cut down to its file name, so a map may reach its tileset through any
            // relative folder.
            EXPECT_EQ(fs::path(tileset["source"].get<std::string>()).filename().string(),
                      kWorldTilesets[world])
                << name;
        }
        ++maps;
    }
    // With no matching file the loop checks nothing, and this keeps such a run from passing.
    EXPECT_GT(maps, 0);
}

// Holds sums of the channels while the pixels are read and their averages on the 0 to 255 scale
// afterwards, while red and white stay plain counts to be turned into fractions by Share.
struct LookTally {
    int pixels = 0;
    int red = 0;    // a strong red
    int white = 0;  // near white
    double r = 0, g = 0, b = 0;

    double Share(int n) const { return pixels ? static_cast<double>(n) / pixels : 0; }
};

// The rectangle is half open: x0 = 460 with w = 72 reads columns 460 to 531. Both w and h must be
// above zero, because the averages divide by the pixel count.
LookTally TallyLook(const Image& img, int x0, int y0, int w, int h) {
    LookTally t;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            const Image::Pixel p = img.At(x, y);
            ++t.pixels;
            t.r += p.r;
            t.g += p.g;
            t.b += p.b;
            // Each comparison yields 0 or 1, so adding it counts the matches. A pixel of (200, 40,
            // 40) counts as red, while (200, 120, 40) does not, because of its green.
            t.red += p.r > 150 && p.g < 90 && p.b < 90;
            t.white += p.r > 220 && p.g > 220 && p.b > 200;
        }
    }
    t.r /= t.pixels;
    t.g /= t.pixels;
    t.b /= t.pixels;
    return t;
}

// A headless engine that draws and takes a screenshot of its next frame.
class LookShotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PersistentStore::Instance().DeleteAll();
        GlobalValue::ResetRunValues();
        RenderSystem::Options options;
        options.headless = true;
        auto render = std::make_unique<RenderSystem>(options);
        // The engine takes ownership in the next statement, so the plain pointer has to be taken
        // before the move. It stays usable for as long as the engine keeps the system.
        render_ = render.get();
        engine.AddSystem(std::move(render));
        engine.AddSystem(std::make_unique<InputSystem>(InputSettings{}));
        engine.AddSystem(std::make_unique<ui::UISystem>());
    }
    void TearDown() override { PersistentStore::Instance().DeleteAll(); }

    // Taking a shot advances the game by one frame: the request names the coming frame, and the
    // single step then draws and saves it.
    Image Shot() {
        const std::string path = (dir / "shot.png").string();
        render_->RequestScreenshot(path, engine.frameCount() + 1);
        engine.Step();
        Image img;
        std::string error;
        EXPECT_TRUE(Image::Load(path, img, error)) << error;
        return img;
    }
    GameObject* Place(const std::string& path, Vector3 at) {
        const GameObject* t = Resources::LoadTemplate(path);
        // A missing template records a failure without ending the test, so the return below still
        // has to handle null.
        EXPECT_NE(t, nullptr) << path;
        return t ? engine.Instantiate(*t, at, Quaternion::identity()) : nullptr;
    }

    // Declared before the engine and therefore destroyed after it, so the folder object outlives
    // the renderer that writes into it.
    TempDir dir{"dartfall-looks"};
    Engine engine;
    RenderSystem* render_ = nullptr;
};

// Canvas pixels per world unit with a camera of size 5 on the 720-pixel-high canvas.
constexpr int kLookPixelsPerUnit = 72;

// The practice target reads as a target (red and white rings), not as a bonus block.
TEST_F(LookShotTest, TheDartTargetHasItsOwnLookBesideABonusBlock) {
    GameObject* cam = GameObject::Create("Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->backgroundColor = Color::black();
    Place("templates/level/Target", {-2, 0, 0});
    Place("templates/items/BonusBlock", {2, 0, 0});
    engine.Step();
    const Image shot = Shot();
    // Both stand on y = 0 and are one unit wide and high.
    const int top = 360 - kLookPixelsPerUnit;
    // The canvas centre is (640, 360) and pixel rows grow downward. The target at x = -2 covers
    // columns 640 - 144 - 36 = 460 to 531, and the unit above y = 0 covers rows 288 to 359.
    const LookTally target = TallyLook(shot, 640 - 2 * kLookPixelsPerUnit - kLookPixelsPerUnit / 2,
                                       top, kLookPixelsPerUnit, kLookPixelsPerUnit);
    const LookTally block = TallyLook(shot, 640 + 2 * kLookPixelsPerUnit - kLookPixelsPerUnit / 2,
                                      top, kLookPixelsPerUnit, kLookPixelsPerUnit);
    EXPECT_GT(target.Share(target.red), 0.15) << "no red rings on the target";
    EXPECT_GT(target.Share(target.white), 0.05) << "no white rings on the target";
    EXPECT_LT(block.Share(block.red), 0.02);
    // The three channel differences are summed, so averages of (180, 100, 90) and (170, 120, 75)
    // differ by 45 and would just pass.
    EXPECT_GT(
        std::abs(target.r - block.r) + std::abs(target.g - block.g) + std::abs(target.b - block.b),
        40)
        << "the target and the bonus block look alike";
}

struct WorldCardCase {
    const char* card;
    // Which channel leads on the card's picture.
    enum class Leads { Green, Warm, Red } leads;
};
// LookShotTest is not itself parameterised, so the parameter interface is mixed in beside it.
class WorldCardLookTest : public LookShotTest,
                          public ::testing::WithParamInterface<WorldCardCase> {};

// The world chooser, as shipped, shows each world on its card: green woods for the Forest,
// warm sand for the Desert, red for Lava (the Forest card once showed snowy peaks).
TEST_P(WorldCardLookTest, EachCardShowsItsWorld) {
    // Both values go in after SetUp has emptied the store and before the menu is loaded.
    PersistentStore::Instance().SetString("ForestIntro", "ISDONE");
    PersistentStore::Instance().SetInt(GlobalValue::WorldReached, 3);
    std::vector<std::string> errors;
    ASSERT_TRUE(engine.scenes().LoadNow("MainMenu", errors)) << errors.front();
    engine.Step();
    ASSERT_TRUE(MainMenuHomeScene::Instance);
    // A fresh install opens the reward panels over everything; the player closes them first.
    ASSERT_TRUE(CoinRewardManager::instance && StageRewardManager::instance);
    CoinRewardManager::instance->CloseRewardUI();
    StageRewardManager::instance->CloseRewardUI();
    MainMenuHomeScene::Instance->OpenWorldChoose();
    engine.Run(2);
    GameObject* picture = nullptr;
    MainMenuHomeScene::Instance->gameObject()->ForEachInTree([&](GameObject* o) {
        const Transform* parent = o->transform().parent();
        // Several cards can hold a child called Picture, so the parent's name decides. The first
        // match is kept.
        if (!picture && o->name() == "Picture" && parent &&
            parent->gameObject()->name() == GetParam().card) {
            picture = o;
        }
    });
    ASSERT_NE(picture, nullptr) << GetParam().card;
    ASSERT_TRUE(picture->activeInHierarchy());
    const Image shot = Shot();
    // The rectangle is used directly as screenshot pixels. Moving in by 4 on each side, hence 8
    // off the width and height, keeps edge pixels out of the average.
    const Rect r = picture->GetComponent<ui::RectTransform>()->rect();
    const LookTally t = TallyLook(shot, static_cast<int>(r.x) + 4, static_cast<int>(r.y) + 4,
                                  static_cast<int>(r.width) - 8, static_cast<int>(r.height) - 8);
    switch (GetParam().leads) {
        case WorldCardCase::Leads::Green:
            EXPECT_GT(t.g, t.r) << GetParam().card;
            EXPECT_GT(t.g, t.b) << GetParam().card;
            break;
        case WorldCardCase::Leads::Warm:
            // Sand averaging (200, 170, 120) passes: red leads blue by 80, and green is above blue
            // too.
            EXPECT_GT(t.r, t.b + 20) << GetParam().card;
            EXPECT_GT(t.g, t.b) << GetParam().card;
            break;
        case WorldCardCase::Leads::Red:
            EXPECT_GT(t.r, t.g + 20) << GetParam().card;
            EXPECT_GT(t.r, t.b) << GetParam().card;
            break;
    }
}
INSTANTIATE_TEST_SUITE_P(Worlds, WorldCardLookTest,
                         ::testing::Values(WorldCardCase{"Forest", WorldCardCase::Leads::Green},
                                           WorldCardCase{"Desert", WorldCardCase::Leads::Warm},
                                           WorldCardCase{"Lava", WorldCardCase::Leads::Red}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.card); });

}  // namespace
}  // namespace df::test
