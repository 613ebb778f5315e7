/*
 * Takes a level through start, death, continue and finish with the shipped hero, and checks the
 * state, the events listeners hear and the saved progress. StartGame() leads to Playing, and
 * GameOver() to Waiting if a continue can be paid or to Dead if not. Continue() respawns the hero
 * at once but returns to Playing only after a delay, and GameFinish() reports success and may
 * unlock the next level. Coins, bullets and progress live in process-wide storage, so each test
 * starts from an emptied store.
 */
#include <gtest/gtest.h>

#include "ShippedBuilder.h"
#include "movement/Controller2D.h"
#include "platform/core/Engine.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/store/PersistentStore.h"
#include "player/Player.h"
#include "session/GameManager.h"
#include "ui/MenuManager.h"
#include "values/DefaultValue.h"
#include "values/GlobalValue.h"

namespace df::test {
namespace {

// Counts the level events it hears.
class EventCounter : public Component, public IListener {
  public:
    // Counts instead of flags, so that an event sent twice is noticed.
    int plays = 0, successes = 0, gameOvers = 0, respawns = 0;
    void IPlay() override { ++plays; }
    void ISuccess() override { ++successes; }
    void IGameOver() override { ++gameOvers; }
    void IOnRespawn() override { ++respawns; }
};

class GameManagerTest : public ::testing::Test {
  protected:
    // Stored and run values are reset before the hero is built. The hero, the start point and the
    // listener are in the scene before the manager's first frame, and play starts only after that
    // frame.
    void SetUp() override {
        PersistentStore::Instance().DeleteAll();
        GlobalValue::ResetRunValues();
        player = ShippedHero<Player>({0, 0});
        GameObject* start = GameObject::Create("Start");
        start->SetTag("StartPoint");
        start->transform().SetPosition({7, 2, 0});
        counter = GameObject::Create("Listener")->AddComponent<EventCounter>();
        gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
        engine.Step();
        gm->StartGame();
    }
    void TearDown() override { PersistentStore::Instance().DeleteAll(); }
    void SetCoins(int coins) { GlobalValue::SetSavedCoins(coins); }

