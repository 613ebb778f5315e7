/*
 * Follows one thrown piece through its life: a random throw, a collider that comes on late, a fade
 * and its removal. The checks depend on the frame count, so adding or removing a step shifts those
 * after it.
 */
#include <gtest/gtest.h>

#include "items/BlockDestroyEffect.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace df::test {
namespace {

TEST(BlockDestroyEffectTest, FliesOffCollidesAfterItsDelayAndFadesOutAfterItsLife) {
    Engine engine;
    // A fixed seed makes the throw the same in each run.
    Random::InitState(3);
    GameObject* o = GameObject::Create("Piece");
    auto* sprite = o->AddComponent<SpriteRenderer>();
    sprite->color = Color{1, 0.5f, 0.25f, 1};
    auto* body = o->AddComponent<Rigidbody2D>();
    // Without gravity the speed after the first frame is still the throw itself.
    body->SetGravityScale(0);
    auto* collider = o->AddComponent<BoxCollider2D>();
    auto* piece = o->AddComponent<BlockDestroyEffect>();
    piece->forceMin = {-2, 3};
    piece->forceMax = {-1, 4};
    piece->timeToLive = 0.5f;
    piece->delayToCollision = 0.1f;

    engine.Step();
    const Vector2 v = body->velocity();
    EXPECT_GE(v.x, -2);
    EXPECT_LE(v.x, -1);
    EXPECT_GE(v.y, 3);
    EXPECT_LE(v.y, 4);
    EXPECT_FALSE(collider->enabled());
    // The delay of 0.1 s is 6 frames.
    engine.Run(6);
    EXPECT_TRUE(collider->enabled());

    engine.Run(24);  // its life is over: 5 % fade a frame from here
    EXPECT_LT(sprite->color.a, 1);
    EXPECT_FLOAT_EQ(sprite->color.r, 1);
    EXPECT_FLOAT_EQ(sprite->color.g, 0.5f);
    // 0.95^n < 0.05 first at n = 59.
    engine.Run(50);
    // After 50 fades the alpha is about 0.08, still above 0.05; 12 more go past the 59 needed.
    EXPECT_FALSE(o->isDestroying());
    engine.Run(12);
    EXPECT_EQ(engine.FindObjectOfType<BlockDestroyEffect>(), nullptr);
}

}  // namespace
}  // namespace df::test
