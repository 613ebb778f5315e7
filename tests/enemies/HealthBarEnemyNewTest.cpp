/*
 * Checks the enemy health bar on its own, with a plain object as its owner instead of an enemy.
 * The fixture builds the bar's parts by hand, wires them into its public fields, calls Init and
 * steps once. The tests then feed it fractions through UpdateValue and read the fill's scale and
 * the sprites' alpha, which together are all that shows on screen.
 */
#include <gtest/gtest.h>

#include "enemies/HealthBarEnemyNew.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/render/SpriteRenderer.h"

namespace df::test {
namespace {

// A bar built like the "HealthBar" template: a background and a fill under a pivot.
class HealthBarEnemyNewTest : public ::testing::Test {
  protected:
    HealthBarEnemyNewTest() {
        owner = GameObject::Create("Owner");
        owner->transform().SetPosition({4, 1, 0});
        GameObject* o = GameObject::Create("Bar");
        bar = o->AddComponent<HealthBarEnemyNew>();
        bar->backgroundImage = Child(o, "Background");
        GameObject* pivot = GameObject::Create("Fill");
        pivot->transform().SetParent(&o->transform(), false);
        bar->healthBar = pivot;
        bar->barImage = Child(pivot, "FillSprite");
        // An alpha other than 1 lets the tests tell the fill's own colour being restored from a
        // fixed full alpha.
        bar->barImage->color = Color(1, 0, 0, 0.8f);
        bar->Init(&owner->transform(), {0, 1.5f, 0});
        engine.Step();
    }
    static SpriteRenderer* Child(GameObject* parent, const char* name) {
        GameObject* c = GameObject::Create(name);
        c->transform().SetParent(&parent->transform(), false);
        return c->AddComponent<SpriteRenderer>();
    }
    float FillScale() const { return bar->healthBar->transform().localScale().x; }

    // Declared first, so the engine exists before the constructor body creates any object in it.
    Engine engine;
    GameObject* owner = nullptr;
    HealthBarEnemyNew* bar = nullptr;
};

TEST_F(HealthBarEnemyNewTest, StartsHiddenAndFollowsItsOwner) {
    // Hiding is done through alpha alone: the fill keeps its full scale of 1 while unseen.
    EXPECT_EQ(bar->barImage->color.a, 0);
    EXPECT_EQ(bar->backgroundImage->color.a, 0);
    EXPECT_FLOAT_EQ(FillScale(), 1);
    owner->transform().SetPosition({-2, 0, 0});
    engine.Step();
    EXPECT_EQ(bar->transform()->position(), Vector3(-2, 1.5f, 0));
}

TEST_F(HealthBarEnemyNewTest, ShowsEachValueThenFadesAfterTheShowTime) {
    bar->UpdateValue(0.5f);
    EXPECT_FLOAT_EQ(FillScale(), 0.5f);
    EXPECT_FLOAT_EQ(bar->barImage->color.a, 0.8f);
    EXPECT_FLOAT_EQ(bar->barImage->color.r, 1);
    EXPECT_FLOAT_EQ(bar->backgroundImage->color.a, 1);
    // 57 frames are 0.95 s. The ten after them reach about 1.12 s, inside the half-second fade, so
    // the alpha must lie strictly between 0 and 0.8.
    engine.Run(57);  // just before the 1 s show time
    EXPECT_FLOAT_EQ(bar->barImage->color.a, 0.8f);
    engine.Run(10);
    EXPECT_LT(bar->barImage->color.a, 0.8f);
    EXPECT_GT(bar->barImage->color.a, 0);
    // A new value during the fade shows the bar again and restarts the wait.
    bar->UpdateValue(0.25f);
    EXPECT_FLOAT_EQ(bar->barImage->color.a, 0.8f);
    engine.Run(60 + 30 + 5);  // show time + fade time
    EXPECT_EQ(bar->barImage->color.a, 0);
    EXPECT_EQ(bar->backgroundImage->color.a, 0);
}

TEST_F(HealthBarEnemyNewTest, NothingLeftRemovesTheBar) {
    Ref<GameObject> object = bar->gameObject();
    bar->UpdateValue(-0.5f);
    // A negative fraction is clamped to 0 rather than flipping the fill. This is read before the
    // step, because the bar is gone after it.
    EXPECT_FLOAT_EQ(FillScale(), 0);
    engine.Step();
    EXPECT_FALSE(object);
}

}  // namespace
}  // namespace df::test