    Engine engine;
    Player* player = nullptr;
    EventCounter* counter = nullptr;
    GameManager* gm = nullptr;
};

TEST_F(GameManagerTest, TakesTheSceneHeroToTheStartPointAndStartsPlay) {
    EXPECT_EQ(gm->Player.get(), player);
    // One frame of falling since it was placed.
    EXPECT_EQ(player->transform()->position().x, 7.0f);
    EXPECT_NEAR(player->transform()->position().y, 2.0f, 0.05f);
    // The start point serves as the first checkpoint until another is saved.
    EXPECT_EQ(gm->currentCheckpoint, Vector2(7, 2));
    EXPECT_EQ(gm->State(), GameState::Playing);
    EXPECT_EQ(counter->plays, 1);
    EXPECT_TRUE(player->isPlaying());
}

// One death: the coins held, the continues already used (put into SaveMeAdsCount), whether the
// death is forced, and the state it must lead to.
struct DeathCase {
    const char* name;
    int coins;
    int paidContinues;
    bool force;
    GameState expected;
};

class DeathTest : public GameManagerTest, public ::testing::WithParamInterface<DeathCase> {};

// The menus are placed because they hold the count of continues. Listeners hear of the game over
// only when the death is final, but the hero counts as dead in both outcomes.
TEST_P(DeathTest, ADeathWaitsForASaveOnlyWhenOneCanBePaid) {
    const DeathCase& c = GetParam();
    SetCoins(c.coins);
    auto* menus = PlaceShipped<MenuManager>("templates/ui/LevelMenus", {0, 0});
    ASSERT_NE(menus, nullptr);
    menus->SaveMeAdsCount = c.paidContinues;
    gm->GameOver(c.force);
    EXPECT_EQ(gm->State(), c.expected) << c.name;
    EXPECT_EQ(counter->gameOvers, c.expected == GameState::Dead ? 1 : 0) << c.name;
    EXPECT_TRUE(player->isDead) << c.name;
}

// There is no ad network here, so only coins can pay: 50 are enough and 40 are not. With 500 coins
// the death is still final after three continues or when forced. Tests are named by index because
// the case names contain spaces and commas.
INSTANTIATE_TEST_SUITE_P(
    Rules, DeathTest,
    ::testing::Values(DeathCase{"enough coins", 50, 0, false, GameState::Waiting},
                      DeathCase{"too few coins, lives do not count", 40, 0, false, GameState::Dead},
                      DeathCase{"three continues paid", 500, 3, false, GameState::Dead},
                      DeathCase{"forced", 500, 0, true, GameState::Dead}),
    [](const auto& caseInfo) { return "Case" + std::to_string(caseInfo.index); });

// With 100 coins the first death waits. The second must neither end the wait nor send an event,
// and the forced one ends it with a single event.
TEST_F(GameManagerTest, WaitingIgnoresASecondDeathAndEndsOnAForcedOne) {
    SetCoins(100);
    gm->GameOver(false);
    gm->GameOver(false);
    EXPECT_EQ(gm->State(), GameState::Waiting);
    gm->GameOver(true);
    EXPECT_EQ(gm->State(), GameState::Dead);
    EXPECT_EQ(counter->gameOvers, 1);
}

TEST_F(GameManagerTest, ContinueRespawnsAtTheCheckpointAndPlaysAgainAfterASecondAndAHalf) {
    SetCoins(100);
    gm->SaveCheckPoint({20, 5});
    gm->GameOver(false);
    gm->Continue();
    EXPECT_EQ(counter->respawns, 1);
    // No frame has run since Continue(), so gravity has not moved the hero yet and the position
    // can be compared exactly.
    EXPECT_EQ(Vector2(player->transform()->position()), Vector2(20, 5));
    EXPECT_EQ(player->Health(), player->maxHealth);
    // A second and a half is 90 frames: after 89 the game still waits, after 91 it plays.
    engine.Run(89);
    EXPECT_EQ(gm->State(), GameState::Waiting);
    engine.Run(2);
    EXPECT_EQ(gm->State(), GameState::Playing);
}

// The second GameFinish() must be ignored, which leaves one success. Winning level 3 with 5 as the
// highest unlocks nothing. FinishGame() is then called directly, as the level has already ended,
// and winning 5 raises the highest to 6.
TEST_F(GameManagerTest, FinishingTwiceRunsTheEndOnceAndUnlocksOnlyFromTheNewestLevel) {
    GlobalValue::SetLevelHighest(5);
    GlobalValue::levelPlaying = 3;
    gm->GameFinish(0);
    gm->GameFinish(0);
    engine.Step();
    EXPECT_EQ(counter->successes, 1);
    EXPECT_EQ(GlobalValue::LevelHighest(), 5);
    EXPECT_FALSE(player->isPlaying());
    GlobalValue::levelPlaying = 5;
    gm->FinishGame();
    EXPECT_EQ(GlobalValue::LevelHighest(), 6);
}

struct WorldOpeningCase {
    int levelWon;
    int storedBefore;  // 0: never stored
    int reachedAfter;
};

class WorldOpeningTest : public GameManagerTest,
                         public ::testing::WithParamInterface<WorldOpeningCase> {};

// Winning the last level of a world opens the next one in the world chooser; winning inside a
// world, or replaying an old level, leaves the key alone, and an unlock-all is never lowered.
TEST_P(WorldOpeningTest, WinningTheNewestLevelOpensTheWorldItLeadsTo) {
    const WorldOpeningCase& c = GetParam();
    PersistentStore& store = PersistentStore::Instance();
    if (c.storedBefore != 0) {
        store.SetInt(GlobalValue::WorldReached, c.storedBefore);
    }
    // Making the won level the highest one as well lets the win count as progress and not as a
    // replay.
    GlobalValue::SetLevelHighest(c.levelWon);
    GlobalValue::levelPlaying = c.levelWon;
    gm->GameFinish(0);
    engine.Step();
    EXPECT_EQ(store.GetInt(GlobalValue::WorldReached, 1), c.reachedAfter);
}

// Worlds have ten levels: winning 10 opens world 2 and winning 20 opens world 3. Winning 9 stores
// nothing, so the default of 1 is read, and 11 leaves the 2 as it was. In the last case a win that
// would open world 2 must not overwrite the larger unlimited value.
INSTANTIATE_TEST_SUITE_P(Levels, WorldOpeningTest,
                         ::testing::Values(WorldOpeningCase{9, 0, 1}, WorldOpeningCase{10, 0, 2},
                                           WorldOpeningCase{11, 2, 2}, WorldOpeningCase{20, 2, 3},
                                           WorldOpeningCase{10, GlobalValue::kUnlimited,
                                                            GlobalValue::kUnlimited}));

// The limit applies on reading, not on storing: 4 and 5 are stored as 9 but read as 6. With
// defaultBulletMax set, AddBullet() leaves the stored 9 alone.
TEST_F(GameManagerTest, AddBulletStoresTheSumAndReadsItClamped) {
    GlobalValue::SetBullets(4);
    gm->AddBullet(5);
    EXPECT_EQ(PersistentStore::Instance().GetInt("Bullets", 0), 9);
    EXPECT_EQ(GlobalValue::Bullets(), 6);
    auto* d = GameObject::Create("Defaults")->AddComponent<DefaultValue>();
    d->defaultBulletMax = true;
    gm->AddBullet(5);
    EXPECT_EQ(PersistentStore::Instance().GetInt("Bullets", 0), 9);
}

}  // namespace
}  // namespace df::test
