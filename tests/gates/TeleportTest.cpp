/*
 * Checks a pair of linked trigger points that send the hero from one to the other. The fixture
 * puts end A at x = 0 and end B at x = 20, both reporting to one Teleport, with the hero outside
 * them at x = -5. The tests place the hero inside an end or call the Teleport directly, then allow
 * 3 seconds for the trip.
 */
#include <gtest/gtest.h>

#include "ShippedBuilder.h"
#include "gates/Teleport.h"
#include "gates/TeleportPoint.h"
#include "movement/LevelGeometry.h"
#include "platform/core/Time.h"
#include "player/HeroFixture.h"
#include "session/GameManager.h"

namespace df::test {
namespace {

class TeleportTest : public HeroTest {
  protected:
    void SetUp() override {
        TileGround("Floor", -30, 30);
        hero = MakeHero({-5, 0});
        GameObject::Create("GameManager")->AddComponent<GameManager>();
        teleport = GameObject::Create("Teleport")->AddComponent<Teleport>();
        a = Point({0, 0});
        b = Point({20, 0});
        teleport->position1 = a;
        teleport->position2 = b;
        engine.Step();
    }
    GameObject* Point(Vector2 at) {
        GameObject* o = GameObject::Create("Point");
        o->SetLayer(Layer("Trigger"));
        o->transform().SetPosition({at.x, at.y, 0});
        auto* area = o->AddComponent<BoxCollider2D>();
        area->SetIsTrigger(true);
        area->SetSize({0.8f, 1});
        area->SetOffset({0, 0.5f});
        // The Teleport has to exist before its points, as they are handed its pointer here.
        o->AddComponent<TeleportPoint>()->Teleport = teleport;
        return o;
    }
    float HeroX() const { return Feet(hero).x; }

    Player* hero = nullptr;
    Teleport* teleport = nullptr;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
};

TEST_F(TeleportTest, SendsTheHeroEachWayWithoutBouncingBack) {
    hero->transform()->SetPosition({-0.2f, 0, 0});  // walks into end A
    // End A covers x = -0.4 to 0.4, so -0.2 is inside; the hero arrives at B's own x.
    engine.Run(180);
    EXPECT_NEAR(HeroX(), 20, 1e-3f);
    EXPECT_TRUE(hero->isPlaying()) << "back in control, still standing in end B";

    // Out of B and back in: sent to A.
    hero->transform()->SetPosition({22, 0, 0});
    // x = 22 is past B's edge at 20.4; these frames let the exit be noticed before the next entry.
    engine.Run(3);
    hero->transform()->SetPosition({20.2f, 0, 0});
    engine.Run(180);
    EXPECT_NEAR(HeroX(), 0, 1e-3f);
}

TEST_F(TeleportTest, FromAnywhereButTheFirstEndItGoesToTheFirst) {
    teleport->TeleportPlayer({7, 7, 0});
    engine.Run(180);
    EXPECT_NEAR(HeroX(), 0, 1e-3f);
}

}  // namespace
}  // namespace df::test
