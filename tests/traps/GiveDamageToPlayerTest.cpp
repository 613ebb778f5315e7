#include <gtest/gtest.h>

#include <vector>

#include "ShippedBuilder.h"
#include "platform/core/Time.h"
#include "player/HeroFixture.h"
#include "session/GameManager.h"
#include "traps/GiveDamageToPlayer.h"
#include "traps/SmartDamageObject.h"

namespace df::test {
namespace {

class GiveDamageToPlayerTest : public HeroTest {
  protected:
    // A trigger area of `size` centred at `centre`, hurting with the given settings.
    GiveDamageToPlayer* Hazard(Vector2 centre, Vector2 size) {
        GameObject* o = GameObject::Create("Spikes");
        o->SetLayer(Layer("Trigger"));
        o->transform().SetPosition({centre.x, centre.y, 0});
        auto* box = o->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        return o->AddComponent<GiveDamageToPlayer>();
    }
    void SetUp() override { TileGround("Ground", -20, 20); }
};

struct PushCase {
    const char* name;
    float spikesX;    // relative to the hero
    float heroStart;  // feet height; above 0 the hero is falling when it meets them
    Vector2 push;
};

class SpikePushTest : public GiveDamageToPlayerTest,
                      public ::testing::WithParamInterface<PushCase> {};

TEST_P(SpikePushTest, AHitPushesTheHeroAwayAndAgainstItsVerticalMotion) {
    const PushCase& c = GetParam();
    Player* hero = MakeHero({0, c.heroStart});
    Hazard({c.spikesX, 0.5f}, {1.2f, 1});
    std::vector<Vector3> pushAtHit;
    const auto sub =
        Player::healthChangeEvent.Subscribe([&](int) { pushAtHit.push_back(hero->velocity); });
    StepUntil([&] { return !pushAtHit.empty(); }, 60);
    Player::healthChangeEvent.Unsubscribe(sub);
    ASSERT_EQ(pushAtHit.size(), 1u) << c.name;
    EXPECT_EQ(hero->Health(), 2) << c.name;
    EXPECT_EQ(pushAtHit[0], Vector3(c.push.x, c.push.y, 0)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Directions, SpikePushTest,
    ::testing::Values(PushCase{"standing, spikes on the left", -0.5f, 0, {8, -5}},
                      PushCase{"standing, spikes on the right", 0.5f, 0, {-8, -5}},
                      PushCase{"falling onto spikes on the left", -0.5f, 3, {8, 5}}),
    [](const auto& caseInfo) { return std::string("case") + std::to_string(caseInfo.index); });

struct RateCase {
    float heroBlink;  // the hero's own invulnerability after a hit
    float minGap;     // the shortest time between two hits that may be seen
    float maxGap;
};

class SpikeRateTest : public GiveDamageToPlayerTest,
                      public ::testing::WithParamInterface<RateCase> {};

TEST_P(SpikeRateTest, StandingInSpikesHurtsAtTheirRateOrTheHerosWhicheverIsSlower) {
    const RateCase& c = GetParam();
    Player* hero = MakeHero({0, 0}, [&](Player& p) {
        p.maxHealth = 100;
        p.rateGetDmg = c.heroBlink;
    });
    // Wide enough that the push never gets the hero out, so it is hit over and over.
    GiveDamageToPlayer* spikes = Hazard({0, 0.5f}, {30, 1});
    spikes->pushPlayerBack = {0, 0};
    std::vector<float> hits;
    const auto sub =
        Player::healthChangeEvent.Subscribe([&](int) { hits.push_back(Time::time()); });
    engine.Run(120);
    Player::healthChangeEvent.Unsubscribe(sub);
    ASSERT_GE(hits.size(), 3u);
    for (size_t i = 1; i < hits.size(); ++i) {
        EXPECT_GE(hits[i] - hits[i - 1], c.minGap - 1e-4f) << "hit " << i;
        EXPECT_LE(hits[i] - hits[i - 1], c.maxGap) << "hit " << i;
    }
    EXPECT_EQ(hero->Health(), 100 - static_cast<int>(hits.size()));
}

// The area acts in physics steps of 1/50 s, so a gap is the rate rounded up to a step or two.
INSTANTIATE_TEST_SUITE_P(Rates, SpikeRateTest,
                         ::testing::Values(RateCase{0, 0.2f, 0.25f}, RateCase{0.5f, 0.4f, 0.45f}));

TEST_F(GiveDamageToPlayerTest, AStompedHazardBouncesTheHeroAndTakesTheDamageInstead) {
    Player* hero = MakeHero({0, 2.5f});
    GiveDamageToPlayer* hazard = Hazard({0, 0.5f}, {1, 1});
    hazard->canBeKillOnHead = true;
    auto* body = hazard->gameObject()->AddComponent<SmartDamageObject>();
    engine.Step();
    const int frames = StepUntil([&] { return body->currentHealth < 50; }, 120);
    ASSERT_GT(frames, 0);
    EXPECT_EQ(body->currentHealth, 49);
    EXPECT_EQ(hero->Health(), 3);
    // Thrown up at 6, less one frame of gravity.
    EXPECT_GT(hero->velocity.y, 5);
}

TEST_F(GiveDamageToPlayerTest, AHazardThatBreaksOnTheHeroLeavesItsEffectBehind) {
    MakeHero({0, 0});
    GiveDamageToPlayer* hazard = Hazard({0.5f, 0.5f}, {1, 1});
    hazard->isDestroyWhenHitPlayer = true;
    auto fx = GameObject::CreateTemplate("Puff");
    hazard->DestroyFx = fx.get();
    const Ref<GameObject> hazardObject = hazard->gameObject();
    StepUntil([&] { return !hazardObject; }, 60);
    EXPECT_FALSE(hazardObject);
    EXPECT_TRUE(GameObject::Find("Puff"));
}

TEST_F(GiveDamageToPlayerTest, AHazardWithoutDamageNeitherHurtsNorPushes) {
    Player* hero = MakeHero({0, 0});
    Hazard({0.5f, 0.5f}, {1, 1})->DamageToPlayer = 0;
    engine.Run(60);
    EXPECT_EQ(hero->Health(), 3);
    EXPECT_NEAR(Feet(hero).x, 0, 1e-4f);
}

}  // namespace
}  // namespace df::test
