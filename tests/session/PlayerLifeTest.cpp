/*
 * Drives one hero through hits, healing, death, respawn, boosts and a teleport, and checks the
 * time limits from both sides. The fixture empties the store, builds the hero, game manager and
 * enemy, steps the engine once and starts the game before it subscribes to health changes, so the
 * reported list begins with what the test itself causes. Time passes only through the engine, at
 * 60 frames a second.
 */
#include <gtest/gtest.h>

#include "ShippedBuilder.h"
#include "movement/Controller2D.h"
#include "platform/core/Engine.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/store/PersistentStore.h"
#include "player/Player.h"
#include "session/GameManager.h"
#include "values/GlobalValue.h"

namespace df::test {
namespace {

class Attacker : public Component {};

class PlayerLifeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PersistentStore::Instance().DeleteAll();
        GlobalValue::SetSavedCoins(0);  // no save possible: a fatal hit ends the game
        player = ShippedHero<Player>({0, 0});
        gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
        enemy = GameObject::Create("Enemy");
        enemy->transform().SetPosition({5, 0, 0});
        engine.Step();
        gm->StartGame();
        subscription =
            Player::healthChangeEvent.Subscribe([this](int h) { reported.push_back(h); });
    }
    void TearDown() override {
        // The event is static and the callback holds this fixture's address, so a subscription
        // left behind would write into a destroyed object at the next health change.
        Player::healthChangeEvent.Unsubscribe(subscription);
        PersistentStore::Instance().DeleteAll();
    }
    void Hit(int damage = 1) { player->TakeDamage(damage, {0, 0}, enemy, Vector3::zero()); }

    Engine engine;
    Player* player = nullptr;
    GameManager* gm = nullptr;
    GameObject* enemy = nullptr;
    std::vector<int> reported;
    int subscription = 0;
};

TEST_F(PlayerLifeTest, EveryAcceptedHitCostsOnePointAndTheBlinkIgnoresHitsForPointFourSeconds) {
    Hit(10000);
    EXPECT_EQ(player->Health(), 2);
    EXPECT_TRUE(player->isBlinking);
    Hit();
    EXPECT_EQ(player->Health(), 2);
    // A 0.4 s blink is 24 frames: after 23 it still runs, after 25 it is over.
    engine.Run(23);  // 0.383 s
    EXPECT_TRUE(player->isBlinking);
    engine.Run(2);
    EXPECT_FALSE(player->isBlinking);
    Hit();
    engine.Run(30);
    Hit();
    EXPECT_EQ(player->Health(), 0);
    EXPECT_TRUE(player->isDead);
    EXPECT_EQ(gm->State(), GameState::Dead);
    // The fatal hit reports 0 twice, while a death without a hit reports it once.
    EXPECT_EQ(reported, (std::vector<int>{2, 1, 0, 0}));
}

TEST_F(PlayerLifeTest, TheFatalHitKnocksBackInsteadOfPoppingUp) {
    // Takes health from 3 to 1 without starting a blink, so the next hit is accepted and is fatal.
    player->GiveHealth(-2, nullptr);
    Hit();
    EXPECT_EQ(player->velocity, Vector3(-10, 0, 0));  // the enemy stands to the right
}

TEST_F(PlayerLifeTest, ADeathWithoutAHitPopsUp) {
    player->Kill();
    EXPECT_EQ(player->velocity, Vector3(0, 7, 0));
    EXPECT_FALSE(player->isPlaying());
    player->Kill();  // dies once
    EXPECT_EQ(reported, (std::vector<int>{0}));
}

TEST_F(PlayerLifeTest, HealingCapsAtFullHealth) {
    Hit();
    engine.Run(30);
    Hit();
    // Health is 1 here, so 1 + 5 = 6 is cut to 3.
    player->GiveHealth(5, nullptr);
    EXPECT_EQ(player->Health(), 3);
    EXPECT_EQ(reported.back(), 3);
}

TEST_F(PlayerLifeTest, RespawnGivesFullHealthAndOnePointFourSecondsOfSafety) {
    player->Kill();
    player->RespawnAt({4, 6});
    EXPECT_EQ(player->Health(), 3);
    EXPECT_FALSE(player->isDead);
    EXPECT_EQ(player->mulSpeedc, 1.0f);
    engine.Run(83);  // 1.383 s
    Hit();
    EXPECT_EQ(player->Health(), 3);
    engine.Run(2);
    Hit();
    EXPECT_EQ(player->Health(), 2);
}

TEST_F(PlayerLifeTest, InvulnerabilityLastsTenPointSixSecondsAndIgnoresHits) {
    player->InitGodmode();
    Hit();
    EXPECT_EQ(player->Health(), 3);
    engine.Run(60 * 10 + 30);  // 10.5 s
    EXPECT_TRUE(player->GodMode);
    engine.Run(12);
    EXPECT_FALSE(player->GodMode);
}

TEST_F(PlayerLifeTest, OverlappingSpeedBoostsEndWithTheFirst) {
    player->SpeedBoost(2, 10, false);
    engine.Run(300);
    player->SpeedBoost(2, 10, false);
    // The first boost ends around frame 600 and the second began at frame 300. Frame 599 is still
    // fast and frame 601 is not, although the second boost's own 10 s would run to frame 900.
    engine.Run(299);
    EXPECT_EQ(player->mulSpeedc, 2.0f);
    engine.Run(2);
    EXPECT_EQ(player->mulSpeedc, 1.0f);
}

TEST_F(PlayerLifeTest, ATeleportRefusesCommandsWhileItFadesAndWaits) {
    GameObject* target = GameObject::Create("Target");
    target->transform().SetPosition({30, 8, 0});
    player->Teleport(target, 1);
    EXPECT_FALSE(player->isPlaying());
    engine.Run(21);  // the fade out
    EXPECT_EQ(Vector2(player->transform()->position()).x, 30.0f);
    // Commands are still refused at frame 91 and accepted by frame 106.
    engine.Run(60 + 10);
    EXPECT_FALSE(player->isPlaying());
    engine.Run(15);
    EXPECT_TRUE(player->isPlaying());
}

}  // namespace
}  // namespace df::test
