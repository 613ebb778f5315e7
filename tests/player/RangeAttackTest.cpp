/*
 * Checks when the hero may throw a dart, what that costs and where the dart starts. The fixture
 * pools the shipped dart, MakeThrower builds a hero whose RangeAttack fires it, and Flying lists
 * what is in the air. Depending on the test, a throw is asked for through the Player, a bound key
 * or RangeAttack::Fire itself. The stock lives in GlobalValue, which outlasts a single test, so
 * the tests set it once the hero is made and the fixture resets it at the end.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "player/DartFixture.h"
#include "player/HeroFixture.h"
#include "player/RangeAttack.h"
#include "pool/SpawnSystemHelper.h"
#include "values/DefaultValue.h"
#include "values/DefaultValueKeyboard.h"
#include "values/GlobalValue.h"

namespace df::test {
namespace {

constexpr int kStockLimit = 6;
constexpr Vector2 kFirePoint{0.35f, 0.45f};

// The shipped hero on flat ground, its thrower and fire point, and a pool of five shipped darts.
class RangeAttackTest : public HeroTest {
  protected:
    RangeAttackTest() : dart(ShippedDart()) {
        GlobalValue::normalBulletLimited = kStockLimit;
        TileGround("Floor", -30, 30);
        GameObject* pool = GameObject::Create("Pool");
        auto* helper = pool->AddComponent<SpawnSystemHelper>();
        // Must be the template that the hero's thrower refers to, since clones are looked up by
        // template; MakeThrower checks that they match.
        helper->objectsToPreload = {dart};
        helper->objectsToPreloadTimes = {5};
    }
    ~RangeAttackTest() override { GlobalValue::ResetRunValues(); }

    Player* MakeThrower(float fireRate, bool allowed = true) {
        return MakeHero({0, 0}, [&](Player& p) {
            p.allowRangeAttack = allowed;
            auto* thrower = p.GetComponent<RangeAttack>();
            // A failed assert leaves just this lambda: the test is marked as failed but goes on
            // after MakeThrower.
            ASSERT_NE(thrower, nullptr);
            thrower->fireRate = fireRate;
            ASSERT_EQ(thrower->bouncingBullet.get(), dart->GetComponent<BouncingBullet>());
            ASSERT_TRUE(thrower->FirePoint);
            EXPECT_TRUE(Near(thrower->FirePoint->transform().localPosition(),
                             {kFirePoint.x, kFirePoint.y, 0}, 1e-5f));
        });
    }

    // Darts waiting in the pool are inactive and not found, so an empty result means that nothing
    // was thrown.
    std::vector<BouncingBullet*> Flying() const {
        return engine.FindObjectsOfType<BouncingBullet>();
    }

    GameObject* dart = nullptr;
};

struct StockCase {
    const char* name;
    int stock;
    bool unlimited;
    float fireRate;
    int gapFrames;  // between the two presses
    bool allowed;
    int launched;
    int left;
};

class FireStockTest : public RangeAttackTest, public ::testing::WithParamInterface<StockCase> {};

TEST_P(FireStockTest, TwoPressesLaunchWhatTheStockAndTheRateAllow) {
    const StockCase& c = GetParam();
    if (c.unlimited) {
        GameObject::Create("DefaultValue")->AddComponent<DefaultValue>()->defaultBulletMax = true;
    }
    Player* hero = MakeThrower(c.fireRate, c.allowed);
    GlobalValue::normalBulletLimited = kStockLimit;
    GlobalValue::SetBullets(c.stock);
    hero->RangeAttack(false);
    engine.Run(c.gapFrames);
    hero->RangeAttack(false);
    // The first dart has to be still in flight at this point, up to 32 frames after its press, or
    // the count would be one short.
    engine.Run(2);
    EXPECT_EQ(static_cast<int>(Flying().size()), c.launched);
    EXPECT_EQ(GlobalValue::Bullets(), c.left);
}

// With a rate of 0.3 s, 12 frames are 0.2 s and the second press is refused, leaving 5 - 1 = 4
// darts. 24 frames are 0.4 s, both presses count and 5 - 2 = 3 are left. The unlimited case throws
// twice from a stock of 0 and leaves it at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, FireStockTest,
    ::testing::Values(StockCase{"LastDartThenNothing", 1, false, 0, 30, true, 1, 0},
                      StockCase{"EmptyStockRefuses", 0, false, 0, 30, true, 0, 0},
                      StockCase{"UnlimitedIgnoresTheStock", 0, true, 0, 30, true, 2, 0},
                      StockCase{"RateRefusesAPress02sLater", 5, false, 0.3f, 12, true, 1, 4},
                      StockCase{"RateAcceptsAPress04sLater", 5, false, 0.3f, 24, true, 2, 3},
                      StockCase{"HeroNotAllowedToFire", 5, false, 0, 30, false, 0, 5}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(RangeAttackTest, TheBoundFireKeyThrowsOneDartPerPress) {
    GameObject::Create("Keys")->AddComponent<DefaultValueKeyboard>()->keyNormalBullet = {"X"};
    // A rate of 0 sets no wait between throws, so if holding the key counted as pressing it, more
    // than one dart would leave.
    MakeThrower(0);
    GlobalValue::SetBullets(3);
    Keys().Press("X");
    engine.Run(10);  // held: still one dart
    Keys().Release("X");
    engine.Step();
    EXPECT_EQ(Flying().size(), 1u);
    EXPECT_EQ(GlobalValue::Bullets(), 2);
}

struct AimCase {
    const char* name;
    bool faceLeft;
    bool inverse;
    bool sliding;
    float dirX;
    // A world position, equal to the offset from the hero because he stands at x = 0.
    float startX;
};

class AimTest : public RangeAttackTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(AimTest, TheDartStartsAtTheFirePointAndFliesTheRightWay) {
    const AimCase& c = GetParam();
    Player* hero = MakeThrower(0);
    GlobalValue::SetBullets(3);
    if (c.faceLeft) {
        hero->Flip();
    }
    hero->GetComponent<RangeAttack>()->inverseDirection = c.inverse;
    hero->wallSliding = c.sliding;
    ASSERT_TRUE(hero->GetComponent<RangeAttack>()->Fire(false));
    engine.Step();
    ASSERT_EQ(Flying().size(), 1u);
    BouncingBullet* d = Flying().front();
    EXPECT_EQ(d->_direction.x, c.dirX);
    EXPECT_NEAR(d->transform()->position().x, c.startX, 0.1f);  // one frame of flight
    EXPECT_EQ(d->owner.get(), hero->gameObject());
}

// Turning the hero mirrors both start and flight. Inverse turns only the flight, so the dart
// leaves from 0.35 towards the left. Sliding on a wall ignores the fire point: the dart starts at
// the hero's own x and flies against his facing.
INSTANTIATE_TEST_SUITE_P(
    Cases, AimTest,
    ::testing::Values(AimCase{"FacingRight", false, false, false, 1, kFirePoint.x},
                      AimCase{"FacingLeft", true, false, false, -1, -kFirePoint.x},
                      AimCase{"Inverse", false, true, false, -1, kFirePoint.x},
                      AimCase{"WallSlidingFromTheHeroAwayFromTheWall", false, false, true, -1, 0}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace df::test
