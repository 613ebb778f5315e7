/*
 * Checks a box that can be opened by a shot, a direct call, a landing or a strike from below, and
 * gives its drop once. Depending on its type it stays as an open, passable box or is destroyed and
 * leaves an effect. The fixture turns the spawner's chance rolls off, so one "Drop" means one
 * opening.
 */
#include <gtest/gtest.h>

#include "items/BrokenTreasure.h"
#include "items/EnemySpawnItem.h"
#include "items/ItemFixture.h"
#include "items/ItemType.h"
#include "platform/render/SpriteRenderer.h"

namespace df::test {
namespace {

class BrokenTreasureTest : public ItemTest {
  protected:
    // A box on the floor (or with its bottom at `bottom`) that drops one "Drop" when opened.
    BrokenTreasure* MakeBox(BrokenTreasure::BlockTyle type, Vector2 bottom = {10, 0}) {
        GameObject* o = Solid("Box", {bottom.x, bottom.y + 0.4f}, {0.9f, 0.8f}, "Platform");
        o->AddComponent<SpriteRenderer>();
        auto* box = o->AddComponent<BrokenTreasure>();
        box->blockTyle = type;
        box->changeSprite = SpriteRef::Of(&openLook);
        auto* spawner = o->AddComponent<EnemySpawnItem>();
        spawner->useSpawn = false;
        spawner->forceSpawnRandomItem = {Template("Drop")->AddComponent<ItemType>()};
        engine.Step();
        return box;
    }

    Sprite openLook;
};

TEST_F(BrokenTreasureTest, AShotOpensTheBoxOnceAndItStaysOpenButNoLongerSolid) {
    BrokenTreasure* box = MakeBox(BrokenTreasure::BlockTyle::ChangeSprite);
    // Four ways of opening follow with no frame between them, so the box itself has to refuse the
    // last three.
    box->TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    box->TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    box->DestroyAndGivePlayerProp();
    box->StandOnEvent(hero->gameObject());
    engine.Step();
    EXPECT_TRUE(box->isWorked);
    EXPECT_EQ(CountNamed("Drop"), 1);
    EXPECT_EQ(CountNamed("Box"), 1);
    EXPECT_FALSE(box->GetComponent<Collider2D>()->enabled());
    EXPECT_EQ(box->GetComponent<SpriteRenderer>()->sprite(), &openLook);
}

TEST_F(BrokenTreasureTest, ADestroyableBoxBreaksIntoItsEffect) {
    BrokenTreasure* box = MakeBox(BrokenTreasure::BlockTyle::Destroyable);
    box->destroyFX = Template("Splinters");
    box->TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    engine.Step();
    // The box leaves the scene, yet its effect and its drop both stay.
    EXPECT_EQ(CountNamed("Box"), 0);
    ASSERT_EQ(CountNamed("Splinters"), 1);
    EXPECT_EQ(CountNamed("Drop"), 1);
}

TEST_F(BrokenTreasureTest, LandingOnTheBoxOpensItAndBouncesTheHero) {
    // Lifted first: a box made where the hero stands would open under its feet at once.
    hero->transform()->SetPosition({0, 1.5f, 0});
    BrokenTreasure* box = MakeBox(BrokenTreasure::BlockTyle::ChangeSprite, {0, 0});
    // MakeBox ran a frame with the hero in the air; the box's top is at y = 0.8, so it is not
    // reached yet.
    ASSERT_FALSE(box->isWorked);
    box->pushPlayerWhenHitFromAbove = {0, 8};
    ASSERT_GT(StepUntil([&] { return box->isWorked; }, 60), 0);
    // StepUntil stops in the frame the box opens, before gravity takes anything off the push of 8.
    EXPECT_FLOAT_EQ(hero->velocity.y, 8);
    EXPECT_EQ(CountNamed("Drop"), 1);
}

TEST_F(BrokenTreasureTest, StrikingTheBoxFromBelowOpensItAndStopsTheJump) {
    BrokenTreasure* box = MakeBox(BrokenTreasure::BlockTyle::ChangeSprite, {0, 2});
    hero->Jump();
    ASSERT_GT(StepUntil([&] { return box->isWorked; }, 40), 0);
    // The rise has ended in the very frame the box opened.
    EXPECT_LE(hero->velocity.y, 0);
    EXPECT_EQ(CountNamed("Drop"), 1);
}

}  // namespace
}  // namespace df::test
