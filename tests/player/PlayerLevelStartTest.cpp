#include <gtest/gtest.h>

#include "LevelMapRun.h"

namespace df::test {
namespace {

class HeroLevelStartRun : public LevelMapRun {};

// hero_start: the floor's top at y = 3 under the start point, the camera's lower limit at
// y = 1. Before the hero's first move its controller has no corners yet, and corners read as
// (0, 0) lie below that limit.
TEST_F(HeroLevelStartRun, TheFirstFrameEndsNothingAndTheStartScreenHoldsTheHero) {
    const int lives = GlobalValue::SaveLives();
    Enter("hero_start");
    const Vector2 start = Feet(Hero());
    InputSystem::Get()->Press("Right");
    int frames = 0;
    for (; frames < 600 && State() == GameState::Menu; ++frames) {
        engine.Step();
        ASSERT_FALSE(Hero()->isDead) << "frame " << frames + 1;
        if (State() != GameState::Menu) {
            break;  // the start screen closed this frame
        }
        ASSERT_FALSE(Hero()->isPlaying()) << "frame " << frames + 1;
        ASSERT_NEAR(Feet(Hero()).x, start.x, 1e-4f) << "the hero walked on the start screen";
    }
    EXPECT_GT(frames, 1) << "the start screen lasts";
    EXPECT_EQ(State(), GameState::Playing) << "the start screen gives way to play, not to a death";
    EXPECT_EQ(GlobalValue::SaveLives(), lives);
    EXPECT_NEAR(Feet(Hero()).y, 3, 0.02f);
}

TEST_F(HeroLevelStartRun, APlayingHeroAboveTheLowerLimitStaysInTheGame) {
    Enter("hero_start");
    engine.Step();
    Play();
    InputSystem::Get()->Press("Right");
    Run(1);
    EXPECT_EQ(State(), GameState::Playing);
    EXPECT_TRUE(Hero()->isPlaying());
    EXPECT_GT(Feet(Hero()).x, 4.5f) << "the hero runs once the level plays";
}

}  // namespace
}  // namespace df::test
