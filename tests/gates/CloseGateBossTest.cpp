#include <gtest/gtest.h>

#include "ShippedTemplate.h"
#include "gates/CloseGateBoss.h"
#include "movement/LevelGeometry.h"
#include "player/HeroFixture.h"
#include "session/GameManager.h"

namespace df::test {
namespace {

// A hero on a floor left of the shipped arena gate, whose trigger stands at x = 5.
class CloseGateBossTest : public HeroTest {
  protected:
    void SetUp() override {
        Solid("Floor", {0, -0.5f}, {40, 1});
        hero = MakeHero({0, 0});
        gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
        gm->playerLayer = LayerMask::GetMask("Player");
        GameObject* o = PlaceShippedTemplate("templates/gates/BossGate", {5, 0});
        ASSERT_NE(o, nullptr);
        gate = o->GetComponent<CloseGateBoss>();
        ASSERT_NE(gate, nullptr);
        ASSERT_NE(gate->TheGate, nullptr);
        engine.Step();
        openY = BarsY();
    }

    void WalkInto() {
        hero->transform()->SetPosition({5, 0, 0});
        engine.Step();
    }
    float BarsY() const { return gate->TheGate->transform().position().y; }

    Player* hero = nullptr;
    GameManager* gm = nullptr;
    CloseGateBoss* gate = nullptr;
    float openY = 0;
};

// It comes down 0.1 units a frame, 6 units a second, to its bottom, and stays there after
// the hero has gone.
TEST_F(CloseGateBossTest, TheHerosEntryBringsItDownAndItStaysShut) {
    ASSERT_GT(openY, 0.5f);
    WalkInto();
    EXPECT_TRUE(gate->active);
    engine.Step();
    EXPECT_NEAR(BarsY(), openY - 0.2f, 1e-3f);
    const int frames = StepUntil([&] { return BarsY() <= 0.001f; }, 200);
    EXPECT_GT(frames, 0);
    EXPECT_NEAR(static_cast<float>(frames + 2) * kFrame, openY / 6, 2 * kFrame);
    hero->transform()->SetPosition({-5, 0, 0});
    engine.Run(120);
    EXPECT_NEAR(BarsY(), 0, 1e-3f) << "it opened again";
}

// With the manual switch set it lets the hero through and shuts only when called.
TEST_F(CloseGateBossTest, AManualGateIgnoresTheHeroUntilCalled) {
    gate->SetManual();
    WalkInto();
    engine.Run(30);
    EXPECT_FALSE(gate->active);
    EXPECT_NEAR(BarsY(), openY, 1e-3f);
    gate->gameObject()->SendMessage("ActiveTheGate");
    engine.Run(90);
    EXPECT_NEAR(BarsY(), 0, 1e-3f);
}

}  // namespace
}  // namespace df::test
