#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "ShippedBuilder.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "player/HeroFixture.h"
#include "player/Player.h"
#include "session/GameManager.h"
#include "values/GlobalValue.h"

namespace df::test {
namespace {

constexpr const char* kShippedStar = "templates/level/InvulnerableStar";

// The shipped hero on a tile floor with a silent audio system, so that what it plays is kept
// as voices.
class PlayerGodModeSoundTest : public HeroTest {
  protected:
    PlayerGodModeSoundTest() {
        AudioClip::ClearCache();
        GlobalValue::ResetRunValues();
        engine.AddSystem(std::make_unique<AudioSystem>(true));
        TileGround("Floor", -10, 10);
        hero = MakeHero({0, 0});
        GameObject::Create("GameManager")->AddComponent<GameManager>();
        engine.Step();
    }
    ~PlayerGodModeSoundTest() override {
        GlobalValue::ResetRunValues();
        AudioClip::ClearCache();
    }

    // The god-mode loop's voices, of every source the audio system plays for.
    std::vector<AudioSource::Playing> GodLoopVoices() const {
        std::vector<AudioSource::Playing> out;
        for (const AudioSource* source : Engine::Current().FindObjectsOfType<AudioSource>()) {
            for (const AudioSource::Playing& p : source->playing()) {
                if (p.clip && p.clip == hero->godSoundKeep) {
                    out.push_back(p);
                }
            }
        }
        return out;
    }

    // The hero walks into the shipped invulnerability star.
    void TakeStar() {
        ASSERT_NE(PlaceShippedTemplate(kShippedStar, {0, 0.4f}), nullptr);
        ASSERT_GT(StepUntil([&] { return hero->GodMode; }, 3), 0);
    }

    Player* hero = nullptr;
};

TEST_F(PlayerGodModeSoundTest, TheLoopSoundsOnlyWhileGodModeLasts) {
    ASSERT_NE(hero->godSoundKeep, nullptr);
    engine.Run(30);
    EXPECT_TRUE(GodLoopVoices().empty());

    TakeStar();
    ASSERT_EQ(GodLoopVoices().size(), 1u);
    EXPECT_FLOAT_EQ(GodLoopVoices()[0].volume, 1);
    engine.Run(60 * 10);
    EXPECT_TRUE(hero->GodMode);
    EXPECT_EQ(GodLoopVoices().size(), 1u);  // looped, not replayed

    engine.Run(60);  // past its 10.6 s
    EXPECT_FALSE(hero->GodMode);
    EXPECT_TRUE(GodLoopVoices().empty());
}

TEST_F(PlayerGodModeSoundTest, DeathEndsTheLoopAndARespawnDoesNotRestartIt) {
    TakeStar();
    ASSERT_EQ(GodLoopVoices().size(), 1u);
    hero->Kill();
    engine.Step();
    EXPECT_TRUE(GodLoopVoices().empty());
    hero->RespawnAt({0, 0});
    engine.Run(60);
    EXPECT_TRUE(GodLoopVoices().empty());
}

}  // namespace
}  // namespace df::test
