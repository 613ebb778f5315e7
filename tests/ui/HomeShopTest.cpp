/*
 * Drives the shipped main menu as a player would, by clicking its buttons, and checks the shop,
 * the ads, the settings, the help, the stories and the level map. The fixture wipes the store,
 * places the persistent services, loads the MainMenu scene and opens the shop; tests about other
 * panels close the shop first. Results are read from the saved values, from the text and
 * visibility of the panels, and from the active scene's name. Clicks act at once, while scene
 * changes and delayed effects need engine frames, so the tests step or run the engine before they
 * look at those.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/services/AdNetwork.h"
#include "platform/store/PersistentStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"
#include "sound/SoundManager.h"
#include "ui/MainMenuHomeScene.h"
#include "ui/MainMenu_ChracterChoose.h"
#include "ui/MainMenu_Level.h"
#include "ui/NotEnoughCoins.h"
#include "ui/ResetData.h"
#include "values/GlobalValue.h"

namespace df::test {
namespace {

// Frames in one second of engine time; multiples of it are passed to engine.Run.
constexpr int kShopSecond = 60;

// The shipped home screen, silent, entered as the run enters it, with the ads over the local
// network (videos load in a second and last five), its shop open.
class HomeShopScene : public ::testing::Test {
  protected:
    void SetUp() override {
        PersistentStore::Instance().DeleteAll();
        // The run values and arriveAt are static and outlive a test, so they are put back here
        // along with the store before the scene reads them.
        GlobalValue::ResetRunValues();
        MainMenuHomeScene::arriveAt = MainMenuHomeScene::Arrival::StartMenu;
        engine.AddSystem(std::make_unique<AudioSystem>(true));
        engine.AddSystem(std::make_unique<AdNetwork>());
        network = AdNetwork::Get();
        // What the run places before the home screen: the starting values and the services.
        const GameObject* persistent =
            Resources::LoadTemplate("templates/session/PersistentObjects");
        ASSERT_NE(persistent, nullptr);
        // Loading MainMenu below, and StoryForest in some tests, must not take the services along
        // with the old scene: ads is kept as a raw pointer for the whole test.
        engine.DontDestroyOnLoad(
            engine.Instantiate(*persistent, Vector3::zero(), Quaternion::identity()));
        ads = AdsManager::Instance.get();
        ASSERT_NE(ads, nullptr);
        std::vector<std::string> errors;
        ASSERT_TRUE(engine.scenes().LoadBuildList(errors));
        ASSERT_TRUE(engine.scenes().LoadNow("MainMenu", errors)) << errors.front();
        // A video needs a second to load, so one is ready when the test body starts; the two extra
        // frames are slack.
        engine.Run(kShopSecond + 2);
        ASSERT_TRUE(MainMenuHomeScene::Instance);
        // This pointer belongs to the scene just loaded. After a scene change a test has to fetch
        // MainMenuHomeScene::Instance again.
        home = MainMenuHomeScene::Instance.get();
        home->OpenShop(true);
        engine.Step();
    }
    // GoogleTest runs this even when SetUp stopped at a failed assertion, so the next test does
    // not inherit saved coins or levels.
    void TearDown() override { PersistentStore::Instance().DeleteAll(); }

    // A descendant of the shop by name, inactive ones included.
    GameObject* Find(const std::string& path) {
        // Each part of the path is looked for in the whole subtree of the object found before it,
        // not just among its children, and the first match wins. "Video/Buy" takes the first Video
        // under the shop and then the first Buy at whatever depth below that. A part that is not
        // found gives null.
        GameObject* at = home->Shop.get();
        size_t from = 0;
        while (at && from <= path.size()) {
            const size_t slash = path.find('/', from);
            // For the last part slash is npos, and substr cuts the oversized length down to what
            // is left of the string.
            const std::string name = path.substr(from, slash - from);
            GameObject* next = nullptr;
            at->ForEachInTree([&](GameObject* o) {
                // The walk includes its starting object, which is left out so that the search
                // really moves downwards.
                if (!next && o != at && o->name() == name) {
                    next = o;
                }
            });
            at = next;
            if (slash == std::string::npos) {
                break;
            }
            from = slash + 1;
        }
        return at;
    }
    void Press(const std::string& path) {
        GameObject* o = Find(path);
        // A failed assertion leaves this helper but not the test that called it, which carries on
        // with its next line.
        ASSERT_NE(o, nullptr) << path;
        o->GetComponent<ui::Button>()->Click();
    }
    std::string TextAt(const std::string& path) {
        GameObject* o = Find(path);
        auto* t = o ? o->GetComponent<ui::Text>() : nullptr;
        // The marker keeps a missing object or text component apart from a label that is present
        // but empty.
        return t ? t->text : "(no text)";
    }
    // Looks at the clips playing at this moment, so it has to be asked right after the refusal,
    // before the sound runs out.
    bool RefusalSounds() const {
        const SoundManager* sound = SoundManager::Instance.get();
        for (const auto& p : sound->soundFx->playing()) {
            if (p.clip == sound->soundNotEnoughCoin) {
                return true;
            }
        }
        return false;
    }
    bool NotEnoughShown() const {
        return NotEnoughCoins::Instance && NotEnoughCoins::Instance->Panel->activeSelf();
    }

    Engine engine;
    AdNetwork* network = nullptr;
    AdsManager* ads = nullptr;
    MainMenuHomeScene* home = nullptr;
};

TEST_F(HomeShopScene, TheVideoCardPromisesWhatAWatchedVideoPays) {
    GlobalValue::SetSavedCoins(300);
    engine.Step();
    EXPECT_EQ(TextAt("Video/Reward"), "+" + std::to_string(ads->getRewarded));
    Press("Video/Buy");
    // Seven seconds cover the five of the video and leave time for the reward to be paid.
    engine.Run(7 * kShopSecond);
    EXPECT_EQ(GlobalValue::SavedCoins(), 300 + ads->getRewarded);
}

TEST_F(HomeShopScene, AVideoClosedWithSkipPaysNothing) {
    GlobalValue::SetSavedCoins(300);
    Press("Video/Buy");
    // One second into a five-second video, so it is still showing when Skip is pressed.
    engine.Run(kShopSecond);
    ASSERT_NE(network->screen(), nullptr);
    // The player's way out: the Skip button on the ad's own screen.
    GameObject* skip = nullptr;
    // The ad's screen is a root object of its own and not part of the shop, so Find cannot reach
    // it.
    for (GameObject* root : engine.roots()) {
        if (root->name() != "Rewarded Ad") {
            continue;
        }
        root->ForEachInTree([&](GameObject* o) {
            if (!skip && o->name() == "Close" && o->GetComponent<ui::Button>()) {
                skip = o;
            }
        });
    }
    ASSERT_NE(skip, nullptr);
    skip->GetComponent<ui::Button>()->Click();
    // Runs past the point where the full video would have ended, so a late payment would still be
    // noticed.
    engine.Run(7 * kShopSecond);
    EXPECT_FALSE(network->IsShowing());
    EXPECT_EQ(GlobalValue::SavedCoins(), 300);
}

TEST_F(HomeShopScene, FreeShowsNoVideoWhileTheWaitLabelCountsDown) {
    Press("Video/Buy");
    engine.Run(7 * kShopSecond);  // watched; a new one has loaded
    // A loaded video is asserted first, so the refused second press can be put down to the wait
    // and not to an empty network.
    ASSERT_TRUE(ads->isRewardedAdReady());
    ASSERT_GT(ads->TimeWaitingNextWatch(), 0);
    EXPECT_NE(TextAt("Video/Wait"), "");
    Press("Video/Buy");
    engine.Run(kShopSecond);
    EXPECT_FALSE(network->IsShowing());
}

// The stock and coins before one press on the dart card's Buy, what they must be afterwards, and
// whether the refusal panel must appear.
struct DartStockCase {
    const char* name;
    int darts;
    int coins;
    int dartsAfter;
    int coinsAfter;
    bool refused;
};

class DartStockTest : public HomeShopScene, public ::testing::WithParamInterface<DartStockCase> {};

TEST_P(DartStockTest, ADartIsSoldOnlyIntoRoomInThePouch) {
    const DartStockCase& c = GetParam();
    GlobalValue::SetBullets(c.darts);
    GlobalValue::SetSavedCoins(c.coins);
    Press("Darts/Buy");
    EXPECT_EQ(GlobalValue::Bullets(), c.dartsAfter);
    EXPECT_EQ(GlobalValue::SavedCoins(), c.coinsAfter);
    EXPECT_EQ(NotEnoughShown(), c.refused);
    // Compares the count asked for, not the one stored, so the case with 9 darts is included. A
    // full pouch has its own message, distinct from the one for missing coins.
    if (c.darts >= GlobalValue::normalBulletLimited) {
        EXPECT_TRUE(RefusalSounds());
        EXPECT_EQ(NotEnoughCoins::Instance->message->text,
                  NotEnoughCoins::Instance->stockFullMessage);
    }
}

// A dart costs 10 coins: with room, 2 darts and 100 coins become 3 and 90. The pouch holds 6, so a
// count of 9 reads back as 6 and the purchase is refused with the coins untouched. Five coins are
// too few even with room to spare.
INSTANTIATE_TEST_SUITE_P(Stock, DartStockTest,
                         ::testing::Values(DartStockCase{"room", 2, 100, 3, 90, false},
                                           DartStockCase{"full", 6, 100, 6, 100, true},
                                           DartStockCase{"storedAboveTheLimit", 9, 100, 6, 100,
                                                         true},
                                           DartStockCase{"tooFewCoins", 2, 5, 2, 5, true}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(HomeShopScene, ALockedHeroOneCannotAffordSaysSo) {
    MainMenu_ChracterChoose* locked = nullptr;
    for (auto* card : engine.FindObjectsOfType<MainMenu_ChracterChoose>()) {
        // A price above zero is needed for the next step, which sets the balance to one coin less
        // than the price.
        if (!card->isUnlock && card->price > 0) {
            locked = card;
        }
    }
    ASSERT_NE(locked, nullptr);
    GlobalValue::SetSavedCoins(locked->price - 1);
    locked->Pick();
    EXPECT_FALSE(locked->isUnlock);
    EXPECT_EQ(GlobalValue::SavedCoins(), locked->price - 1);
    EXPECT_TRUE(NotEnoughShown());
    EXPECT_EQ(NotEnoughCoins::Instance->message->text, NotEnoughCoins::Instance->notEnoughMessage);
    EXPECT_TRUE(RefusalSounds());
}

// The settings panel's Reset asks first; only its Yes wipes the store and starts the home
// screen over, which seeds the first-run values again.
TEST_F(HomeShopScene, ResetInTheSettingsAsksFirstAndThenStartsOver) {
    home->OpenShop(false);
    home->OpenSettings(true);
    engine.Step();
    // Values that a fresh store would not hold: the surviving 4321 proves that No changes nothing,
    // and the level falling from 7 to 1 proves that Yes wipes.
    GlobalValue::SetSavedCoins(4321);
    GlobalValue::SetLevelHighest(7);
    auto* reset = home->Settings->GetComponent<ResetData>();
    ASSERT_NE(reset, nullptr);
    GameObject* confirm = reset->confirmPanel.get();
    ASSERT_NE(confirm, nullptr);
    EXPECT_FALSE(confirm->activeSelf());
    // Clicks the first button of that name below the given object. The assertion inside ends the
    // lambda alone, not the test.
    auto press = [&](GameObject* from, const std::string& name) {
        GameObject* found = nullptr;
        from->ForEachInTree([&](GameObject* o) {
            if (!found && o->name() == name && o->GetComponent<ui::Button>()) {
                found = o;
            }
        });
        ASSERT_NE(found, nullptr) << name;
        found->GetComponent<ui::Button>()->Click();
    };
    press(home->Settings.get(), "Reset");
    EXPECT_TRUE(confirm->activeSelf());
    press(confirm, "No");
    EXPECT_FALSE(confirm->activeSelf());
    EXPECT_EQ(GlobalValue::SavedCoins(), 4321);
    press(home->Settings.get(), "Reset");
    press(confirm, "Yes");
    // Read before the engine steps: the store is already empty, but the new home screen has not
    // yet seeded it, so the default-value flag is still false.
    EXPECT_EQ(GlobalValue::LevelHighest(), 1);
    EXPECT_FALSE(GlobalValue::isSetDefaultValue());
    // MainMenu is the active scene both before and after the reload, so its name cannot tell when
    // the change is done; a fixed number of frames is run instead.
    for (int i = 0; i < 10; ++i) {
        engine.Step();
    }
    // The home screen started again: its first-run seeding ran once more.
    ASSERT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
    EXPECT_TRUE(GlobalValue::isSetDefaultValue());
}

// The first Play of an installation shows the forest story; when it ends (here: skipped),
// the player is taken on to the world chooser, not back to the start menu.
TEST_F(HomeShopScene, AfterTheForestStoryPlayGoesOnToTheWorldChooser) {
    home->OpenShop(false);
    // Without this key Play takes the player to the story first; the level map test below sets it
    // to kDone instead.
    PersistentStore::Instance().DeleteKey(MainMenuHomeScene::kForestIntroKey);
    GameObject* play = nullptr;
    home->StartMenu->ForEachInTree([&](GameObject* o) {
        if (!play && o->name() == "Play") {
            play = o;
        }
    });
    ASSERT_NE(play, nullptr);
    play->GetComponent<ui::Button>()->Click();
    // Stops on the frame the scene becomes active; the limit of ten keeps a failed load from
    // looping forever.
    for (int i = 0; i < 10 && SceneManager::GetActiveScene().name != "StoryForest"; ++i) {
        engine.Step();
    }
    ASSERT_EQ(SceneManager::GetActiveScene().name, "StoryForest");
    engine.Run(kShopSecond);
    // The home screen went away with its scene, so the search goes through the engine's roots and
    // no longer through home.
    GameObject* skip = nullptr;
    for (GameObject* root : engine.roots()) {
        root->ForEachInTree([&](GameObject* o) {
            if (!skip && o->name() == "Skip" && o->GetComponent<ui::Button>()) {
                skip = o;
            }
        });
    }
    ASSERT_NE(skip, nullptr);
    skip->GetComponent<ui::Button>()->Click();
    for (int i = 0; i < 10 && SceneManager::GetActiveScene().name != "MainMenu"; ++i) {
        engine.Step();
    }
    ASSERT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
    engine.Step();
    // A new home screen exists now; the pointer taken in SetUp refers to the previous one.
    ASSERT_TRUE(MainMenuHomeScene::Instance);
    EXPECT_TRUE(MainMenuHomeScene::Instance->WorldsChoose->activeSelf());
    EXPECT_FALSE(MainMenuHomeScene::Instance->StartMenu->activeSelf());
    EXPECT_FALSE(MainMenuHomeScene::Instance->LevelMap->activeSelf());
}

// The help button of the start menu: a tap leaves a dart stuck where it landed, and a moment
// later the help panel opens; its close button shuts it again.
TEST_F(HomeShopScene, TheHelpButtonShowsADartHitThenOpensTheHelp) {
    home->OpenShop(false);
    GameObject* help = nullptr;
    GameObject* panel = nullptr;
    home->gameObject()->ForEachInTree([&](GameObject* o) {
        if (!help && o->name() == "Help" && o->GetComponent<ui::Button>()) {
            help = o;
        }
        if (!panel && o->name() == "HelpPanel") {
            panel = o;
        }
    });
    ASSERT_NE(help, nullptr);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(help->activeInHierarchy());
    EXPECT_FALSE(panel->activeSelf());
    // The dart hit is added as a child of the button, so the child count shows it arriving and
    // leaving.
    const int before = help->transform().childCount();
    help->GetComponent<ui::Button>()->Click();
    engine.Step();
    EXPECT_EQ(help->transform().childCount(), before + 1) << "no dart hit shown";
    EXPECT_FALSE(panel->activeSelf()) << "the help opened before the dart was seen";
    // Half a second is enough for both effects: the panel opens and the dart is removed.
    engine.Run(kShopSecond / 2);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(help->transform().childCount(), before) << "the dart hit stayed";
    GameObject* close = nullptr;
    panel->ForEachInTree([&](GameObject* o) {
        if (!close && o->name() == "Close") {
            close = o;
        }
    });
    ASSERT_NE(close, nullptr);
    close->GetComponent<ui::Button>()->Click();
    // Checked without a step, because closing happens within the click itself.
    EXPECT_FALSE(panel->activeSelf());
}

// The help panel's story button opens the forest story as a free scene, not as a level.
TEST_F(HomeShopScene, TheHelpStoryButtonOpensTheForestStory) {
    home->OpenShop(false);
    // A level number left over from play, so the -1 read after the click must have been set by the
    // story button.
    GlobalValue::levelPlaying = 3;
    GameObject* help = nullptr;
    GameObject* story = nullptr;
    home->gameObject()->ForEachInTree([&](GameObject* o) {
        if (!help && o->name() == "Help" && o->GetComponent<ui::Button>()) {
            help = o;
        }
        if (!story && o->name() == "Story" && o->GetComponent<ui::Button>()) {
            story = o;
        }
    });
    ASSERT_NE(help, nullptr);
    ASSERT_NE(story, nullptr);
    help->GetComponent<ui::Button>()->Click();
    // The story button sits in the help panel, which opens a moment after the tap; until then it
    // is not active in the hierarchy.
    engine.Run(kShopSecond / 2);
    ASSERT_TRUE(story->activeInHierarchy());
    story->GetComponent<ui::Button>()->Click();
    EXPECT_EQ(GlobalValue::levelPlaying, -1);
    for (int i = 0; i < 10 && SceneManager::GetActiveScene().name != "StoryForest"; ++i) {
        engine.Step();
    }
    EXPECT_EQ(SceneManager::GetActiveScene().name, "StoryForest");
}

// The level map as the player opens it: every page names its world, and the newest level's
// highlight covers that level's button.
TEST_F(HomeShopScene, TheLevelMapNamesEachWorldAndHighlightsTheNewestLevelOnItsButton) {
    // Makes level 2 the newest one, whose button is looked up further down.
    GlobalValue::SetLevelHighest(2);
    // Marks the forest story as already seen.
    PersistentStore::Instance().SetString(MainMenuHomeScene::kForestIntroKey,
                                          MainMenuHomeScene::kDone);
    home->OpenShop(false);
    home->OpenWorldChoose();
    home->LevelMap->SetActive(true);
    engine.Step();
    const char* worlds[] = {"Forest", "Desert", "Lava"};
    for (int page = 0; page < 3; ++page) {
        GameObject* pageObject = nullptr;
        home->LevelMap->ForEachInTree([&](GameObject* o) {
            if (o->name() == "World " + std::to_string(page + 1)) {
                pageObject = o;
            }
        });
        ASSERT_NE(pageObject, nullptr) << page;
        std::vector<std::string> texts;
        pageObject->ForEachInTree([&](GameObject* o) {
            // Hidden texts are skipped, so a page passes on a title the player can actually see.
            // The pages are checked one after another without turning them, so their titles must
            // be active at the same time.
            if (auto* t = o->GetComponent<ui::Text>(); t && o->activeInHierarchy()) {
                texts.push_back(t->text);
            }
        });
        EXPECT_NE(std::find(texts.begin(), texts.end(), std::string(worlds[page]) + " world"),
                  texts.end())
            << worlds[page];
    }
    MainMenu_Level* newest = nullptr;
    for (auto* level : engine.FindObjectsOfType<MainMenu_Level>()) {
        if (level->levelNumber == 2) {
            newest = level;
        }
    }
    ASSERT_NE(newest, nullptr);
    ASSERT_TRUE(newest->imgOpen);
    ASSERT_TRUE(newest->imgOpen->activeInHierarchy());
    // The two rectangles may differ by one unit in position and size, which leaves room for
    // rounding in the layout.
    const Rect button = newest->GetComponent<ui::RectTransform>()->rect();
    const Rect glow = newest->imgOpen->GetComponent<ui::RectTransform>()->rect();
    EXPECT_NEAR(glow.x, button.x, 1);
    EXPECT_NEAR(glow.y, button.y, 1);
    EXPECT_NEAR(glow.width, button.width, 1);
    EXPECT_NEAR(glow.height, button.height, 1);
    // A flat square would light the button's transparent margin too: the glow is drawn in
    // the button's own shape.
    const auto* buttonImage = newest->GetComponent<ui::Image>();
    const auto* glowImage = newest->imgOpen->GetComponent<ui::Image>();
    ASSERT_NE(buttonImage, nullptr);
    ASSERT_NE(glowImage, nullptr);
    EXPECT_EQ(glowImage->sprite.path, buttonImage->sprite.path);
}

TEST_F(HomeShopScene, UnlockAllOpensEveryWorldAndLevel) {
    ResetData* reset = home->Settings->GetComponent<ResetData>();
    ASSERT_NE(reset, nullptr);
    reset->UnlockAll();
    // The second argument is the value for a missing key, so a store that UnlockAll had not
    // written would read as 1.
    EXPECT_EQ(PersistentStore::Instance().GetInt(GlobalValue::WorldReached, 1),
              GlobalValue::kUnlimited);
    EXPECT_EQ(GlobalValue::LevelHighest(), 9999);
}

}  // namespace
}  // namespace df::test
