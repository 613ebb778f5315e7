/*
 * Checks the geometry behind transforms: Euler angles read back from quaternions, world and local
 * placement under a parent, turning about a point, and the stepping helpers in Vector2 and Mathf.
 * Angles from plain quaternions are compared exactly, while positions that pass through a parent
 * are compared within a small tolerance. The transform tests hold an engine because they create
 * game objects; the pure maths tests need none.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Mathf.h"

namespace df::test {
namespace {

constexpr float kTol = 1e-4f;

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, kTol);
    EXPECT_NEAR(a.y, b.y, kTol);
    EXPECT_NEAR(a.z, b.z, kTol);
}

class TransformTest : public ::testing::Test {
  protected:
    Engine engine;
};

TEST(QuaternionTest, EulerAnglesReadBackInZeroTo360AndFacingIsExact) {
    struct Case {
        Vector3 in, out;
    };
    // Angles come back within 0 to 360, so -90 reads as 270 and 450 as 90. Half a turn about x
    // reads as (0, 180, 180), which is the same orientation written another way.
    const Case cases[] = {
        {{0, 180, 0}, {0, 180, 0}}, {{0, -180, 0}, {0, 180, 0}},  {{0, 0, -90}, {0, 0, 270}},
        {{0, 0, 450}, {0, 0, 90}},  {{180, 0, 0}, {0, 180, 180}}, {{0, 0, 30}, {0, 0, 30}},
    };
    for (const Case& c : cases) {
        const Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        EXPECT_EQ(e.x, c.out.x) << c.in.x << "," << c.in.y << "," << c.in.z;
        EXPECT_EQ(e.y, c.out.y) << c.in.x << "," << c.in.y << "," << c.in.z;
        EXPECT_EQ(e.z, c.out.z) << c.in.x << "," << c.in.y << "," << c.in.z;
    }
}

TEST_F(TransformTest, ChildrenFollowParentsThroughTurnsAndFlips) {
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c");
    c->transform().SetParent(&p->transform(), false);
    // The offset of 1 gives x = 5 + 1 = 6. Half a turn about y makes it 5 - 1 = 4, and so does a
    // parent scale of -1 without the turn.
    c->transform().SetLocalPosition({1, 0, 0});
    p->transform().SetPosition({5, 5, 0});
    ExpectNear(c->transform().position(), {6, 5, 0});
    p->transform().SetEulerAngles({0, 180, 0});
    ExpectNear(c->transform().position(), {4, 5, 0});
    ExpectNear(c->transform().right(), {-1, 0, 0});
    p->transform().SetEulerAngles({0, 0, 0});
    p->transform().SetLocalScale({-1, 1, 1});
    ExpectNear(c->transform().position(), {4, 5, 0});
    EXPECT_EQ(c->transform().lossyScale().x, -1.0f);
}

TEST_F(TransformTest, ReparentingKeepsWorldOrLocalPlacement) {
    GameObject* p = GameObject::Create("p");
    p->transform().SetPosition({10, 0, 0});
    GameObject* a = GameObject::Create("a");
    a->transform().SetPosition({3, 0, 0});
    a->transform().SetParent(&p->transform());
    ExpectNear(a->transform().position(), {3, 0, 0});
    // By default the world position is kept, so the local one becomes 3 - 10 = -7. With false the
    // local 3 is kept and the world position becomes 10 + 3 = 13.
    ExpectNear(a->transform().localPosition(), {-7, 0, 0});
    GameObject* b = GameObject::Create("b");
    b->transform().SetPosition({3, 0, 0});
    b->transform().SetParent(&p->transform(), false);
    ExpectNear(b->transform().position(), {13, 0, 0});
}

TEST_F(TransformTest, ADepthScaleOfZeroDoesNotBreakConversions) {
    GameObject* p = GameObject::Create("p");
    p->transform().SetLocalScale({1, 1, 0});
    GameObject* c = GameObject::Create("c");
    c->transform().SetParent(&p->transform(), false);
    // Turning a world position into a local one has to undo the parent's scale, and dividing 0 by
    // the z scale of 0 would give NaN.
    c->transform().SetPosition({2, 2, 0});
    const Vector3 pos = c->transform().position();
    EXPECT_FALSE(std::isnan(pos.x) || std::isnan(pos.y));
}

TEST_F(TransformTest, RotateAroundAndMoveTowards) {
    GameObject* a = GameObject::Create("a");
    a->transform().SetPosition({1, 0, 0});
    a->transform().RotateAround({0, 0, 0}, {0, 0, 1}, 90);
    ExpectNear(a->transform().position(), {0, 1, 0});
    EXPECT_NEAR(a->transform().eulerAngles().z, 90, kTol);
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {10, 0}, 3), Vector2(3, 0));
    // The step of 3 is longer than the distance of 1, so the result is the target itself.
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {1, 0}, 3), Vector2(1, 0));
}

TEST(MathfTest, SignOfZeroIsPlusOneAndSmoothDampNeverOvershoots) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.5f), -1.0f);
    float v = 0;
    float x = 0;
    for (int i = 0; i < 600; ++i) {
        // v is passed by reference and carries the speed from one call to the next; 600 steps of
        // 1/60 s cover 10 seconds.
        x = Mathf::SmoothDamp(x, 10, v, 0.1f, 1.0f / 60);
        ASSERT_LE(x, 10.0f);
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);
    // A state that would carry it past the target lands on the target and stops.
    float fast = 1000;
    // At a speed of 1000, one step would cover about 16.7 units with only 0.1 left to go.
    EXPECT_EQ(Mathf::SmoothDamp(9.9f, 10, fast, 0.1f, 1.0f / 60), 10.0f);
    EXPECT_EQ(fast, 0.0f);
}

}  // namespace
}  // namespace df::test
