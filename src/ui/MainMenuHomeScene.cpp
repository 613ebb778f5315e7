/*
 * Runs the home screen by switching panels on and off and passing button presses to the sound,
 * store page, reward and leaderboard objects. Start hides the panels, then opens the one named by
 * the static arriveAt, which outlives scene changes and so carries the choice from one visit to
 * the next. OpenWorldChoose either starts the forest story or shows the chooser, depending on a
 * stored mark. Level buttons reach LoadScene through Instance, which Awake sets. Most links to
 * other objects are checked first, so an absent one makes the press do less instead of failing.
 */
#include "ui/MainMenuHomeScene.h"

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/store/PersistentStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/LeaderBoardAchievements.h"
#include "sound/SoundManager.h"
#include "ui/GameMode.h"
#include "ui/SceneLoading.h"
#include "ui/rewards/CoinRewardManager.h"
#include "values/GlobalValue.h"

namespace df {
namespace {
void ShowHomePanel(const Ref<GameObject>& panel, bool show) {
    if (panel) {
        panel->SetActive(show);
    }
}

// Gives an empty clip when there is no SoundManager, so callers can pass the result on without a
// check of their own.
AudioClipPtr MenuMusic() {
    return SoundManager::Instance ? SoundManager::Instance->musicsMenu : AudioClipPtr{};
}
}  // namespace

// The registered names are plain strings: renaming a C++ member leaves its entry under the old
// name, odd spellings included.
void MainMenuHomeScene::Reflect(Reflector<MainMenuHomeScene>& r) {
    r.Field("StartMenu", &MainMenuHomeScene::StartMenu);
    r.Field("WorldsChoose", &MainMenuHomeScene::WorldsChoose);
    r.Field("LevelMap", &MainMenuHomeScene::LevelMap);
    r.Field("LoadingScreen", &MainMenuHomeScene::LoadingScreen);
    r.Field("Shop", &MainMenuHomeScene::Shop);
    r.Field("Settings", &MainMenuHomeScene::Settings);
    r.Field("soundImage", &MainMenuHomeScene::soundImage);
    r.Field("musicImage", &MainMenuHomeScene::musicImage);
    r.Field("soundImageOn", &MainMenuHomeScene::soundImageOn);
    r.Field("soundImageOff", &MainMenuHomeScene::soundImageOff);
    r.Field("musicImageOn", &MainMenuHomeScene::musicImageOn);
    r.Field("musicImageOff", &MainMenuHomeScene::musicImageOff);
    r.Field("slider", &MainMenuHomeScene::slider);
    r.Field("progressText", &MainMenuHomeScene::progressText);
    r.Operation("OpenWorldChoose", &MainMenuHomeScene::OpenWorldChoose);
    r.Operation("OpenStartMenu", &MainMenuHomeScene::OpenStartMenu);
    r.Operation("OpenShop", &MainMenuHomeScene::OpenShop);
    r.Operation("OpenSettings", &MainMenuHomeScene::OpenSettings);
    r.Operation("OpenDailyReward", &MainMenuHomeScene::OpenDailyReward);
    r.Operation("TurnSound", &MainMenuHomeScene::TurnSound);
    r.Operation("TurnMusic", &MainMenuHomeScene::TurnMusic);
    r.Operation("OpenStoreLink", &MainMenuHomeScene::OpenStoreLink);
    r.Operation("OpenGooglePlayLink", &MainMenuHomeScene::OpenGooglePlayLink);
    r.Operation("OpenLeaderBordUI", &MainMenuHomeScene::OpenLeaderBordUI);
    r.Operation("OpenAchievementsUI", &MainMenuHomeScene::OpenAchievementsUI);
    r.Operation("LoadForstLB", &MainMenuHomeScene::LoadForstLB);
    r.Operation("LoadDsertLB", &MainMenuHomeScene::LoadDsertLB);
    r.Operation("LoadLavaLB", &MainMenuHomeScene::LoadLavaLB);
    r.Operation("Exit", &MainMenuHomeScene::Exit);
    r.Operation("LoadScene", &MainMenuHomeScene::LoadScene);
    r.Operation("LoadSceneAfterStory", &MainMenuHomeScene::LoadSceneAfterStory);
}

void MainMenuHomeScene::Awake() {
    // Set in Awake so that MainMenu_Level can send its scene loads through this object and its
    // loading panel.
    Instance = this;
    soundManager = Engine::Current().FindObjectOfType<SoundManager>();
}

void MainMenuHomeScene::Start() {
    GlobalValue::SeedFirstRun();
    ShowHomePanel(StartMenu, false);
    ShowHomePanel(WorldsChoose, false);
    ShowHomePanel(LoadingScreen, false);
    ShowHomePanel(Shop, false);
    ShowHomePanel(Settings, false);
    SoundManager::PlayMusic(MenuMusic(), true);
    SoundManager::PlayGameMusic();
    // Copied and reset before use: the value is static, so without the reset every later visit
    // would open on the same panel again.
    const Arrival arrival = arriveAt;
    arriveAt = Arrival::StartMenu;
    if (arrival == Arrival::StartMenu) {
        ShowHomePanel(StartMenu, true);
    } else {
        // Straight in, without the click or the first-time story of the Play button.
        ShowHomePanel(WorldsChoose, true);
        // WorldChooser hides the level map and LevelMap shows it, in both cases with WorldsChoose
        // on. An arrival at the start menu leaves the map's own state untouched.
        ShowHomePanel(LevelMap, arrival == Arrival::LevelMap);
        if (SoundManager::Instance) {
            SoundManager::PlayMusic(SoundManager::Instance->musicWorldChoose, true);
        }
    }

    // The icons are set from the stored flags here because TurnSound and TurnMusic refresh them
    // only on a press.
    ShowSprite(soundImage, soundImageOn, soundImageOff, GlobalValue::isSound);
    ShowSprite(musicImage, musicImageOn, musicImageOff, GlobalValue::isMusic);
    SoundManager::ApplySwitches();
}

void MainMenuHomeScene::ShowSprite(Ref<ui::Image>& image, const SpriteRef& on, const SpriteRef& off,
                                   bool isOn) {
    if (image) {
        image->sprite = isOn ? on : off;
    }
}

// Takes one of two ways: the first press leaves for the story scene and returns early, later ones
// swap the start menu for the chooser and change the music. A missing key reads as kNotDone, so a
// fresh store counts as the first time.
void MainMenuHomeScene::OpenWorldChoose() {
    PersistentStore& store = PersistentStore::Instance();
    // The forest story plays the first time only; it comes back here when it ends.
    if (store.GetString(kForestIntroKey, kNotDone) == kNotDone) {
        SceneManager::LoadSceneAsync(kForestStory);
        // Tells the next Start to open the chooser, so the player coming back from the story need
        // not press Play again.
        arriveAt = Arrival::WorldChooser;
        // The mark is written and flushed as the story begins, not when it ends, so quitting
        // halfway through does not bring it back on the next press.
        store.SetString(kForestIntroKey, kDone);
        store.Flush();
        return;
    }
    ShowHomePanel(StartMenu, false);
    ShowHomePanel(WorldsChoose, true);
    SoundManager::Click();
    if (SoundManager::Instance) {
        SoundManager::PlayMusic(SoundManager::Instance->musicWorldChoose, true);
    }
}

void MainMenuHomeScene::OpenStartMenu() {
    ShowHomePanel(StartMenu, true);
    ShowHomePanel(WorldsChoose, false);
    SoundManager::Click();
    SoundManager::PlayMusic(MenuMusic(), true);
}

// One flag drives both panels in opposite directions, so the same operation opens the shop with
// true and returns to the start menu with false. OpenSettings works the same way.
void MainMenuHomeScene::OpenShop(bool open) {
    SoundManager::Click();
    ShowHomePanel(Shop, open);
    ShowHomePanel(StartMenu, !open);
}

void MainMenuHomeScene::OpenSettings(bool open) {
    ShowHomePanel(Settings, open);
    ShowHomePanel(StartMenu, !open);
}

// The panel belongs to CoinRewardManager, and StartMenu is left as it is, unlike with the shop and
// settings. Without a manager only the click is heard.
void MainMenuHomeScene::OpenDailyReward(bool Open) {
    SoundManager::Click();
    if (CoinRewardManager::instance) {
        GameObject::SetActive(CoinRewardManager::instance->RewardPanelUI, Open);
    }
}

// The sprite is picked after the SoundManager call, so the icon follows the flag as that call
// leaves it. TurnMusic keeps the same order.
void MainMenuHomeScene::TurnSound() {
    SoundManager::TurnSound();
    ShowSprite(soundImage, soundImageOn, soundImageOff, GlobalValue::isSound);
}

void MainMenuHomeScene::TurnMusic() {
    SoundManager::TurnMusic();
    ShowSprite(musicImage, musicImageOn, musicImageOff, GlobalValue::isMusic);
}

void MainMenuHomeScene::OpenStoreLink() {
    SoundManager::Click();
    if (GameMode::Instance) {
        GameMode::Instance->OpenStoreLink();
    }
}

void MainMenuHomeScene::OpenGooglePlayLink() {
    SoundManager::Click();
    if (GameMode::Instance) {
        GameMode::Instance->OpenGooglePlayLink();
    }
}

// Does nothing while the service has no Instance; OpenAchievementsUI, LoadForstLB and LoadDsertLB
// have the same guard.
void MainMenuHomeScene::OpenLeaderBordUI() {
    if (LeaderBoardAchievements::Instance) {
        LeaderBoardAchievements::Instance->ShowLeaderboard();
    }
}

void MainMenuHomeScene::OpenAchievementsUI() {
    if (LeaderBoardAchievements::Instance) {
        LeaderBoardAchievements::Instance->ShowAchievements();
    }
}

void MainMenuHomeScene::LoadForstLB() {
    if (LeaderBoardAchievements::Instance) {
        LeaderBoardAchievements::Instance->loadForestScore();
    }
}

void MainMenuHomeScene::LoadDsertLB() {
    if (LeaderBoardAchievements::Instance) {
        LeaderBoardAchievements::Instance->loadDesertScore();
    }
}

// What the lava button should load is not settled; it does nothing yet.

void MainMenuHomeScene::LoadLavaLB() {}

void MainMenuHomeScene::Exit() {
    Application::Quit();
}

// The loading panel goes up before the routine starts, and the routine receives the slider and
// text that show its progress.
void MainMenuHomeScene::LoadScene(const std::string& name) {
    ShowHomePanel(WorldsChoose, false);
    ShowHomePanel(LoadingScreen, true);
    StartRoutine(SceneLoading::LoadCo(name, slider, progressText));
}

// Loads directly, without the loading panel or progress display that LoadScene uses.
void MainMenuHomeScene::LoadSceneAfterStory(const std::string& name) {
    SceneManager::LoadSceneAsync(name);
}

DF_REGISTER_COMPONENT(MainMenuHomeScene);

}  // namespace df
