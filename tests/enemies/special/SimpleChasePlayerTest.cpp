#include <algorithm>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "enemies/special/PooledEnemyWorld.h"
#include "enemies/special/SimpleChasePlayer.h"
#include "platform/render/SpriteRenderer.h"

namespace df::test {
namespace {

class SimpleChasePlayerTest : public PooledEnemyWorld {};

// Shown during play, the shipped boar fades in, runs to its end point and back, and goes
// away at home; shown again, it still runs back and goes away at once.
TEST_F(SimpleChasePlayerTest, TheBoarRunsOutAndBackAndKeepsItsReturn) {
    Play({-20, 0});
    LogCapture log;
    GameObject* o = PlaceShippedTemplate("templates/enemies/Boar", {0, 0});
    ASSERT_NE(o, nullptr);
    auto* boar = o->GetComponent<SimpleChasePlayer>();
    auto* image = o->GetComponent<SpriteRenderer>();
    o->SetActive(false);
    image->color.a = 0;
    o->SetActive(true);
    engine.Step();
    EXPECT_GT(image->color.a, 0);
    EXPECT_LT(image->color.a, 1);
    StepSeconds(0.3f);
    EXPECT_EQ(image->color.a, 1);

    float far = 0;
    ASSERT_GT(StepUntil(
                  [&] {
                      far = std::max(far, X(boar));
                      return !o->activeSelf();
                  },
                  static_cast<int>(6 / kFrame)),
              0);
    EXPECT_NEAR(far, 10, 0.6f);
    EXPECT_NEAR(X(boar), 0, 0.5f);

    o->SetActive(true);
    engine.Step();
    EXPECT_FALSE(o->activeSelf());
    EXPECT_LT(boar->speed, 0);
    EXPECT_EQ(log.Count(Log::Level::Error), 0) << ::testing::PrintToString(log.Errors());
}

// It runs over the hero in its way; shown before play, it does not fade in and waits.
TEST_F(SimpleChasePlayerTest, TheBoarHurtsTheHeroAndWaitsForPlay) {
    Floor();
    MakeHero({4, 0});
    ASSERT_NE(StartShippedLevelPool(), nullptr);
    gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    GameObject* o = PlaceShippedTemplate("templates/enemies/Boar", {0, 0});
    ASSERT_NE(o, nullptr);
    auto* image = o->GetComponent<SpriteRenderer>();
    image->color.a = 0.5f;
    o->SetActive(false);
    o->SetActive(true);
    StepSeconds(0.5f);
    EXPECT_EQ(image->color.a, 0.5f);
    EXPECT_EQ(X(o->GetComponent<SimpleChasePlayer>()), 0);

    gm->StartGame();
    const int start = hero->Health();
    EXPECT_GT(StepUntil([&] { return hero->Health() < start; }, static_cast<int>(2 / kFrame)), 0);
}

}  // namespace
}  // namespace df::test
