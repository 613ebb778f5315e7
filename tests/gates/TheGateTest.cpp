/*
 * Checks a gate that watches for the hero, pauses, raises its bars and, if locked, takes a key
 * first. The fixture makes the floor, hero and manager; each test then makes its gate with
 * MakeGate and moves the hero with HeroAt. What the gate did is read from the height of the bars,
 * the hint object and the manager's key.
 */
#include <gtest/gtest.h>

#include "ShippedBuilder.h"
#include "gates/TheGate.h"
#include "movement/LevelGeometry.h"
#include "platform/core/Time.h"
#include "player/HeroFixture.h"
#include "session/GameManager.h"

namespace df::test {
namespace {

// A hero on a floor at y = 0, the session manager, and a gate whose watch point is at x = 5
// with its bars just right of it.
class TheGateTest : public HeroTest {
  protected:
    void SetUp() override {
        TileGround("Floor", -20, 20);
        hero = MakeHero({0, 0});
        gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
        gm->playerLayer = LayerMask::GetMask("Player");
    }

    TheGate* MakeGate(bool locked) {
        GameObject* o = GameObject::Create("Gate");
        // Inactive until bars, hint and lock are set, so the gate does not start half wired.
        o->SetActive(false);
        o->transform().SetPosition({5, 0, 0});
        // The bars are 3 high and centred at y = 1.5, so they stand on the floor; fully open is y
        // = 4.5.
        bars = Solid("Bars", {5.65f, 1.5f}, {1, 3});
        hint = GameObject::Create("Hint");
        auto* gate = o->AddComponent<TheGate>();
        gate->gate = bars;
        gate->buttonTrigger = hint;
        gate->isLocked = locked;
        o->SetActive(true);
        engine.Step();
        return gate;
    }

    void HeroAt(float x) {
        hero->transform()->SetPosition({x, 0, 0});
        engine.Step();
    }
    float BarsY() const { return bars->transform().position().y; }

    Player* hero = nullptr;
    GameManager* gm = nullptr;
    GameObject* bars = nullptr;
    GameObject* hint = nullptr;
};

TEST_F(TheGateTest, AnOpenGatePausesASecondThenRisesAndLeavesTheKeyAlone) {
    gm->SetIsHasKey(true);
    MakeGate(false);
    EXPECT_FALSE(hint->activeSelf());
    HeroAt(4.9f);
    const int seen = StepUntil([&] { return BarsY() > 1.5f; }, 300);
    // Seen within 0.1 s, 1 s pause, then one frame of rise.
    EXPECT_GE(seen, 60);
    // Of the 8 extra frames, 6 are the 0.1 s in which the hero is seen and 1 is the first rise,
    // which leaves one over.
    EXPECT_LE(seen, 60 + 8);
    const int rise = StepUntil([&] { return BarsY() >= 4.5f - 0.01f; }, 300);
    EXPECT_NEAR(static_cast<float>(rise) * kFrame, 1.5f, 0.05f) << "3 units at 2 units per second";
    engine.Run(30);
    EXPECT_NEAR(BarsY(), 4.5f, 0.01f) << "stays open";
    EXPECT_TRUE(gm->isHasKey());
}

TEST_F(TheGateTest, ALockedGateRefusesOncePerApproachWithoutAKey) {
    TheGate* gate = MakeGate(true);
    HeroAt(4.9f);
    engine.Run(8);
    EXPECT_TRUE(hint->activeSelf()) << "the hint shows while the hero waits";
    engine.Run(120);
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_NEAR(BarsY(), 1.5f, 1e-6f);

    HeroAt(1);
    // 7 frames are just over the 0.1 s between two looks.
    engine.Run(7);
    EXPECT_FALSE(hint->activeSelf()) << "hidden within 0.1 s of leaving";

    gm->SetIsHasKey(true);  // picked up the key meanwhile
    HeroAt(4.9f);
    // Coming back counts as a new approach, so the gate asks for the key again.
    EXPECT_GT(StepUntil([&] { return BarsY() > 1.5f; }, 200), 0);
    EXPECT_FALSE(gm->isHasKey()) << "the key is used up";
    EXPECT_FALSE(gate->isLocked);
}

TEST_F(TheGateTest, EachLockedGateTakesItsOwnKey) {
    TheGate* first = MakeGate(true);
    gm->SetIsHasKey(true);
    EXPECT_TRUE(first->OpenGate());
    // OpenGate runs before the key is read. The gate may report itself open a second time, but no
    // key may be left.
    EXPECT_FALSE(first->OpenGate() && gm->isHasKey());
    GameObject* second = GameObject::Create("Second");
    auto* other = second->AddComponent<TheGate>();
    other->isLocked = true;
    // The first gate used up the key, so this one has to refuse and stay locked.
    EXPECT_FALSE(other->OpenGate());
    EXPECT_TRUE(other->isLocked);
}

}  // namespace
}  // namespace df::test
