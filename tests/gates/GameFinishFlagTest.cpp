/*
 * Checks that a trigger area wins the level when the hero enters it, and does so once. The fixture
 * starts the hero at x = -5, clear of the area at x = -0.5 to 0.5, and starts the game before a
 * test moves anything. The tests then set positions, run a few frames and read the manager's state
 * and a listener's count.
 */
#include <gtest/gtest.h>

#include "ShippedBuilder.h"
#include "common/IListener.h"
#include "gates/GameFinishFlag.h"
#include "movement/LevelGeometry.h"
#include "player/HeroFixture.h"
#include "session/GameManager.h"

namespace df::test {
namespace {

class FlagSuccessCounter : public Component, public IListener {
  public:
    int successes = 0;
    void ISuccess() override { ++successes; }
};

class GameFinishFlagTest : public HeroTest {
  protected:
    void SetUp() override {
        TileGround("Floor", -20, 20);
        hero = MakeHero({-5, 0});
        gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
        counter = GameObject::Create("Counter")->AddComponent<FlagSuccessCounter>();
        flagObject = GameObject::Create("Flag");
        flagObject->SetLayer(Layer("Trigger"));
        auto* area = flagObject->AddComponent<BoxCollider2D>();
        area->SetIsTrigger(true);
        area->SetSize({1, 2});
        area->SetOffset({0, 1});
        flagObject->AddComponent<GameFinishFlag>();
        engine.Step();
        gm->StartGame();
    }
    Player* hero = nullptr;
    GameManager* gm = nullptr;
    FlagSuccessCounter* counter = nullptr;
    GameObject* flagObject = nullptr;
};

TEST_F(GameFinishFlagTest, TouchingItWinsTheLevelOnce) {
    Controller2D* box = Body({0, 5});  // not the hero
    // y = 1 is inside the area, which spans y = 0 to 2, so the box does touch it and is ignored
    // for what it is.
    box->transform()->SetPosition({0, 1, 0});
    engine.Run(3);
    EXPECT_EQ(gm->State(), GameState::Playing);

    hero->transform()->SetPosition({0, 0, 0});
    engine.Run(3);
    EXPECT_EQ(gm->State(), GameState::Finish);
    EXPECT_EQ(counter->successes, 1);
    EXPECT_EQ(flagObject->GetComponent<GameFinishFlag>(), nullptr) << "the flag is spent";

    // Out and in again: a flag that still worked would raise the count to 2.
    hero->transform()->SetPosition({-5, 0, 0});
    engine.Run(3);
    hero->transform()->SetPosition({0, 0, 0});
    engine.Run(3);
    EXPECT_EQ(counter->successes, 1);
}

TEST_F(GameFinishFlagTest, DoesNothingOnceTheLevelIsWon) {
    // SetState changes the state without telling the listeners, so the count starts at 0 here.
    gm->SetState(GameState::Finish);  // a boss won it
    hero->transform()->SetPosition({0, 0, 0});
    engine.Run(3);
    EXPECT_EQ(counter->successes, 0);
    EXPECT_NE(flagObject->GetComponent<GameFinishFlag>(), nullptr);
}

}  // namespace
}  // namespace df::test
