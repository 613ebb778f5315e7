#include <gtest/gtest.h>

#include "camera/CameraLookPoint.h"
#include "enemies/groups/ArenaFixture.h"

namespace df::test {
namespace {

using LookPointWarningTest = ArenaWorld;

// The shipped look point shows the arena warning while it takes the camera, and hides it
// when it hands the camera back.
TEST_F(LookPointWarningTest, TheLookPointShowsTheWarningWhileItLooks) {
    GameObject* point = PlaceShippedTemplate("templates/level/LookPoint", {4, 0.5f});
    GameObject* look = GameObject::Create("Look");
    look->transform().SetPosition({12, 2, 0});
    point->GetComponent<CameraLookPoint>()->targetCameraLook = look;
    engine.Step();
    EXPECT_FALSE(WarningShown());
    hero->transform()->SetPosition({4, 0, 0});
    ASSERT_GT(StepUntil([&] { return !follow->isFollowing; }, 5), 0);
    EXPECT_TRUE(WarningShown());
    ASSERT_GT(StepUntil([&] { return follow->isFollowing; }, 600), 0);
    EXPECT_FALSE(WarningShown());
}

}  // namespace
}  // namespace df::test
