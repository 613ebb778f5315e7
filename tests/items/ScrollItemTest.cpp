/*
 * Checks a scroll's rewards, the record that it was taken in a level, and its removal when that
 * level is played again. Remembering a scroll needs a DefaultValue object in the scene, and
 * removing a remembered one needs a component whose class is named GameMode, so the tests add or
 * leave out these objects to reach each outcome.
 */
#include <memory>

#include <gtest/gtest.h>

#include "items/ItemFixture.h"
#include "items/ScrollItem.h"
#include "platform/core/ClassInfo.h"
#include "values/DefaultValue.h"

namespace df::test {
namespace {

// The scroll asks only whether a settings object of this class name is there.
class GameModeStandIn : public Component {};

class ScrollItemTest : public ItemTest {
  protected:
    // Runs after the ItemTest constructor, whose reset of the run values would otherwise come on
    // top of these. The tests measure rewards against 10 coins, 2 lives and 0 scrolls.
    ScrollItemTest() {
        GlobalValue::levelPlaying = 4;
        GlobalValue::SetSavedCoins(10);
        GlobalValue::SetSaveLives(2);
        GlobalValue::SetScroll(0);
    }

    ScrollItem* Scroll(int id, Vector2 at = {0, 0.4f}) {
        auto* s = PlaceShipped<ScrollItem>("templates/items/Scroll", at);
        s->ID = id;
        return s;
    }

    // Outlives the engine, which reads it while tearing the objects down.
    static const ClassInfo& GameModeInfo() {
        static const ClassInfo info = [] {
            ClassInfo i;
            i.name = "GameMode";
            i.create = [] { return std::make_unique<GameModeStandIn>(); };
            return i;
        }();
        return info;
    }
};

// The rewards are 100 coins and one life: 10 becomes 110 and 2 becomes 3. The record is kept per
// level and ID, so scroll 1 of level 4 stays untaken.
TEST_F(ScrollItemTest, TheHeroTakesAScrollForItsRewardsAndItIsRememberedForTheLevel) {
    GameObject::Create("Defaults")->AddComponent<DefaultValue>();
    Scroll(2);
    engine.Run(3);
    EXPECT_EQ(CountNamed("Scroll"), 0);
    EXPECT_EQ(GlobalValue::Scroll(), 1);  // once, though both hero colliders touch it
    EXPECT_TRUE(GlobalValue::IsScrollLevelAte(4, 2));
    EXPECT_FALSE(GlobalValue::IsScrollLevelAte(4, 1));
    EXPECT_EQ(GlobalValue::SavedCoins(), 110);
    EXPECT_EQ(GlobalValue::SaveLives(), 3);
}

TEST_F(ScrollItemTest, WithoutDefaultValuesTheRewardsComeButTheScrollIsNotRemembered) {
    Scroll(2)->Collect();
    EXPECT_EQ(GlobalValue::SavedCoins(), 110);
    EXPECT_EQ(GlobalValue::SaveLives(), 3);
    EXPECT_EQ(GlobalValue::Scroll(), 0);
    EXPECT_FALSE(GlobalValue::IsScrollLevelAte(4, 2));
}

// The record and the GameMode object are in place before StartGame, and the step after it lets the
// scroll go. Both scrolls lie far from the hero, so a missing one was not picked up.
TEST_F(ScrollItemTest, OnReplayARememberedScrollRemovesItselfWithoutRewards) {
    GlobalValue::SetScrollLevelAte(2);
    GameObject::Create("GameMode")->AddComponent(GameModeInfo());
    Scroll(1, {10, 0.4f});
    Scroll(2, {12, 0.4f});
    gm->StartGame();
    engine.Step();
    ASSERT_EQ(CountNamed("Scroll"), 1);
    EXPECT_EQ(engine.FindObjectOfType<ScrollItem>()->ID, 1);
    EXPECT_EQ(GlobalValue::SavedCoins(), 10);
    EXPECT_EQ(GlobalValue::SaveLives(), 2);
}

TEST_F(ScrollItemTest, WithoutTheGameModeARememberedScrollStays) {
    GlobalValue::SetScrollLevelAte(2);
    Scroll(2, {12, 0.4f});
    gm->StartGame();
    engine.Step();
    EXPECT_EQ(CountNamed("Scroll"), 1);
}

}  // namespace
}  // namespace df::test
