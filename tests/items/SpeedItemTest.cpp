/*
 * Checks that a SpeedItem multiplies the hero's speed for its time and then sets it back to 1, and
 * that another object does not take it.
 */
#include <gtest/gtest.h>

#include "items/ItemFixture.h"
#include "items/SpeedItem.h"

namespace df::test {
namespace {

using SpeedItemTest = ItemTest;

TEST_F(SpeedItemTest, TheHeroTouchingItRunsFasterForItsTime) {
    auto* item = PlaceShipped<SpeedItem>("templates/items/SpeedItem", {0, 0.4f});
    ASSERT_NE(item, nullptr);
    item->mulSpeed = 2;
    item->time = 3;
    ASSERT_GT(StepUntil([&] { return hero->mulSpeedc == 2; }, 3), 0);
    EXPECT_EQ(CountNamed("SpeedItem"), 0);
    EXPECT_EQ(CountNamed("PickupFlash"), 1);  // once, though both hero colliders touch it
    // 177 frames after the speed changed it must still be 2; 5 more make 182, past the 180 of
    // three seconds.
    engine.Run(3 * 60 - 3);
    EXPECT_FLOAT_EQ(hero->mulSpeedc, 2);
    engine.Run(5);
    EXPECT_FLOAT_EQ(hero->mulSpeedc, 1);
}

TEST_F(SpeedItemTest, OtherObjectsDoNotTakeIt) {
    PlaceShippedTemplate("templates/items/SpeedItem", {5, 0.4f});
    Pickup("Passer", {5, 0.4f});
    engine.Run(3);
    EXPECT_EQ(CountNamed("SpeedItem"), 1);
    EXPECT_FLOAT_EQ(hero->mulSpeedc, 1);
}

}  // namespace
}  // namespace df::test
