/*
 * Hits a SmartDamageObject directly through TakeDamage and checks its health, effects and removal.
 * SetUp steps the engine once before the first hit, and the tests count down from a health of 50.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "traps/SmartDamageObject.h"

namespace df::test {
namespace {

class SmartDamageObjectTest : public ::testing::Test {
  protected:
    void SetUp() override {
        barrel = GameObject::Create("Barrel")->AddComponent<SmartDamageObject>();
        barrel->HurtEffect = hurt.get();
        barrel->DestroyEffect = boom.get();
        engine.Step();
    }
    void Hit(int damage) { barrel->TakeDamage(damage, {0, 0}, nullptr, {0, 0, 0}); }

    Engine engine;
    std::unique_ptr<GameObject> hurt = GameObject::CreateTemplate("Hurt");
    std::unique_ptr<GameObject> boom = GameObject::CreateTemplate("Boom");
    SmartDamageObject* barrel = nullptr;
};

TEST_F(SmartDamageObjectTest, TakesDamageOffItsHealthAndBreaksAtZero) {
    const Ref<GameObject> object = barrel->gameObject();
    Hit(20);
    Hit(20);
    // 50 - 20 - 20 leaves 10, so the next hit of 10 lands exactly on zero.
    EXPECT_EQ(barrel->currentHealth, 10);
    EXPECT_TRUE(GameObject::Find("Hurt"));
    EXPECT_FALSE(GameObject::Find("Boom"));
    Hit(10);
    EXPECT_TRUE(barrel->isDead);
    EXPECT_TRUE(GameObject::Find("Boom"));
    // isDead and the effect show at once, but the object itself is gone after the next step.
    engine.Step();
    EXPECT_FALSE(object);
}

TEST_F(SmartDamageObjectTest, IgnoresHitsWhenItCannotBeHitOrIsSwitchedOff) {
    barrel->canBeHit = false;
    // A hit of 100 would break a barrel of 50 if it were let through.
    Hit(100);
    barrel->canBeHit = true;
    barrel->SetEnabled(false);
    Hit(100);
    EXPECT_EQ(barrel->currentHealth, 50);
    EXPECT_FALSE(barrel->isDead);
}

}  // namespace
}  // namespace df::test
