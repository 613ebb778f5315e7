#include <gtest/gtest.h>

#include "enemies/EnemyFixture.h"
#include "enemies/projectiles/FlameFire.h"

namespace df::test {
namespace {

// A flame vent whose trigger area covers a hero standing on the floor at (2, 0).
class FlameFireTest : public EnemyWorld {
  protected:
    FlameFire* MakeFlame(float x) {
        GameObject* o = GameObject::Create("Flame");
        o->transform().SetPosition({x, 0.5f, 0});
        auto* area = o->AddComponent<BoxCollider2D>();
        area->SetSize({1, 1});
        area->SetIsTrigger(true);
        return o->AddComponent<FlameFire>();
    }
};

// Trigger stay arrives every physics step, yet each flame burns once; a flame that ends
// before the hero steps in burns nobody.
TEST_F(FlameFireTest, AFlameHurtsAHeroStandingInItAtMostOncePerFlame) {
    Floor();
    MakeHero({2, 0});
    hero->rateGetDmg = 0.05f;  // a short blink, so a second burn could land
    Begin();
    FlameFire* flame = MakeFlame(2);
    const int start = hero->Health();
    StepSeconds(2.9f);
    EXPECT_EQ(hero->Health(), start);
    StepSeconds(0.2f);
    EXPECT_EQ(hero->Health(), start - 1);
    EXPECT_FALSE(flame->isFiring);
    StepSeconds(2);  // still standing in the vent
    EXPECT_EQ(hero->Health(), start - 1);

    flame->Fire();
    flame->Stopped();  // the flame ends before the next physics step
    StepSeconds(0.5f);
    EXPECT_EQ(hero->Health(), start - 1);
}

TEST_F(FlameFireTest, AFlameIgnoresWhatIsNotTheHero) {
    Floor();
    MakeHero({8, 0});
    Begin();
    FlameFire* flame = MakeFlame(2);
    Solid("Crate", {2, 0.4f}, {0.5f, 0.5f});
    StepSeconds(3.1f);
    EXPECT_TRUE(flame->isFiring);  // nothing took the burn
    EXPECT_EQ(hero->Health(), hero->maxHealth);
}

}  // namespace
}  // namespace df::test
