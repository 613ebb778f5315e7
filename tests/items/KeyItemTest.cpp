/*
 * Puts the shipped key within the hero's reach and checks that the game manager then has it, and
 * out of his reach to check that another object does not take it.
 */
#include <gtest/gtest.h>

#include "items/ItemFixture.h"
#include "items/KeyItem.h"

namespace df::test {
namespace {

using KeyItemTest = ItemTest;

TEST_F(KeyItemTest, TheHeroTakesTheKeyAndTheLevelHasIt) {
    ASSERT_NE(PlaceShipped<KeyItem>("templates/items/Key", {0, 0.4f}), nullptr);
    EXPECT_FALSE(gm->isHasKey());
    engine.Run(2);
    EXPECT_TRUE(gm->isHasKey());
    EXPECT_EQ(CountNamed("Key"), 0);
    EXPECT_EQ(CountNamed("PickupFlash"), 1);  // one effect although both hero colliders touch it
}

TEST_F(KeyItemTest, OnlyTheHeroCanTakeIt) {
    PlaceShippedTemplate("templates/items/Key", {5, 0.4f});
    // Overlaps the key at x = 5 while the hero stays at the origin.
    Pickup("Passer", {5, 0.4f});
    engine.Run(3);
    EXPECT_FALSE(gm->isHasKey());
    EXPECT_EQ(CountNamed("Key"), 1);
}

}  // namespace
}  // namespace df::test
