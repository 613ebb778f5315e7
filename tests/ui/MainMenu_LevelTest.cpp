/*
 * Checks how saved progress turns into what the menu shows and allows: level buttons, map pages,
 * world buttons and the home screen's switches and panels. Progress is written to GlobalValue or
 * the store first, then the objects are built and stepped once so they read it, and only then are
 * they pressed or inspected. Presses are direct method calls, which also reach code behind a
 * disabled button. Scene changes are mostly checked as a pending request; one test steps on until
 * the new scene is active.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/store/PersistentStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/MainMenuHomeScene.h"
#include "ui/MainMenu_Level.h"
#include "ui/MainMenu_World.h"
#include "ui/MapControllerUI.h"
#include "values/GlobalValue.h"

namespace df::test {
namespace {

// The loading test waits for this scene to become active under the name MenuTarget, so the
// fixture's scene name and that check must stay in step.
const std::string kTargetScene =
    std::string(DARTFALL_TEST_FIXTURES) + "/ui/fixtures/MenuTarget.json";

// Progress and run values are global, so they are cleared before each test, and the store again
// afterwards, to keep one test's levels or story flags out of the next.
class MainMenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PersistentStore::Instance().DeleteAll();
        GlobalValue::ResetRunValues();
    }
    void TearDown() override { PersistentStore::Instance().DeleteAll(); }

    static GameObject* Child(GameObject* parent, const std::string& name) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetParent(&parent->transform(), false);
        return o;
    }
    // A level button with every part it shows or hides.
    MainMenu_Level* AddLevel(int number) {
        GameObject* b = GameObject::Create("Level " + std::to_string(number));
        // The button sits on the same object as the level component, which switches it between
        // pressable and not. The part references are filled after AddComponent, so a caller has to
        // step the engine before reading any look.
        b->AddComponent<ui::Button>();
        auto* level = b->AddComponent<MainMenu_Level>();
        level->levelNumber = number;
        level->imgLock = Child(b, "Lock");
        level->imgOpen = Child(b, "Open");
        level->imgPass = Child(b, "Pass");
        level->rotateFX = Child(b, "FX");
        level->TextLevel = Child(b, "Text")->AddComponent<ui::Text>();
        level->StarGroup = Child(b, "Stars");
        level->Star1 = Child(b, "Star1");
        level->Star2 = Child(b, "Star2");
        level->Star3 = Child(b, "Star3");
        level->comingSoon = Child(b, "Soon");
        return level;
    }
    // An unset reference counts as not shown, so a false result does not prove that the part
    // exists. Only the object's own flag is read.
    static bool Shown(const Ref<GameObject>& o) { return o && o->activeSelf(); }

    Engine engine;
};

// One row gives the progress, the level looked at and the expected state of each part. The name
// ends up in the test name.
struct LevelLook {
    const char* name;
    int levelHighest;
    int level;
    bool pressable, lock, open, pass, fx, text, comingSoon;
};

class LevelButtonTest : public MainMenuTest, public ::testing::WithParamInterface<LevelLook> {};

// No map ships for level 31 (the worlds fill in their levels one by one): it is reached but
// cannot be played.
TEST_P(LevelButtonTest, ShowsWhatTheProgressAllows) {
    const LevelLook& c = GetParam();
    // Must precede the step below, in which the button works out its look from this value.
    GlobalValue::SetLevelHighest(c.levelHighest);
    MainMenu_Level* level = AddLevel(c.level);
    engine.Step();
    EXPECT_EQ(level->GetComponent<ui::Button>()->IsInteractable(), c.pressable);
    EXPECT_EQ(Shown(level->imgLock), c.lock);
    EXPECT_EQ(Shown(level->imgOpen), c.open);
    EXPECT_EQ(Shown(level->imgPass), c.pass);
    EXPECT_EQ(Shown(level->rotateFX), c.fx);
    EXPECT_EQ(level->TextLevel->gameObject()->activeSelf(), c.text);
    EXPECT_EQ(Shown(level->comingSoon), c.comingSoon);
    // The number matters only while the label is visible; a hidden label's text is left open.
    if (c.text) {
        EXPECT_EQ(level->TextLevel->text, std::to_string(c.level));
    }
    EXPECT_FALSE(Shown(level->StarGroup));  // no scroll found anywhere
}

// With level 2 as the highest, level 1 shows as passed and level 2 as open with the effect
// running. With 1 as the highest, level 2 is locked and its number hidden. Level 31 lies below 40
// yet gets the lock, and differs from an ordinary locked level by the coming soon sign.
INSTANTIATE_TEST_SUITE_P(
    Progress, LevelButtonTest,
    ::testing::Values(LevelLook{"Passed", 2, 1, true, false, false, true, false, true, false},
                      LevelLook{"Newest", 2, 2, true, false, true, false, true, true, false},
                      LevelLook{"Locked", 1, 2, false, true, false, false, false, false, false},
                      LevelLook{"NoMapYet", 40, 31, false, true, false, false, false, false, true}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(MainMenuTest, TheStarsShowTheScrollsFoundInThatLevel) {
    GlobalValue::SetLevelHighest(2);
    // Storing just the second scroll tells identity from count: a button that lit as many stars as
    // there are scrolls would light Star1 here. One scroll is enough to show the group.
    PersistentStore::Instance().SetInt(GlobalValue::ScrollKey(2, 2), 1);
    MainMenu_Level* level = AddLevel(2);
    engine.Step();
    EXPECT_TRUE(level->GetComponent<ui::Button>()->IsInteractable());
    EXPECT_TRUE(Shown(level->imgOpen));
    EXPECT_TRUE(Shown(level->rotateFX));
    EXPECT_FALSE(Shown(level->imgPass));
    EXPECT_FALSE(Shown(level->Star1));
    EXPECT_TRUE(Shown(level->Star2));
    EXPECT_FALSE(Shown(level->Star3));
    EXPECT_TRUE(Shown(level->StarGroup));
}

TEST_F(MainMenuTest, OpeningALevelStoresItAndLoadsTheLevelScene) {
    MainMenu_Level* level = AddLevel(1);
    engine.Step();
    // Created after the step, so the counts below cover what LoadScene logs and not the setup.
    LogCapture log;
    level->LoadScene();
    EXPECT_EQ(GlobalValue::levelPlaying, 1);
    // LoadScene only requests the switch. The engine is not stepped again, so the level scene is
    // never loaded in this test.
    EXPECT_TRUE(engine.scenes().hasPendingSwitch());
    // Entering a level is routine: an info line, never an error.
    EXPECT_EQ(log.Count(Log::Level::Info, "LevelEntered :1"), 1);
    EXPECT_EQ(log.Count(Log::Level::Error), 0);
}

TEST_F(MainMenuTest, ALevelWithoutAMapCannotBeEnteredByName) {
    GlobalValue::SetLevelHighest(40);
    MainMenu_Level* level = AddLevel(31);
    engine.Step();
    // Called directly although the button cannot be pressed, so LoadScene itself has to refuse.
    // The -1 below is the value left by ResetRunValues, meaning no level was recorded.
    level->LoadScene();
    EXPECT_EQ(GlobalValue::levelPlaying, -1);
    EXPECT_FALSE(engine.scenes().hasPendingSwitch());
}

TEST_F(MainMenuTest, AButtonSetToASceneOpensItThroughTheLoadingPanel) {
    auto* home = GameObject::Create("Home")->AddComponent<MainMenuHomeScene>();
    home->LoadingScreen = GameObject::Create("Loading");
    MainMenu_Level* level = AddLevel(1);
    // The manual name replaces the usual level scene as the destination, but the level number is
    // still recorded, as the last check shows.
    level->loadSceneManual = true;
    level->loadSceneManualName = kTargetScene;
    engine.Step();
    level->LoadScene();
    // Checked before stepping on, while the menu scene that owns the panel is still the active
    // one.
    EXPECT_TRUE(home->LoadingScreen->activeSelf());
    // The load may take several frames, so step until the scene arrives, but give up after five so
    // a failed load ends in a failed check and not an endless loop.
    for (int i = 0; i < 5 && SceneManager::GetActiveScene().name != "MenuTarget"; ++i) {
        engine.Step();
    }
    EXPECT_EQ(SceneManager::GetActiveScene().name, "MenuTarget");
    EXPECT_EQ(GlobalValue::levelPlaying, 1);
}

// The page counts from 1 here, whereas currentPos in the map counts from 0.
struct PageCase {
    int levelHighest;
    int page;
};

class MapPageTest : public ::testing::TestWithParam<PageCase> {};

// The arguments 10 and 3 are the levels per page and the number of pages.
TEST_P(MapPageTest, TheMapOpensOnThePageOfTheNewestLevel) {
    EXPECT_EQ(MapControllerUI::PageOfLevel(GetParam().levelHighest, 10, 3), GetParam().page);
}

// The rows fit highest / 10 + 1 held between 1 and 3: 1 gives 1, 10 and 11 give 2, and 30 would
// give 4 but is held at 3. Values far outside, 1001 and -25, land on the last and first page.
INSTANTIATE_TEST_SUITE_P(Levels, MapPageTest,
                         ::testing::Values(PageCase{1, 1}, PageCase{10, 2}, PageCase{11, 2},
                                           PageCase{30, 3}, PageCase{31, 3}, PageCase{1001, 3},
                                           PageCase{-25, 1}));

class MapTest : public MainMenuTest {
  protected:
    // Builds a map of three pages, one dot each. Progress is stored before the object is
    // activated, because the map chooses its opening page from it.
    MapControllerUI* AddMap(int levelHighest) {
        GlobalValue::SetLevelHighest(levelHighest);
        GameObject* o = GameObject::Create("Map");
        o->SetActive(false);  // opened once its parts are in place
        auto* map = o->AddComponent<MapControllerUI>();
        map->BlockLevel = Child(o, "Pages")->AddComponent<ui::RectTransform>();
        for (int i = 0; i < 3; ++i) {
            GameObject* dot = Child(o, "Dot");
            dot->AddComponent<ui::RectTransform>();
            map->Dots.emplace_back(dot->AddComponent<ui::Image>());
        }
        map->btnNext = Child(o, "Next")->AddComponent<ui::Button>();
        map->btnPre = Child(o, "Pre")->AddComponent<ui::Button>();
        o->SetActive(true);
        engine.Step();
        return map;
    }
    // The width tells which dot is marked: 38 for the current page, 28 for another.
    static float Size(const MapControllerUI* map, int dot) {
        return map->Dots[static_cast<size_t>(dot)]->GetComponent<ui::RectTransform>()->sizeDelta.x;
    }
};

TEST_F(MapTest, NextTurnsOnePageAfterTheFadeAndStopsAtTheLastPage) {
    // Level 12 belongs to page 2, which is position 1. The strip moves left by 720 a page, so it
    // starts at -720 and the next page lies at -1440.
    MapControllerUI* map = AddMap(12);
    EXPECT_EQ(map->currentPos, 1);
    EXPECT_EQ(map->BlockLevel->anchoredPosition.x, -720);
    EXPECT_EQ(Size(map, 1), 38);
    EXPECT_EQ(Size(map, 0), 28);
    map->Next();
    // The press locks further presses at once, before the page has moved.
    EXPECT_FALSE(map->allowPressButton);
    map->Next();  // ignored while the page turns
    // Runs long enough for the fade to finish, after which the new position, the dots and the
    // button lock can be read.
    engine.Run(8);
    EXPECT_EQ(map->currentPos, 2);
    EXPECT_EQ(map->BlockLevel->anchoredPosition.x, -1440);
    EXPECT_TRUE(map->allowPressButton);
    EXPECT_FALSE(map->btnNext->IsInteractable());
    EXPECT_TRUE(map->btnPre->IsInteractable());
    EXPECT_EQ(map->Dots[2]->color, Color::yellow());
    // Already at the last position, so neither the page nor the strip may move, even though the
    // method is called past the disabled button.
    map->Next();
    engine.Run(8);
    EXPECT_EQ(map->currentPos, 2);
    EXPECT_EQ(map->BlockLevel->anchoredPosition.x, -1440);
}

TEST_F(MapTest, PreOnTheFirstPageDoesNotMove) {
    MapControllerUI* map = AddMap(1);
    EXPECT_FALSE(map->btnPre->IsInteractable());
    // Position 0 is the lower end, so the strip stays at 0. The lock must also be free afterwards,
    // or the map would ignore later presses.
    map->Pre();
    engine.Run(8);
    EXPECT_EQ(map->currentPos, 0);
    EXPECT_EQ(map->BlockLevel->anchoredPosition.x, 0);
    EXPECT_TRUE(map->allowPressButton);
}

TEST_F(MainMenuTest, TheWorldButtonOpensTheForestStoryOnlyTheFirstTime) {
    auto* home = GameObject::Create("Home")->AddComponent<MainMenuHomeScene>();
    home->StartMenu = GameObject::Create("Start");
    home->WorldsChoose = GameObject::Create("Worlds");
    engine.Step();
    EXPECT_FALSE(home->WorldsChoose->activeSelf());
    // The store was emptied in SetUp, so the story counts as unseen. The press requests the story
    // scene in place of the chooser and already marks the story as done, before that scene has
    // played.
    home->OpenWorldChoose();
    EXPECT_TRUE(engine.scenes().hasPendingSwitch());
    EXPECT_FALSE(home->WorldsChoose->activeSelf());
    EXPECT_EQ(PersistentStore::Instance().GetString("ForestIntro", ""), "ISDONE");
}

TEST_F(MainMenuTest, TheWorldButtonOpensTheChooserOnceTheStoryWasSeen) {
    // Written before the press, this is the same mark the first visit leaves, so the press goes
    // straight to the chooser, which takes the place of the start menu.
    PersistentStore::Instance().SetString("ForestIntro", "ISDONE");
    auto* home = GameObject::Create("Home")->AddComponent<MainMenuHomeScene>();
    home->StartMenu = GameObject::Create("Start");
    home->WorldsChoose = GameObject::Create("Worlds");
    engine.Step();
    home->OpenWorldChoose();
    EXPECT_FALSE(engine.scenes().hasPendingSwitch());
    EXPECT_TRUE(home->WorldsChoose->activeSelf());
    EXPECT_FALSE(home->StartMenu->activeSelf());
}

TEST_F(MainMenuTest, TheSwitchesFlipTheRunValuesAndTheirIcons) {
    auto* home = GameObject::Create("Home")->AddComponent<MainMenuHomeScene>();
    home->soundImage = GameObject::Create("Sound")->AddComponent<ui::Image>();
    home->musicImage = GameObject::Create("Music")->AddComponent<ui::Image>();
    std::string error;
    home->soundImageOff = SpriteRef::Resolve("art/ui#icon_sound_off", error);
    home->musicImageOff = SpriteRef::Resolve("art/ui#icon_music_off", error);
    // Stops here if the sprite cannot be resolved, since a null sprite could equal an empty image
    // and let the sound icon check pass without proving anything.
    ASSERT_TRUE(home->soundImageOff) << error;
    engine.Step();
    // Both switches start on after ResetRunValues. Each press flips its own value and leaves the
    // other alone, and the last press shows that sound comes back on.
    home->TurnSound();
    EXPECT_FALSE(GlobalValue::isSound);
    EXPECT_EQ(home->soundImage->sprite.get(), home->soundImageOff.get());
    EXPECT_TRUE(GlobalValue::isMusic);
    home->TurnMusic();
    EXPECT_FALSE(GlobalValue::isMusic);
    EXPECT_EQ(home->musicImage->sprite.get(), home->musicImageOff.get());
    home->TurnSound();
    EXPECT_TRUE(GlobalValue::isSound);
}

TEST_F(MainMenuTest, AWorldBeyondTheOneReachedIsShut) {
    // World 2 is the furthest reached, so a button for 2 opens and one for 3 stays shut: the limit
    // itself is included. Level progress is left at its fresh value, so the stored key alone opens
    // the Desert.
    PersistentStore::Instance().SetInt(GlobalValue::WorldReached, 2);
    GameObject* lockedWorld = GameObject::Create("Lava");
    lockedWorld->AddComponent<ui::Button>();
    auto* lava = lockedWorld->AddComponent<MainMenu_World>();
    lava->worldNumber = 3;
    lava->Locked = GameObject::Create("LavaLock");
    GameObject* openWorld = GameObject::Create("Desert");
    openWorld->AddComponent<ui::Button>();
    auto* desert = openWorld->AddComponent<MainMenu_World>();
    desert->worldNumber = 2;
    desert->Locked = GameObject::Create("DesertLock");
    engine.Step();
    EXPECT_TRUE(lava->Locked->activeSelf());
    EXPECT_FALSE(lockedWorld->GetComponent<ui::Button>()->IsInteractable());
    EXPECT_FALSE(desert->Locked->activeSelf());
    EXPECT_TRUE(openWorld->GetComponent<ui::Button>()->IsInteractable());
}

// A save whose levels reach the Desert opens it even when no world was ever stored for it.
TEST_F(MainMenuTest, AWorldWhoseFirstLevelIsOpenIsOpenWithoutTheStoredKey) {
    // With ten levels to a world, world 2 begins at (2 - 1) * 10 + 1 = 11, just reached here.
    // World 3 would begin at 21, so Lava stays locked and shows that only the reached world opens.
    GlobalValue::SetLevelHighest(11);
    GameObject* world = GameObject::Create("Desert");
    world->AddComponent<ui::Button>();
    auto* desert = world->AddComponent<MainMenu_World>();
    desert->worldNumber = 2;
    desert->Locked = GameObject::Create("DesertLock");
    GameObject* next = GameObject::Create("Lava");
    next->AddComponent<ui::Button>();
    auto* lava = next->AddComponent<MainMenu_World>();
    lava->worldNumber = 3;
    lava->Locked = GameObject::Create("LavaLock");
    engine.Step();
    EXPECT_FALSE(desert->Locked->activeSelf());
    EXPECT_TRUE(world->GetComponent<ui::Button>()->IsInteractable());
    EXPECT_TRUE(lava->Locked->activeSelf());
}

}  // namespace
}  // namespace df::test
