#include <gtest/gtest.h>

#include "items/ItemFixture.h"
#include "items/SpeedItem.h"

namespace df::test {
namespace {

using SpeedItemTest = ItemTest;

TEST_F(SpeedItemTest, TheHeroTouchingItRunsFasterForItsTime) {
    auto* item = Pickup("Speed", {0, 0.4f})->AddComponent<SpeedItem>();
    item->mulSpeed = 2;
    item->time = 3;
    GameObject* flash = Template("Flash");
    item->Effect = flash;
    ASSERT_GT(StepUntil([&] { return hero->mulSpeedc == 2; }, 3), 0);
    EXPECT_EQ(CountNamed("Speed"), 0);
    EXPECT_EQ(CountNamed("Flash"), 1);  // once, though both hero colliders touch it
    engine.Run(3 * 60 - 3);
    EXPECT_FLOAT_EQ(hero->mulSpeedc, 2);
    engine.Run(5);
    EXPECT_FLOAT_EQ(hero->mulSpeedc, 1);
}

TEST_F(SpeedItemTest, OtherObjectsDoNotTakeIt) {
    Pickup("Speed", {5, 0.4f})->AddComponent<SpeedItem>();
    Pickup("Passer", {5, 0.4f});
    engine.Run(3);
    EXPECT_EQ(CountNamed("Speed"), 1);
    EXPECT_FLOAT_EQ(hero->mulSpeedc, 1);
}

}  // namespace
}  // namespace df::test
