/*
 * Moves a hero, enemies and a rock into kill zones and checks who dies, who is deactivated and
 * what the game state becomes. SetUp makes the ground and the game manager, and Hero then creates
 * the player and starts the game, so it must run before a test reads the state. Objects start
 * outside the zones and are teleported in, which makes the zone see them enter.
 */
#include <gtest/gtest.h>

#include "ShippedBuilder.h"
#include "level/DartTarget.h"
#include "player/HeroFixture.h"
#include "session/GameManager.h"
#include "traps/KillPlayerOnTouch.h"
#include "values/GlobalValue.h"

namespace df::test {
namespace {

class KillPlayerOnTouchTest : public HeroTest {
  protected:
    void SetUp() override {
        // These values are static and outlive a test, so they are reset before the manager is
        // created.
        GlobalValue::ResetRunValues();
        TileGround("Ground", -20, 20);
        gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    }
    // A zone at (3, 0.5) covers x 2 to 4 and y -0.5 to 1.5, which takes in a hero whose feet are
    // at height 0.
    KillPlayerOnTouch* Zone(Vector2 centre) {
        GameObject* o = GameObject::Create("Pit");
        o->SetLayer(Layer("Trigger"));
        o->transform().SetPosition({centre.x, centre.y, 0});
        auto* box = o->AddComponent<BoxCollider2D>();
        box->SetSize({2, 2});
        box->SetIsTrigger(true);
        return o->AddComponent<KillPlayerOnTouch>();
    }
    // The hero placed first, then the game manager that finds it.
    Player* Hero(const std::function<void(Player&)>& configure = {}) {
        Player* hero = MakeHero({0, 0}, configure);
        gm->Player = hero;
        gm->StartGame();
        return hero;
    }
    DartTarget* Enemy(Vector2 at) {
        GameObject* o = GameObject::Create("Enemy");
        o->SetLayer(Layer("Enemies"));
        o->transform().SetPosition({at.x, at.y, 0});
        o->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
        return o->AddComponent<DartTarget>();
    }

    GameManager* gm = nullptr;
};

struct GodCase {
    const char* name;
    bool godMode;
    // Matters while godMode is on: the plain hero also has Through here and still dies.
    GodObstacles obstacles;
    bool dies;
};

class KillHeroTest : public KillPlayerOnTouchTest, public ::testing::WithParamInterface<GodCase> {};

TEST_P(KillHeroTest, AHeroWalkingInDiesUnlessItsInvulnerabilityLetsItThrough) {
    const GodCase& c = GetParam();
    Player* hero = Hero();
    hero->GodMode = c.godMode;
    hero->godObstacles = c.obstacles;
    Zone({3, 0.5f});
    hero->transform()->SetPosition({3, 0, 0});
    engine.Run(3);
    EXPECT_EQ(hero->isDead, c.dies) << c.name;
    // Dead, or waiting on the save-me offer.
    EXPECT_EQ(gm->State() != GameState::Playing, c.dies) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Heroes, KillHeroTest,
    ::testing::Values(GodCase{"plain hero", false, GodObstacles::Through, true},
                      GodCase{"invulnerable, passes through", true, GodObstacles::Through, false},
                      GodCase{"invulnerable, still killed", true, GodObstacles::GetKill, true}));

TEST_F(KillPlayerOnTouchTest, RemovesEnemiesOnlyWhenAskedTo) {
    Hero();
    Zone({5, 0.5f});
    // It spans x 9 to 11 and the plain zone 4 to 6, so neither can reach the other's enemy.
    KillPlayerOnTouch* eater = Zone({10, 0.5f});
    eater->killEnemies = true;
    DartTarget* spared = Enemy({-5, 0.5f});
    DartTarget* eaten = Enemy({-10, 0.5f});
    // One step with both enemies outside comes first, so the moves below count as entering.
    engine.Step();
    spared->transform()->SetPosition({5, 0.5f, 0});
    eaten->transform()->SetPosition({10, 0.5f, 0});
    engine.Run(3);
    EXPECT_TRUE(spared->gameObject()->activeSelf());
    EXPECT_FALSE(eaten->gameObject()->activeSelf());
}

TEST_F(KillPlayerOnTouchTest, KillAnythingDeactivatesWhateverEntersTheHeroIncluded) {
    Player* hero = Hero();
    Zone({4, 0.5f})->killAnything = true;
    // On the Default layer, the rock shows that killAnything is not tied to the Enemies layer.
    GameObject* rock = Solid("Rock", {-4, 3}, {0.5f, 0.5f}, "Default");
    engine.Step();
    rock->transform().SetPosition({4, 0.5f, 0});
    hero->transform()->SetPosition({4, 0, 0});
    engine.Run(3);
    EXPECT_FALSE(rock->activeSelf());
    EXPECT_FALSE(hero->gameObject()->activeSelf());
    // The hero is switched off rather than killed, so the game does not leave Playing.
    EXPECT_EQ(gm->State(), GameState::Playing);
}

}  // namespace
}  // namespace df::test
