#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "enemies/SmartEnemyGrounded.h"
#include "enemies/special/FishAI.h"
#include "enemies/special/MonsterFish.h"
#include "enemies/special/MonsterFishDetect.h"
#include "enemies/special/MonsterUpDown.h"
#include "enemies/special/PooledEnemyWorld.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace df::test {
namespace {

class WaterCreatureTest : public PooledEnemyWorld {};

// The shipped leaping fish waits in its water until the hero steps into its area, then leaps
// straight up out of it, hurting the hero above, and falls back; its area fires only once.
TEST_F(WaterCreatureTest, TheFishLeapsOnceWhenTheHeroComesNear) {
    Play({-20, 0});
    LogCapture log;
    ASSERT_NE(PlaceShippedTemplate("templates/level/Water", {0, 0}), nullptr);
    GameObject* pond = PlaceShippedTemplate("templates/enemies/LeapingFish", {0, 0.5f});
    ASSERT_NE(pond, nullptr);
    auto* fish = Find<MonsterFish>(pond);
    const Ref<GameObject> area = Find<MonsterFishDetect>(pond)->gameObject();
    StepSeconds(1);
    EXPECT_EQ(Y(fish), 0.5f);

    const int start = hero->Health();
    hero->transform()->SetPosition({0, 2.5f, 0});
    hero->velocity = {0, 0, 0};
    float top = Y(fish);
    for (int i = 0; i < static_cast<int>(1.5f / kFrame); ++i) {
        engine.Step();
        top = std::max(top, Y(fish));
        hero->transform()->SetPosition({0, 2.5f, 0});  // held in the leap's way
    }
    EXPECT_FALSE(area);
    EXPECT_GT(top, 3.5f);
    EXPECT_LT(hero->Health(), start);
    EXPECT_LT(Y(fish), top);  // falling back
    EXPECT_EQ(log.Count(Log::Level::Error), 0) << ::testing::PrintToString(log.Errors());
}

// Any hit kills the leaping fish: it keeps its body but loses every collider.
TEST_F(WaterCreatureTest, AHitFishLosesItsColliders) {
    Play({-20, 0});
    GameObject* pond = PlaceShippedTemplate("templates/enemies/LeapingFish", {0, 0.5f});
    ASSERT_NE(pond, nullptr);
    auto* fish = Find<MonsterFish>(pond);
    engine.Step();
    ThrowDart({-1.5f, 0.5f}, {1, 0});
    ASSERT_GT(StepUntil([&] { return fish->isDead; }, 30), 0);
    for (const Collider2D* c : fish->gameObject()->GetComponentsInChildren<Collider2D>()) {
        EXPECT_FALSE(c->enabled());
    }
    engine.Step();
    EXPECT_NE(Find<MonsterFish>(pond), nullptr);
}

struct OneHitCase {
    const char* name;
    const char* path;
    bool moves;  // along x (the fish) or along y (the urchin)
};

class OneHitCreatureTest : public PooledEnemyWorld,
                           public ::testing::WithParamInterface<OneHitCase> {};

// The shipped swimming fish and urchin move the way their animation carries them, hurt the
// hero they touch, and die of one dart.
TEST_P(OneHitCreatureTest, ItMovesHurtsAndDiesOfOneDart) {
    Play({0, 0});
    GameObject* root = PlaceShippedTemplate(GetParam().path, {0, 0.6f});
    ASSERT_NE(root, nullptr);
    auto* damage = Find<ICanTakeDamage>(root);
    ASSERT_NE(damage, nullptr);
    GameObject* body = dynamic_cast<Component*>(damage)->gameObject();
    const int health = hero->Health();
    EXPECT_GT(StepUntil([&] { return hero->Health() < health; }, 60), 0);

    hero->transform()->SetPosition({-20, 0, 0});
    const Vector2 start = body->transform().position();
    StepSeconds(0.75f);
    const Vector2 at = body->transform().position();
    EXPECT_GT(GetParam().moves ? at.x - start.x : at.y - start.y, 0.5f);

    const Ref<GameObject> alive = body;
    ThrowDart({at.x - 0.7f, at.y}, {1, 0});
    EXPECT_GT(StepUntil([&] { return !alive; }, 30), 0);
}

INSTANTIATE_TEST_SUITE_P(Templates, OneHitCreatureTest,
                         ::testing::Values(OneHitCase{"SwimmingFish",
                                                      "templates/enemies/SwimmingFish", true},
                                           OneHitCase{"Urchin", "templates/enemies/Urchin", false}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The shipped water gives a swimming enemy placed in it its surface: one unit under the top.
TEST_F(WaterCreatureTest, TheWaterSetsASwimmersSurface) {
    Play({-20, 0});
    LogCapture log;
    ASSERT_NE(PlaceShippedTemplate("templates/level/Water", {0, 0}), nullptr);
    engine.Step();
    auto* swimmer = MakeEnemy<SmartEnemyGrounded>({0, 1}, [](SmartEnemyGrounded& e) {
        e.enemyType = ENEMYTYPE::INWATER;
        e.waterLayer = LayerMask::GetMask("Water");
    });
    engine.Step();
    EXPECT_FLOAT_EQ(swimmer->waterLimitUp, 2);
    EXPECT_EQ(log.Count(Log::Level::Error), 0) << ::testing::PrintToString(log.Errors());
}

}  // namespace
}  // namespace df::test
