#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "movement/Controller2D.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Resources.h"
#include "platform/input/InputSystem.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/store/PersistentStore.h"
#include "player/Player.h"

namespace df::test {
namespace {

constexpr const char* kLevelMap = "LevelMap/Final Level/Level Map 1";
constexpr const char* kHero = "templates/heroes/Hero1";
// Level Map 1's one-way planks are the top 6 px of their 32 px row: the one over columns
// 56-61 has its top at 7, the one over columns 63-68 spans 9.8125 to 10.
constexpr float kLowerPlankTop = 7;
constexpr float kUpperPlankBottom = 9.8125f;
constexpr float kUpperPlankTop = 10;
constexpr float kUpperPlankLeft = 63;
constexpr float kSkinSlack = 0.02f;
constexpr int kOneWayFlightLimit = 240;

// The shipped hero on the terrain of the shipped Level Map 1, as the Tiled placer builds it.
class OneWayLevelTest : public ::testing::Test {
  protected:
    OneWayLevelTest() {
        engine.AddSystem(std::make_unique<InputSystem>(InputSettings{}));
        PersistentStore::Instance().DeleteAll();
    }
    ~OneWayLevelTest() override { PersistentStore::Instance().DeleteAll(); }

    // Only the terrain layers: the level's enemies and pick-ups stay out of the way.
    bool PlaceTerrain() {
        const GameObject* map = Resources::LoadTemplate(kLevelMap);
        if (!map) {
            return false;
        }
        for (const Transform* layer : map->transform().children()) {
            const std::string& name = layer->gameObject()->name();
            if (name == "Ground" || name == "Collision") {
                engine.Instantiate(*layer->gameObject());
            }
        }
        return true;
    }

    Player* PlaceHero(Vector2 feet) {
        const GameObject* t = Resources::LoadTemplate(kHero);
        if (!t) {
            return nullptr;
        }
        GameObject* o = engine.Instantiate(*t, {feet.x, feet.y, 0}, Quaternion::identity());
        engine.Step();
        Player* hero = o->GetComponent<Player>();
        hero->IPlay();
        return hero;
    }

    static float FeetY(const Player* hero) { return hero->transform()->position().y; }

    Engine engine;
};

// A full jump from the lower plank towards the upper one tops out inside the upper plank. On
// the way down the feet start inside it, so it must not catch them: the hero falls back to
// the lower plank rather than standing on the upper one's underside.
TEST_F(OneWayLevelTest, AJumpThatTopsOutInsideAOneWayPlankFallsBackThroughIt) {
    ASSERT_TRUE(PlaceTerrain());
    Player* hero = PlaceHero({61.2f, kLowerPlankTop});
    ASSERT_NE(hero, nullptr);
    engine.Run(5);
    ASSERT_TRUE(hero->isGrounded());
    ASSERT_NEAR(FeetY(hero), kLowerPlankTop, kSkinSlack);

    InputSystem::Get()->Press("Right");
    engine.Step();
    hero->Jump();
    float apex = FeetY(hero);
    int frame = 0;
    bool wentUnder = false;
    for (; frame < kOneWayFlightLimit; ++frame) {
        engine.Step();
        apex = std::max(apex, FeetY(hero));
        wentUnder =
            wentUnder || hero->GetComponent<BoxCollider2D>()->bounds().xMax() > kUpperPlankLeft;
        if (hero->isGrounded() && hero->velocity.y <= 0) {
            break;
        }
    }
    InputSystem::Get()->Release("Right");
    ASSERT_LT(frame, kOneWayFlightLimit) << "the hero never landed";
    ASSERT_TRUE(wentUnder) << "the jump did not reach the upper plank";
    ASSERT_GT(apex, kUpperPlankBottom) << "the jump did not reach the upper plank";
    ASSERT_LT(apex, kUpperPlankTop) << "the jump cleared the upper plank";
    const float feet = FeetY(hero);
    EXPECT_FALSE(feet > kUpperPlankBottom - kSkinSlack && feet < kUpperPlankTop - kSkinSlack)
        << "the hero stands " << feet << ", inside the upper plank (" << kUpperPlankBottom << " to "
        << kUpperPlankTop << ")";
    EXPECT_LT(feet, kUpperPlankBottom) << "landed at " << feet;
}

}  // namespace
}  // namespace df::test
