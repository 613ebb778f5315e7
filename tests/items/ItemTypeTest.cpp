/*
 * Checks what an ItemType adds to coins, bullets, health and score, and how a thrown item differs
 * from one placed by hand. PlacedItem builds an item without calling Init, while Thrown clones a
 * template and calls Init before the first step. The tests then let the hero at the origin touch
 * the item during engine steps or call Collect directly, and read the outcome from GlobalValue,
 * the hero and the game manager. Frame counts take 60 steps as one second.
 */
#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "items/ItemFixture.h"
#include "items/ItemType.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace df::test {
namespace {

class ItemTypeTest : public ItemTest {
  protected:
    // Init is not called, so the item behaves as hand-placed. Its fields are set before the
    // caller's next engine step.
    ItemType* PlacedItem(const std::string& name, Vector2 at, ItemType::Type type, int amount) {
        auto* item = Pickup(name, at)->AddComponent<ItemType>();
        item->itemType = type;
        item->amount = amount;
        return item;
    }

    // A thrown-out item on the floor at x, the way a drop makes one.
    ItemType* Thrown(float x, Vector2 push) {
        // The template gets no Rigidbody2D. A radius of 0.25 at a height of 0.25 puts the item's
        // lowest point exactly on the floor.
        GameObject* source = Template("Thrown");
        source->SetLayer(Layer("Item"));
        source->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
        source->AddComponent<ItemType>();
        GameObject* o = engine.Instantiate(*source, {x, 0.25f, 0}, Quaternion::identity());
        auto* item = o->GetComponent<ItemType>();
        item->Init(true, push);
        return item;
    }
};

// The hero picks up what stays in its trigger area; a few fixed cases per kind of item.
TEST_F(ItemTypeTest, TouchingEachKindChangesThePersistedValuesByItsAmount) {
    // Expected: 10 + 3 = 13 coins; 4 + 5 = 9 bullets cut to the limit of 6; health 1 + 1 = 2, then
    // 2 + 5 = 7 cut to 3. Each item is run before the next is placed, so the changes do not mix.
    GlobalValue::SetSavedCoins(10);
    GlobalValue::normalBulletLimited = 6;
    GlobalValue::SetBullets(4);
    hero->GiveHealth(-2, nullptr);  // 1 of 3

    PlacedItem("Coin", {0, 0.4f}, ItemType::Type::coin, 3);
    engine.Run(3);
    EXPECT_EQ(GlobalValue::SavedCoins(), 13);

    PlacedItem("Darts", {0, 0.4f}, ItemType::Type::bullet, 5);
    engine.Run(3);
    EXPECT_EQ(GlobalValue::Bullets(), 6);  // the pack does not overfill the stock

    PlacedItem("Heart", {0, 0.4f}, ItemType::Type::hearth, 1);
    engine.Run(3);
    EXPECT_EQ(hero->Health(), 2);
    PlacedItem("BigHeart", {0, 0.4f}, ItemType::Type::hearth, 5);
    engine.Run(3);
    EXPECT_EQ(hero->Health(), 3);  // capped at the hero's maximum

    for (const char* name : {"Coin", "Darts", "Heart", "BigHeart"}) {
        EXPECT_EQ(CountNamed(name), 0) << name;
    }
    EXPECT_GT(gm->PlayerScore, 0);
}

TEST_F(ItemTypeTest, BothOfTheHerosCollidersTouchingACoinCountItOnce) {
    GlobalValue::SetSavedCoins(0);
    PlacedItem("Coin", {0, 0.4f}, ItemType::Type::coin, 1);
    // Ten frames leave time for a second contact to pay out as well, which would make the total 2.
    engine.Run(10);
    EXPECT_EQ(GlobalValue::SavedCoins(), 1);
}

TEST_F(ItemTypeTest, NothingIsCollectedWhileTheHeroIsNotPlaying) {
    GlobalValue::SetSavedCoins(0);
    hero->SetIsPlaying(false);
    PlacedItem("Coin", {0, 0.4f}, ItemType::Type::coin, 1);
    engine.Run(10);
    EXPECT_EQ(GlobalValue::SavedCoins(), 0);
    EXPECT_EQ(CountNamed("Coin"), 1);
}

struct ScoreCase {
    std::string name;
    ItemType::Type type;
    int lowest;
    int highest;
};

class ItemScoreTest : public ItemTypeTest, public ::testing::WithParamInterface<ScoreCase> {};

// Enough pick-ups that every value of the range turns up, and none outside it.
TEST_P(ItemScoreTest, EachPickUpScoresWithinItsRange) {
    const ScoreCase& c = GetParam();
    int lowest = INT_MAX;
    int highest = INT_MIN;
    // The item lies far from the hero and carries amount 0, so the score comes from the direct
    // Collect call. 600 tries suit the widest range, the dart pack's 80 values from 20 to 99: with
    // even odds, a given end value would be missed about once in 2000 runs.
    for (int i = 0; i < 600; ++i) {
        ItemType* item = PlacedItem("Far", {20, 5}, c.type, 0);
        engine.Step();
        const int before = gm->PlayerScore;
        item->Collect();
        const int gained = gm->PlayerScore - before;
        lowest = std::min(lowest, gained);
        highest = std::max(highest, gained);
    }
    EXPECT_EQ(lowest, c.lowest);
    EXPECT_EQ(highest, c.highest);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ItemScoreTest,
                         ::testing::ValuesIn(std::vector<ScoreCase>{
                             {"Coin", ItemType::Type::coin, 1, 19},
                             {"DartPack", ItemType::Type::bullet, 20, 99},
                             {"Heart", ItemType::Type::hearth, 100, 129},
                         }),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

TEST_F(ItemTypeTest, AHandPlacedCoinIsCollectibleAtOnceAndNeverExpires) {
    ItemType* coin = PlacedItem("Coin", {10, 0.4f}, ItemType::Type::coin, 1);
    engine.Step();
    EXPECT_TRUE(coin->allowCollect);
    engine.Run(60 * 20);
    EXPECT_EQ(CountNamed("Coin"), 1);
    EXPECT_TRUE(coin->gameObject()->GetComponent<Collider2D>()->isTrigger());
}

TEST_F(ItemTypeTest, AThrownItemIsCollectibleOnlyOnceFallingAndExpiresSixSecondsLater) {
    GlobalValue::SetSavedCoins(0);
    ItemType* item = Thrown(10, {0, 5});
    // The body is read after one step because Thrown adds none; the item must have it by then.
    auto* body = [&] {
        engine.Step();
        return item->GetComponent<Rigidbody2D>();
    }();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(item->GetComponent<Collider2D>()->isTrigger());  // it lands on the floor

    // Starts at 1 for the step already taken above. The limit of 120 ends the loop even if the
    // item keeps rising.
    int frames = 1;
    while (body->velocity().y > 0 && frames < 120) {
        item->Collect();  // the hero touching it while it rises
        EXPECT_FALSE(item->allowCollect);
        engine.Step();
        ++frames;
    }
    EXPECT_EQ(GlobalValue::SavedCoins(), 0);
    // The loop stops once the upward speed is gone; one more step lets the item react and allow
    // collection.
    engine.Step();
    EXPECT_TRUE(item->allowCollect);

    // After 358 frames the item is still there; 3 more make 361, just past 6 * 60 = 360.
    engine.Run(6 * 60 - 2);
    EXPECT_EQ(CountNamed("Thrown"), 1);
    engine.Run(3);
    EXPECT_EQ(CountNamed("Thrown"), 0);
}

TEST_F(ItemTypeTest, AThrownItemRestsOnTheFloorWithoutPushingTheHero) {
    hero->SetIsPlaying(false);  // it would be collected at once
    ItemType* item = Thrown(0.1f, {0, 2});
    engine.Run(90);
    EXPECT_NEAR(item->transform()->position().y, 0.25f, 0.05f);
    EXPECT_NEAR(Feet(hero).x, 0, 1e-4f);
}

// `push` goes to Init and `own` to the template's forceSpawn; the last two fields are the launch
// expected from them.
struct LaunchCase {
    std::string name;
    Vector2 push;
    Vector2 own;
    float spread;  // the horizontal speed lies in [-spread, spread]
    float upward;
};

class ItemLaunchTest : public ItemTypeTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(ItemLaunchTest, InitReplacesTheLaunchUnlessThePushIsZero) {
    const LaunchCase& c = GetParam();
    GameObject* source = Template("Launched");
    source->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
    source->AddComponent<Rigidbody2D>()->SetGravityScale(0);  // keeps its launch velocity
    source->AddComponent<ItemType>()->forceSpawn = c.own;
    float left = 0;
    float right = 0;
    for (int i = 0; i < 40; ++i) {
        GameObject* o = engine.Instantiate(*source, {-20.0f + static_cast<float>(i), 10, 0},
                                           Quaternion::identity());
        o->GetComponent<ItemType>()->Init(true, c.push);
        engine.Step();
        const Vector2 v = o->GetComponent<Rigidbody2D>()->velocity();
        EXPECT_FLOAT_EQ(v.y, c.upward);
        EXPECT_LE(std::abs(v.x), c.spread + 1e-5f);
        left = std::min(left, v.x);
        right = std::max(right, v.x);
        engine.Destroy(o);
    }
    // The launches must pass half the spread on both sides, below -1.5 and above 1.5 for a spread
    // of 3, so a fixed sign or a constant speed fails. A spread of 0 has no sides to check.
    if (c.spread > 0) {
        EXPECT_LT(left, -c.spread / 2);
        EXPECT_GT(right, c.spread / 2);
    }
}

// A push of {0, 0} leaves {-3, 6} in force: up to 3 sideways and exactly 6 up. {0, 3} has a zero x
// but is not a zero push, so it still replaces {-5, 5} and the item goes straight up.
INSTANTIATE_TEST_SUITE_P(Pushes, ItemLaunchTest,
                         ::testing::ValuesIn(std::vector<LaunchCase>{
                             {"ZeroKeepsTheTemplates", {0, 0}, {-3, 6}, 3, 6},
                             {"GivenPushReplacesIt", {2, 4}, {-5, 5}, 2, 4},
                             {"StraightUp", {0, 3}, {-5, 5}, 0, 3},
                         }),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

TEST_F(ItemTypeTest, ACollectedItemShowsItsPooledEffectWhereItWas) {
    GameObject* spark = Template("Spark");
    Pool(spark, 2);
    ItemType* coin = PlacedItem("Coin", {0, 0.4f}, ItemType::Type::coin, 1);
    coin->effect = spark;
    engine.Run(3);
    // The pool holds two copies, but one pick-up must leave exactly one of them active.
    std::vector<GameObject*> shown;
    for (GameObject* o : engine.ActiveObjects()) {
        if (o->name() == "Spark") {
            shown.push_back(o);
        }
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->transform().position(), Vector3(0, 0.4f, 0));
}

}  // namespace
}  // namespace df::test
