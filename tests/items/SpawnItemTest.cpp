/*
 * Checks that a SpawnItem launches its body with a speed between minForce and maxForce and is gone
 * once timeToLive has passed.
 */
#include <gtest/gtest.h>

#include "items/SpawnItem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace df::test {
namespace {

TEST(SpawnItemTest, IsThrownWithinItsForcesAndGoesAfterItsTime) {
    Engine engine;
    Random::InitState(5);
    GameObject* o = GameObject::Create("Piece");
    auto* body = o->AddComponent<Rigidbody2D>();
    body->SetGravityScale(0);
    auto* piece = o->AddComponent<SpawnItem>();
    // Both y values are 2, so the upward speed is exact, while x may fall anywhere from 1 to 3.
    piece->minForce = {1, 2};
    piece->maxForce = {3, 2};
    piece->timeToLive = 1;
    engine.Step();
    EXPECT_GE(body->velocity().x, 1);
    EXPECT_LE(body->velocity().x, 3);
    EXPECT_FLOAT_EQ(body->velocity().y, 2);
    // 59 frames in all, just short of one second; 3 more make 62.
    engine.Run(58);
    EXPECT_NE(engine.FindObjectOfType<SpawnItem>(), nullptr);
    engine.Run(3);
    EXPECT_EQ(engine.FindObjectOfType<SpawnItem>(), nullptr);
}

}  // namespace
}  // namespace df::test
