/*
 * Checks the menus shown around a level: start screen, play display, pause, the offer to continue
 * after a death, game over, finish and loading. Tests use a fixture that supplies the engine, the
 * game manager and the menus; they set saved values, call the session or click a button, then let
 * time pass and compare which panels are shown. Waits are mostly written as a menu constant plus
 * or minus a small margin, so a check lands just before or just after the moment of change. Panels
 * opened by a death or a finish depend on the state GameOver or GameFinish leaves behind, so stock
 * and map are prepared before those calls.
 */
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "services/LeaderBoardAchievements.h"
#include "session/LevelManager.h"
#include "ui/BlackScreenUI.h"
#include "ui/GameMode.h"
#include "ui/HealthBar.h"
#include "ui/KeyUI.h"
#include "ui/MainMenuHomeScene.h"
#include "ui/MenuFixture.h"
#include "ui/Menu_AskSaveMe.h"
#include "ui/Menu_GUI.h"
#include "ui/Menu_Gamefinish.h"
#include "ui/Menu_StartScreen.h"
#include "ui/WatchAdToFinishLevel.h"

namespace df::test {
namespace {

TEST_F(MenuFixture, TheStartScreenHandsOverToPlayAfterTwoSeconds) {
    GlobalValue::levelPlaying = 4;
    engine.Step();
    EXPECT_TRUE(Shown(menus->Startmenu));
    EXPECT_FALSE(Shown(menus->GUI));
    EXPECT_EQ(TextOf(Child(menus->Startmenu, "World")), "LEVEL: 4");
    // A tenth of a second short of the hand-over, so the session must still be in the menu.
    RunSeconds(1.9f);
    EXPECT_EQ(gm->State(), GameState::Menu);
    StartPlay();
    EXPECT_EQ(gm->State(), GameState::Playing);
    EXPECT_FALSE(Shown(menus->Startmenu));
    EXPECT_TRUE(Shown(menus->GUI));
}

TEST(StartScreenCaption, NamesTheLevelOrATestRun) {
    EXPECT_EQ(Menu_StartScreen::LevelCaption(-1), "TEST GAMEPLAY");
    EXPECT_EQ(Menu_StartScreen::LevelCaption(12), "LEVEL: 12");
}

class PassLevelButtonTest : public MenuFixture, public ::testing::WithParamInterface<bool> {};

// The level's menus carry the skip-level button; it shows only when the run's mode offers it.
TEST_P(PassLevelButtonTest, TheSkipButtonShowsWhenTheModeOffersIt) {
    // The mode is created before the first step, so it is already there when the menus start and
    // decide about the button.
    GameObject::Create("GameMode")->AddComponent<GameMode>()->showPassLevelButton = GetParam();
    engine.Step();
    ASSERT_TRUE(menus->passLevelButton);
    EXPECT_NE(menus->passLevelButton->GetComponent<WatchAdToFinishLevel>(), nullptr);
    EXPECT_EQ(Shown(menus->passLevelButton), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Modes, PassLevelButtonTest, ::testing::Bool(), [](const auto& caseInfo) {
    return caseInfo.param ? "Offered" : "NotOffered";
});

struct PauseCase {
    const char* name;
    // Decides whether the play display returns after the pause; while paused it is hidden in both
    // cases.
    bool hideGUI;
};

class PauseTest : public MenuFixture, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseTest, PausingTwiceStopsTimeAndBringsItBack) {
    gm->hideGUI = GetParam().hideGUI;
    StartPlay();
    // The same call pauses and resumes, depending on the state it finds.
    menus->Pause();
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(Shown(menus->GamePause));
    EXPECT_FALSE(Shown(menus->GUI));
    // Frames still pass at time scale 0, so this shows that nothing closes the panel while level
    // time is at rest.
    engine.Run(30);  // the panel stays up while the game stands still
    EXPECT_TRUE(Shown(menus->GamePause));
    menus->Pause();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Shown(menus->GamePause));
    EXPECT_EQ(Shown(menus->GUI), !GetParam().hideGUI);
}

INSTANTIATE_TEST_SUITE_P(Display, PauseTest,
                         ::testing::Values(PauseCase{"shown", false}, PauseCase{"hidden", true}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(MenuFixture, ThePauseButtonOfTheDisplayPauses) {
    StartPlay();
    Child(menus->GUI, "Pause")->GetComponent<ui::Button>()->Click();
    EXPECT_EQ(Time::timeScale(), 0);
    Child(menus->GamePause, "Resume")->GetComponent<ui::Button>()->Click();
    EXPECT_EQ(Time::timeScale(), 1);
}

// The stock found by the panel when it opens and what it must do with it. coinButton is read only
// in cases that count down, because a life saves the hero without showing the buttons.
struct SaveMeCase {
    const char* name;
    int lives;
    bool noLimitLife;
    int coins;  // when the panel opens
    bool countsDown;
    int livesAfter;
    bool coinButton;
};

class SaveMeTest : public MenuFixture, public ::testing::WithParamInterface<SaveMeCase> {
  protected:
    Menu_AskSaveMe* panel() const { return menus->SaveMe->GetComponent<Menu_AskSaveMe>(); }
    // A death that can be saved, then the case's stock while the panel is on its way.
    void DieAndOpenThePanel() {
        const SaveMeCase& c = GetParam();
        AddMap(c.noLimitLife);
        StartPlay();
        // Just enough coins for one continue, so that this death leads to Waiting and not straight
        // to Dead. The stock under test replaces it afterwards, before the panel looks.
        GlobalValue::SetSavedCoins(gm->continueCoinCost);
        gm->GameOver(false);
        ASSERT_EQ(gm->State(), GameState::Waiting);
        EXPECT_FALSE(Shown(menus->GUI));
        GlobalValue::SetSaveLives(c.lives);
        GlobalValue::SetSavedCoins(c.coins);
        // Two checks bracket the delay: hidden 0.05 s before it, settled 0.05 s after it.
        RunSeconds(MenuManager::kSaveMeDelay - 0.05f);
        EXPECT_FALSE(Shown(menus->SaveMe));
        RunSeconds(0.1f);
    }
};

TEST_P(SaveMeTest, ALifeOrAPayableSaveDecidesWhatThePanelDoes) {
    const SaveMeCase& c = GetParam();
    DieAndOpenThePanel();
    EXPECT_EQ(GlobalValue::SaveLives(), c.livesAfter);
    if (!c.countsDown) {
        // Saved by a life: no buttons, no countdown, play resumes after the continue.
        EXPECT_FALSE(Shown(menus->SaveMe));
        EXPECT_EQ(Time::timeScale(), 1);
        RunSeconds(GameManager::kContinueDelay + 0.05f);
        EXPECT_EQ(gm->State(), GameState::Playing);
        EXPECT_TRUE(Shown(menus->GUI));
        return;
    }
    ASSERT_TRUE(Shown(menus->SaveMe));
    ASSERT_NE(panel(), nullptr);
    // The game stands still while the player decides, so the panel's countdown cannot rely on
    // scaled time.
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(panel()->btnSaveByCoin->IsInteractable(), c.coinButton);
    EXPECT_FALSE(panel()->btnWatchVideoAd->IsInteractable());  // no advertising manager
    EXPECT_GT(panel()->timerCountDown, 0);
}

// Two lives: one is spent and play goes on. No limit: the map lets the hero continue and the count
// stays at 0. Coins only: 60 cover the price of 50, so the panel stays open with its coin button
// usable.
INSTANTIATE_TEST_SUITE_P(Stock, SaveMeTest,
                         ::testing::Values(SaveMeCase{"TwoLives", 2, false, 100, false, 1, false},
                                           SaveMeCase{"NoLimitLives", 0, true, 100, false, 0,
                                                      false},
                                           SaveMeCase{"CoinsOnly", 0, false, 60, true, 0, true}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

class SaveMePaymentTest : public MenuFixture {
  protected:
    static constexpr int kOpenFrames = 120;
    // Zero lives and the given coins when the panel opens.
    Menu_AskSaveMe* OpenWith(int coins) {
        AddMap();
        StartPlay();
        // The coins have to cover the price when the hero dies and are swapped for the tested
        // amount before the panel opens; with no lives left, it has to offer its buttons or give
        // up.
        GlobalValue::SetSaveLives(0);
        GlobalValue::SetSavedCoins(gm->continueCoinCost);
        gm->GameOver(false);
        GlobalValue::SetSavedCoins(coins);
        // Stops on the first frame the panel is seen, so that a test measures the countdown from
        // its beginning. If the panel never shows, the loop gives up after kOpenFrames.
        for (int i = 0; i < kOpenFrames && !Shown(menus->SaveMe); ++i) {
            engine.Step();
        }
        return menus->SaveMe->GetComponent<Menu_AskSaveMe>();
    }
};

TEST_F(SaveMePaymentTest, PayingWithCoinsContinuesAndCountsTheSave) {
    Menu_AskSaveMe* panel = OpenWith(60);
    ASSERT_NE(panel, nullptr);
    panel->btnSaveByCoin->Click();
    // The continue costs 50: 60 - 50 = 10.
    EXPECT_EQ(GlobalValue::SavedCoins(), 10);
    // Despite its name the counter also rises for a save paid with coins.
    EXPECT_EQ(menus->SaveMeAdsCount, 1);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Shown(menus->SaveMe));
    RunSeconds(GameManager::kContinueDelay + 0.05f);
    EXPECT_EQ(gm->State(), GameState::Playing);
}

TEST_F(SaveMePaymentTest, NothingPayableEndsTheGameOnTheNextFrame) {
    Menu_AskSaveMe* panel = OpenWith(10);
    ASSERT_NE(panel, nullptr);
    // Ten coins do not reach the price of 50, and there is neither a life nor a video, so the
    // countdown starts out finished and the next frame ends the game.
    EXPECT_EQ(panel->timerCountDown, 0);
    engine.Step();
    EXPECT_EQ(gm->State(), GameState::Dead);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Shown(menus->SaveMe));
    engine.Step();
    // Looked up afresh, because the pointer held in panel refers to the component that has just
    // been removed.
    EXPECT_EQ(menus->SaveMe->GetComponent<Menu_AskSaveMe>(), nullptr);  // it removed itself
}

TEST_F(SaveMePaymentTest, TheCountdownShowsTwoOneZeroAndEndsAfterAboutTwoAndAHalfSeconds) {
    Menu_AskSaveMe* panel = OpenWith(60);
    ASSERT_NE(panel, nullptr);
    auto* seconds = panel->timerTxt.get();
    std::vector<std::string> shown;
    int frames = 0;
    // The limit of 400 frames ends the loop if the countdown never finishes.
    while (gm->State() != GameState::Dead && frames < 400) {
        engine.Step();  // at time scale 0: the countdown runs on rendered frames
        ++frames;
        // Notes a text only when it differs from the previous one, so a number held for many
        // frames appears once in the list.
        if (seconds && (shown.empty() || shown.back() != seconds->text)) {
            shown.push_back(seconds->text);
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"2", "1", "0"}));
    // 150 frames at 60 a second are the two and a half seconds; the margin allows for the frame on
    // which the panel opened.
    EXPECT_GE(frames, 149);
    EXPECT_LE(frames, 152);
    EXPECT_EQ(Time::timeScale(), 1);
    RunSeconds(MenuManager::kGameOverDelay + 0.05f);
    EXPECT_TRUE(Shown(menus->Gameover));
}

TEST_F(MenuFixture, TheFinalDeathShowsTheGameOverPanelWithTheScoreTwoSecondsLater) {
    StartPlay();
    gm->AddScore(340);
    // Without coins for a continue the death is final at once, with no Waiting in between.
    GlobalValue::SetSavedCoins(0);
    gm->GameOver(false);
    EXPECT_EQ(gm->State(), GameState::Dead);
    EXPECT_FALSE(Shown(menus->GUI));
    RunSeconds(MenuManager::kGameOverDelay - 0.05f);
    EXPECT_FALSE(Shown(menus->Gameover));
    RunSeconds(0.1f);
    ASSERT_TRUE(Shown(menus->Gameover));
    EXPECT_EQ(TextOf(Child(menus->Gameover, "Score")), "340");
}

TEST_F(MenuFixture, ThePaidSavesOfTheMenusMakeTheNextDeathFinal) {
    StartPlay();
    // Enough for ten continues at 50 each, so it is the number of paid saves already used, and not
    // a lack of money, that makes this death final.
    GlobalValue::SetSavedCoins(500);
    menus->SaveMeAdsCount = GameManager::kMaxPaidContinues;
    gm->GameOver(false);
    EXPECT_EQ(gm->State(), GameState::Dead);
}

class FinishTest : public MenuFixture {
  protected:
    // Wins the level and waits for the finish panel.
    Menu_Gamefinish* Win(LEVELTYPE type = LEVELTYPE::Normal, int score = 0) {
        // The map has to be in place before play starts, since its level type decides what the
        // finish panel shows.
        AddMap(false, type);
        StartPlay();
        gm->AddScore(score);
        gm->GameFinish(0);
        // The panel opens after both pauses; the extra 0.05 s puts the return a few frames after
        // that moment.
        RunSeconds(MenuManager::kFinishTime + MenuManager::kFinishAdPause + 0.05f);
        return menus->GameFinish->GetComponent<Menu_Gamefinish>();
    }
};

TEST_F(FinishTest, TheBonusIsAHundredCoinsAndTheDoubleButtonOnlyComplainsWithoutVideos) {
    GlobalValue::SetSavedCoins(30);
    Menu_Gamefinish* finish = Win(LEVELTYPE::Normal, 1200);
    ASSERT_TRUE(Shown(menus->GameFinish));
    EXPECT_FALSE(Shown(menus->GUI));
    // 30 saved coins and the bonus of 100.
    EXPECT_EQ(GlobalValue::SavedCoins(), 130);
    EXPECT_EQ(finish->RewardText->text, "100");
    EXPECT_EQ(finish->ScoreText->text, "1200");
    EXPECT_TRUE(Shown(finish->Buttons));

    // No video to double with is a warning for the log, not a fault of the game.
    std::vector<std::pair<Log::Level, std::string>> lines;
    // The listener writes into a local vector by reference, so it has to be taken off before this
    // test returns. Lines arrive as views and are copied into strings to be compared later.
    Log::SetListener(
        [&](Log::Level level, std::string_view line) { lines.emplace_back(level, line); });
    finish->_2xButtonClick();
    Log::SetListener(nullptr);
    EXPECT_EQ(lines, (std::vector<std::pair<Log::Level, std::string>>{
                         {Log::Level::Warning, "Reward Ads Not Available or not Ready"}}));
    // The failed doubling pays nothing: balance and reward text stay as the panel set them.
    EXPECT_EQ(GlobalValue::SavedCoins(), 130);
    EXPECT_EQ(finish->RewardText->text, "100");
}

// A balance and a score at the top of the int range stay there: the finish bonus and the
// score of the attempt never wrap into a negative tally.
// Level 10 opened from the map, then Next into the Desert: the Desert's win is the Desert's.
TEST_F(FinishTest, ALevelReachedWithNextReportsToItsOwnWorldsBoard) {
    auto* board = GameObject::Create("Services")->AddComponent<LeaderBoardAchievements>();
    // The board still holds the level opened from the map, while levelPlaying has moved on by one;
    // the finish must go by the latter.
    board->LevelWordNo = 10;
    GlobalValue::levelPlaying = 11;
    Win(LEVELTYPE::Normal, 500);
    EXPECT_EQ(board->LevelWordNo, 11);
    EXPECT_EQ(board->LBLevelWordNo, 2);
    EXPECT_EQ(PersistentStore::Instance().GetInt(LeaderBoardAchievements::kDesert, 0), 500);
    // The key must be absent altogether, not merely zero: the win left nothing on the first
    // world's board.
    EXPECT_FALSE(PersistentStore::Instance().HasKey(LeaderBoardAchievements::kForest));
}

TEST_F(FinishTest, TheFinishBonusAndTheScoreStopAtTheTopOfTheRange) {
    constexpr int kTop = std::numeric_limits<int>::max();
    GlobalValue::SetSavedCoins(kTop - 10);
    GlobalValue::SetSaveLives(kTop);
    // Both sums would overflow: the bonus of 100 goes onto a balance 10 below the top, and the 100
    // points added later go onto a score 5 below it.
    Win(LEVELTYPE::Normal, kTop - 5);
    ASSERT_TRUE(Shown(menus->GameFinish));
    EXPECT_EQ(GlobalValue::SavedCoins(), kTop);
    gm->AddScore(100);
    EXPECT_EQ(gm->PlayerScore, kTop);
    GlobalValue::AddSaveLives(1);
    EXPECT_EQ(GlobalValue::SaveLives(), kTop);
    // The lower end is held as well. The top plus the smallest int gives -1; adding the smallest
    // int again would pass the bottom, so the balance stops there.
    GlobalValue::AddSavedCoins(std::numeric_limits<int>::min());
    GlobalValue::AddSavedCoins(std::numeric_limits<int>::min());
    EXPECT_EQ(GlobalValue::SavedCoins(), std::numeric_limits<int>::min());
}

TEST_F(FinishTest, CollectedScrollsAppearOneASecondAfterAHalfSecondPause) {
    GlobalValue::levelPlaying = 2;
    GlobalValue::SetScrollLevelAte(1);
    // Scroll 2 is left out on purpose of the set, so the test can tell a skipped scroll from a
    // late one.
    GlobalValue::SetScrollLevelAte(3);
    Menu_Gamefinish* finish = Win();
    ASSERT_NE(finish, nullptr);
    EXPECT_TRUE(Shown(finish->ScrollHolder));
    EXPECT_FALSE(Shown(finish->BossHolder));
    // The panel opened within the last few frames: its first pause is still running.
    EXPECT_FALSE(Shown(finish->scroll1));
    RunSeconds(Menu_Gamefinish::kFirstPause);
    EXPECT_TRUE(Shown(finish->scroll1));
    EXPECT_FALSE(Shown(finish->scroll2));
    EXPECT_FALSE(Shown(finish->scroll3));
    // Scroll 3 is due one pause after scroll 1: the missing second scroll takes up no pause of its
    // own.
    RunSeconds(Menu_Gamefinish::kScrollPause - 0.1f);
    EXPECT_FALSE(Shown(finish->scroll3));
    RunSeconds(0.15f);
    EXPECT_TRUE(Shown(finish->scroll3));
    EXPECT_FALSE(Shown(finish->scroll2));
}

TEST_F(FinishTest, ABossLevelShowsTheBossResultInsteadOfScrolls) {
    // A scroll is on record, so its absence from the panel is due to the level type. The three
    // seconds below would be long enough for it to appear.
    GlobalValue::SetScrollLevelAte(1);
    Menu_Gamefinish* finish = Win(LEVELTYPE::BossFight);
    RunSeconds(3);
    EXPECT_TRUE(Shown(finish->BossHolder));
    EXPECT_FALSE(Shown(finish->ScrollHolder));
    EXPECT_FALSE(Shown(finish->scroll1));
}

struct LoadingCase {
    float progress;
    const char* label;
};

class LoadingLabelTest : public ::testing::TestWithParam<LoadingCase> {};

TEST_P(LoadingLabelTest, ReadsTheProgressAgainstTheSwitchPoint) {
    const LoadingCase& c = GetParam();
    EXPECT_EQ(MenuManager::LoadingLabel(MenuManager::LoadingFraction(c.progress)), c.label);
}

// The switch point is 0.9: 0.405 / 0.9 gives 45%, and 0.6 / 0.9 = 0.667 reads 66% because the
// label cuts off and does not round. Progress beyond either end is held at 0% or 100%.
INSTANTIATE_TEST_SUITE_P(Progress, LoadingLabelTest,
                         ::testing::Values(LoadingCase{0, "0%"}, LoadingCase{0.405f, "45%"},
                                           LoadingCase{0.6f, "66%"}, LoadingCase{0.9f, "100%"},
                                           LoadingCase{1, "100%"}, LoadingCase{-0.2f, "0%"}));

TEST_F(MenuFixture, NextLevelRaisesTheLevelAndFillsTheLoadingBarFrameByFrame) {
    GlobalValue::levelPlaying = 1;
    StartPlay();
    // Leaves the time scale at 0, so the 1 expected below shows that going on to the next level
    // also ends the pause.
    menus->Pause();
    menus->NextLevel();
    EXPECT_EQ(GlobalValue::levelPlaying, 2);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(Shown(menus->Loading));
    // The bar and the label climb with the reported progress until the switch.
    std::vector<int> percents;
    for (int i = 0; i < 3 && Shown(menus->Loading); ++i) {
        const std::string label = menus->progressText->text;
        ASSERT_EQ(label.back(), '%');
        // stoi stops at the percent sign and returns the digits before it.
        percents.push_back(std::stoi(label));
        // The bar is cut to whole percents in the same way as the label, so the two must agree on
        // each frame sampled.
        EXPECT_EQ(static_cast<int>(menus->slider->value() * 100), percents.back());
        engine.Step();
    }
    // With a single sample the sorted check would hold trivially and a rise could not be seen.
    ASSERT_GE(percents.size(), 2u);
    EXPECT_EQ(percents.front(), 0);
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_GT(percents.back(), 0);
}

// The finish panel's Next button as a player presses it, on the last level that has a map and
// on one before it.
TEST_F(MenuFixture, NextAfterTheLastBuiltLevelOpensTheLevelMapInsteadOfAnEmptyLevel) {
    std::vector<std::string> errors;
    ASSERT_TRUE(engine.scenes().LoadBuildList(errors));
    int lastBuilt = 1;
    // Counts up until a level has no map, so the test follows the levels that exist and needs no
    // fixed number. A gap in the numbering would end the count early.
    while (LevelManager::HasMap(lastBuilt + 1)) {
        ++lastBuilt;
    }
    ASSERT_GE(lastBuilt, 2);
    GlobalValue::levelPlaying = lastBuilt;
    StartPlay();
    gm->GameFinish(0);
    RunSeconds(MenuManager::kFinishTime + MenuManager::kFinishAdPause + 0.1f);
    ASSERT_TRUE(Shown(menus->GameFinish));
    GameObject* next = Child(menus->GameFinish, "Next");
    ASSERT_NE(next, nullptr);
    next->GetComponent<ui::Button>()->Click();
    // Waits for the scene change for up to two seconds; after it the test reads the new home
    // screen and no longer the level's menus.
    for (int i = 0; i < 120 && SceneManager::GetActiveScene().name != "MainMenu"; ++i) {
        engine.Step();
    }
    ASSERT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
    engine.Step();
    ASSERT_TRUE(MainMenuHomeScene::Instance);
    EXPECT_TRUE(Shown(MainMenuHomeScene::Instance->LevelMap));
    EXPECT_TRUE(Shown(MainMenuHomeScene::Instance->WorldsChoose));
    EXPECT_FALSE(Shown(MainMenuHomeScene::Instance->StartMenu));
}

TEST_F(MenuFixture, TheHeartsFollowTheHerosHealth) {
    // Set before play starts, because the bar is expected to hold one heart for each point of
    // maximum health.
    player->maxHealth = 4;
    StartPlay();
    auto* bar = Child(menus->GUI, "Hearts")->GetComponent<HealthBar>();
    ASSERT_EQ(bar->hearthIcons.size(), 4u);
    // Raises the event directly and leaves the hero's own health alone, so the bar is shown to
    // follow the event's value.
    Player::healthChangeEvent.Raise(1);
    std::vector<bool> lit;
    for (const auto& icon : bar->hearthIcons) {
        // A lit heart is drawn in plain white; a lost one has some other colour.
        lit.push_back(icon->color == Color::white());
    }
    EXPECT_EQ(lit, (std::vector<bool>{true, false, false, false}));
}

TEST_F(FinishTest, AMapThatForcesItsSceneFadesOutAndLoadsItInsteadOfThePanel) {
    LevelMapType* map = AddMap();
    map->forceLoadScene = true;
    // The fade is checked here; a shipped scene loading at its end would tear the fixture down.
    map->sceneName = "no such scene";
    StartPlay();
    gm->GameFinish(0);
    RunSeconds(MenuManager::kFinishTime + MenuManager::kFinishAdPause + 0.05f);
    ASSERT_TRUE(BlackScreenUI::instance);
    const float early = BlackScreenUI::instance->alpha();
    // The fade is sampled three times: soon after its start, one second later, when it must be
    // darker but not finished, and after another second, when it must be exactly opaque.
    RunSeconds(1);
    EXPECT_GT(BlackScreenUI::instance->alpha(), early);
    EXPECT_LT(BlackScreenUI::instance->alpha(), 1);
    RunSeconds(1);
    EXPECT_EQ(BlackScreenUI::instance->alpha(), 1);
    EXPECT_FALSE(Shown(menus->GameFinish));
}

TEST_F(MenuFixture, TheDartCounterTurnsRedAtFullStock) {
    StartPlay();
    auto* darts = Child(menus->GUI, "Darts");
    // Stock at the limit of 6 gives "6/6" in red; with 2 darts the colour has to go back to white,
    // so it is set in both directions.
    GlobalValue::SetBullets(GlobalValue::normalBulletLimited);
    engine.Step();
    EXPECT_EQ(TextOf(Child(darts, "Value")), "6/6");
    EXPECT_EQ(Child(darts, "Value")->GetComponent<ui::Text>()->color, Color(1, 0, 0, 1));
    GlobalValue::SetBullets(2);
    engine.Step();
    EXPECT_EQ(TextOf(Child(darts, "Value")), "2/6");
    EXPECT_EQ(Child(darts, "Value")->GetComponent<ui::Text>()->color, Color::white());
}

TEST_F(MenuFixture, CollectedScrollsLightTheirStarAndStayLitAfterAPause) {
    StartPlay();
    auto* gui = menus->GUI->GetComponent<Menu_GUI>();
    // Scrolls are numbered from 1, so scroll 2 lights the star at index 1.
    gui->ScrollCollectAnim(2, false);
    gui->ScrollCollectAnim(7, false);  // no such scroll: nothing lights
    auto lit = [&] {
        std::vector<bool> out;
        for (const auto& star : gui->stars) {
            out.push_back(Shown(star));
        }
        return out;
    };
    EXPECT_EQ(lit(), (std::vector<bool>{false, true, false}));
    // Pausing hides the display and resuming shows it again; the stars must come through that
    // unchanged.
    menus->Pause();
    menus->Pause();
    EXPECT_EQ(lit(), (std::vector<bool>{false, true, false}));
}

TEST_F(MenuFixture, TheKeyIconPopsInOnAPickUpAndGoesWhenUsed) {
    StartPlay();
    ASSERT_TRUE(KeyUI::Instance);
    GameObject* key = Child(KeyUI::Instance->gameObject(), "Key");
    // The icon is hidden by a scale of 0, not by being deactivated, so the scale is what the test
    // reads.
    EXPECT_EQ(key->transform().localScale().x, 0);
    // Only the session is told; the display has to hear it from there.
    gm->SetIsHasKey(true);
    // Long enough for the pop to finish, since the scale is compared with exactly 1.
    RunSeconds(0.5f);
    EXPECT_EQ(key->transform().localScale().x, 1);
    gm->SetIsHasKey(false);
    RunSeconds(0.5f);
    EXPECT_EQ(key->transform().localScale().x, 0);
}

}  // namespace
}  // namespace df::test
