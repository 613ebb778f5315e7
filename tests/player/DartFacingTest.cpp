#include <gtest/gtest.h>

#include "LevelMapRun.h"
#include "platform/render/SpriteRenderer.h"
#include "player/BouncingBullet.h"

namespace df::test {
namespace {

class DartFacingRun : public LevelMapRun {};

// dart_slope: a tile floor at y = 3, the hero at x = 7 facing right, and an 85° face (drawn in
// the collision object layer) rising from the floor at x = 10. The shipped hero's dart flies
// right, turns back at the face and must then point left.
TEST_F(DartFacingRun, ADartTurnedBackAtASteepSlopePointsTheWayItFlies) {
    GlobalValue::SetBullets(3);
    Enter("dart_slope");
    engine.Step();
    Play();
    engine.Step();
    InputSystem::Get()->Press("X");
    BouncingBullet* dart = nullptr;
    for (int frame = 0; frame < 60 && !dart; ++frame) {
        engine.Step();
        dart = Placed<BouncingBullet>();
    }
    ASSERT_NE(dart, nullptr) << "the hero throws a dart";
    const auto* sprite = dart->GetComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_GT(dart->_direction.x, 0);
    EXPECT_FALSE(sprite->flipX);
    for (int frame = 0; frame < 120 && dart->_direction.x > 0; ++frame) {
        engine.Step();
    }
    ASSERT_LT(dart->_direction.x, 0) << "the dart turns back at the face";
    EXPECT_LT(dart->transform()->position().x, 10.2f);
    EXPECT_TRUE(sprite->flipX) << "the dart still points right while it flies left";
    engine.Step();
    EXPECT_LT(dart->velocity.x, 0);
    EXPECT_TRUE(sprite->flipX);
}

}  // namespace
}  // namespace df::test
