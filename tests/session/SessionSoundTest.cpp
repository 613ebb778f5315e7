/*
 * Loads the level scene with a silent audio system, ends or finishes the game through the game
 * manager, and reads the outcome from the sound manager's two players and the held-button flags.
 * Setup order matters: the audio system is added and the persistent objects are marked to survive
 * before the scene loads, and the managers are looked up only after the first step. Tests that
 * need a running game call StartPlay first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/store/PersistentStore.h"
#include "player/ControllerInput.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"
#include "ui/MenuManager.h"
#include "values/GlobalValue.h"

namespace df::test {
namespace {

// The shipped level scene, silent, past its start screen: the session's sounds, the music's
// mute and the held buttons as a player meets them.
class SessionSoundScene : public ::testing::Test {
  protected:
    void SetUp() override {
        PersistentStore::Instance().DeleteAll();
        GlobalValue::ResetRunValues();
        engine.AddSystem(std::make_unique<AudioSystem>(true));
        // Entered as the level map enters level 1: its ground holds the hero up.
        const GameObject* persistent =
            Resources::LoadTemplate("templates/session/PersistentObjects");
        ASSERT_NE(persistent, nullptr);
        // Marked before LoadNow below, so that the scene change does not remove these objects.
        engine.DontDestroyOnLoad(
            engine.Instantiate(*persistent, Vector3::zero(), Quaternion::identity()));
        GlobalValue::levelPlaying = 1;
        std::vector<std::string> errors;
        ASSERT_TRUE(engine.scenes().LoadBuildList(errors));
        // The message is evaluated only when the assertion fails, so errors.front() is not called
        // on the empty list of a successful load.
        ASSERT_TRUE(engine.scenes().LoadNow("Playing", errors)) << errors.front();
        engine.Step();
        ASSERT_TRUE(GameManager::Instance);
        ASSERT_TRUE(SoundManager::Instance);
        ASSERT_TRUE(ControllerInput::Instance);
        gm = GameManager::Instance.get();
        sound = SoundManager::Instance.get();
    }
    void TearDown() override { PersistentStore::Instance().DeleteAll(); }

    // Rounds to whole frames, so a product just under a whole number does not lose one: 0.1 s
    // gives 6 frames.
    void RunSeconds(float seconds) { engine.Run(static_cast<int>(std::lround(seconds * 60))); }
    void StartPlay() {
        RunSeconds(MenuManager::kStartTime + 0.1f);
        // A failed assertion here leaves only this helper; the calling test carries on.
        ASSERT_EQ(gm->State(), GameState::Playing);
    }
    // Whether this clip sounds on the effects player now.
    bool EffectPlays(const AudioClipPtr& clip) const {
        for (const auto& p : sound->soundFx->playing()) {
            // The one-shot flag keeps a voice that merely shares the clip from counting as an
            // effect.
            if (p.clip == clip && p.oneShot) {
                return true;
            }
        }
        return false;
    }
    bool MusicMuted() const { return sound->musicAudio->mute; }

    Engine engine;
    GameManager* gm = nullptr;
    SoundManager* sound = nullptr;
};

TEST_F(SessionSoundScene, TheLevelOpensWithItsStartSound) {
    ASSERT_NE(sound->beginSoundInMainMenu, nullptr);
    EXPECT_TRUE(EffectPlays(sound->beginSoundInMainMenu));
}

TEST_F(SessionSoundScene, TheSaveMeWaitMutesLetsGoOfTheButtonsAndAContinueBringsTheMusicBack) {
    StartPlay();
    // Exactly the price of a continue, which is enough for GameOver to wait for the player's
    // choice; with 0 coins the same call ends in Dead.
    GlobalValue::SetSavedCoins(gm->continueCoinCost);
    // The button is held first, so that its release by GameOver can be seen.
    ControllerInput::Instance->MoveRight();
    ASSERT_TRUE(ControllerInput::Instance->isMovingRight);
    gm->GameOver(false);
    ASSERT_EQ(gm->State(), GameState::Waiting);
    EXPECT_FALSE(ControllerInput::Instance->isMovingRight);
    EXPECT_TRUE(MusicMuted());
    gm->Continue();
    RunSeconds(GameManager::kContinueDelay + 0.1f);
    ASSERT_EQ(gm->State(), GameState::Playing);
    EXPECT_FALSE(MusicMuted());
    // No move button is held any more: the hero does not walk off on its own.
    EXPECT_FALSE(ControllerInput::Instance->isMovingRight);
}

TEST_F(SessionSoundScene, TheFinalGameOverPlaysItsSoundMutesAndLetsGo) {
    StartPlay();
    GlobalValue::SetSavedCoins(0);
    ControllerInput::Instance->MoveLeft();
    gm->GameOver(false);
    ASSERT_EQ(gm->State(), GameState::Dead);
    EXPECT_FALSE(ControllerInput::Instance->isMovingLeft);
    EXPECT_TRUE(EffectPlays(sound->soundGameover));
    EXPECT_TRUE(MusicMuted());
}

TEST_F(SessionSoundScene, TheFinishPlaysItsSoundAndMutesTheLevelMusic) {
    StartPlay();
    gm->GameFinish(0);
    // The finish is read one step later, unlike GameOver, whose effects are read at once.
    engine.Step();
    EXPECT_TRUE(EffectPlays(sound->soundGamefinish));
    EXPECT_TRUE(MusicMuted());
}

}  // namespace
}  // namespace df::test
