/*
 * Checks that a DartTarget counts each hit and that its sprite's flash ends by itself.
 */
#include <gtest/gtest.h>

#include "level/DartTarget.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace df::test {
namespace {

TEST(DartTargetTest, CountsHitsAndFlashesWhiteForATenthOfASecond) {
    Engine engine;
    GameObject* o = GameObject::Create("Target");
    auto* sprite = o->AddComponent<SpriteRenderer>();
    auto* target = o->AddComponent<DartTarget>();
    engine.Step();
    target->TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    target->TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    EXPECT_EQ(target->hits, 2);
    EXPECT_TRUE(sprite->flash());
    // A tenth of a second is 6 frames: after 5 the flash is still on, after 7 it is over.
    engine.Run(5);
    EXPECT_TRUE(sprite->flash());
    engine.Run(2);
    EXPECT_FALSE(sprite->flash());
}

}  // namespace
}  // namespace df::test
