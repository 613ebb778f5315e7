/*
 * Places trigger areas over DartTarget objects and counts the hits they receive as the engine
 * steps. Area and Target build the two sides, which meet through physics contacts filtered by
 * targetLayer. The tests cover repeated damage, a single hit that reactivation renews, and the
 * cases where no hit may land.
 */
#include <gtest/gtest.h>

#include "level/DartTarget.h"
#include "movement/LevelGeometry.h"
#include "platform/core/Engine.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "traps/GiveDamageToTarget.h"

namespace df::test {
namespace {

class GiveDamageToTargetTest : public ::testing::Test {
  protected:
    // Centred on the origin and 4 wide, the area spans x -2 to 2, so targets at -1, 0 and 1 start
    // inside it.
    GiveDamageToTarget* Area() {
        GameObject* o = GameObject::Create("Acid");
        o->SetLayer(Layer("Trigger"));
        auto* box = o->AddComponent<BoxCollider2D>();
        box->SetSize({4, 2});
        box->SetIsTrigger(true);
        auto* area = o->AddComponent<GiveDamageToTarget>();
        area->targetLayer = LayerMask::GetMask("Enemies");
        return area;
    }
    DartTarget* Target(const char* name, float x, const char* layer = "Enemies") {
        GameObject* o = GameObject::Create(name);
        o->SetLayer(Layer(layer));
        o->transform().SetPosition({x, 0, 0});
        o->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
        // On a body like the enemies an area hurts: two static areas never hear each other.
        o->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        return o->AddComponent<DartTarget>();
    }

    Engine engine;
};

TEST_F(GiveDamageToTargetTest, RepeatsItsHitEveryIntervalWhileTheTargetStays) {
    GiveDamageToTarget* area = Area();
    DartTarget* target = Target("Enemy", 0);
    engine.Run(60);
    // One hit, then one more each 0.1 s (rounded up to whole physics steps) over one second.
    EXPECT_GE(target->hits, 8);
    // The upper bound catches an area that ignores its interval and hits on each physics step.
    EXPECT_LE(target->hits, 10);
    (void)area;
}

TEST_F(GiveDamageToTargetTest, WithoutRepeatItHurtsOnlyTheFirstTargetUntilReactivated) {
    GiveDamageToTarget* area = Area();
    area->repeatDamage = false;
    DartTarget* first = Target("First", -1);
    DartTarget* second = Target("Second", 1);
    engine.Run(60);
    // The sum is checked because either target may be reached first.
    EXPECT_EQ(first->hits + second->hits, 1);
    area->gameObject()->SetActive(false);
    // A step between the two switches lets the engine run with the area inactive before it
    // returns.
    engine.Step();
    area->gameObject()->SetActive(true);
    engine.Run(30);
    EXPECT_EQ(first->hits + second->hits, 2);
}

TEST_F(GiveDamageToTargetTest, LeavesAloneWhatIsNotOnItsLayersAndDoesNothingWithoutDamage) {
    Area();
    DartTarget* bystander = Target("Crate", 0, "Platform");
    GiveDamageToTarget* harmless = Area();
    harmless->Damage = 0;
    // Now spanning x 8 to 12, it is clear of the first area, so the enemy at 10 can be hurt by
    // this one alone.
    harmless->transform()->SetPosition({10, 0, 0});
    DartTarget* enemy = Target("Enemy", 10);
    engine.Run(30);
    EXPECT_EQ(bystander->hits, 0);
    EXPECT_EQ(enemy->hits, 0);
}

}  // namespace
}  // namespace df::test
