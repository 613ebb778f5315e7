/*
 * Wins one level per case and checks which world the store then records as reached. Setup builds a
 * minimal hero, a start point and a game manager, and starts the game; the test then writes the
 * stored value, names the level being played, finishes the game and steps once before reading the
 * store.
 */
#include <gtest/gtest.h>

#include "movement/Controller2D.h"
#include "platform/core/Engine.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/store/PersistentStore.h"
#include "player/Player.h"
#include "session/GameManager.h"
#include "values/GlobalValue.h"

namespace df::test {
namespace {

constexpr int kAbsent = -1;

struct WinCase {
    int level;
    int storedBefore;  // kAbsent: a fresh install
    int reachedAfter;  // what the world chooser reads (absent reads as 1)
};

class WorldUnlockTest : public ::testing::TestWithParam<WinCase> {
  protected:
    void SetUp() override {
        PersistentStore::Instance().DeleteAll();
        GlobalValue::ResetRunValues();
        GameObject* hero = GameObject::Create("Player");
        hero->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.8f});
        hero->AddComponent<Controller2D>();
        hero->AddComponent<Player>();
        GameObject::Create("Start")->SetTag("StartPoint");
        gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
        engine.Step();
        gm->StartGame();
    }
    void TearDown() override { PersistentStore::Instance().DeleteAll(); }

    Engine engine;
    GameManager* gm = nullptr;
};

// Winning a world's last level opens the next world on the chooser; other wins, a world
// already open and an unlock-all leave the stored value alone.
TEST_P(WorldUnlockTest, WinningTheLevelOpensTheWorldsItShould) {
    const WinCase& c = GetParam();
    if (c.storedBefore != kAbsent) {
        // Skipped for kAbsent, so the key really is missing and the read below falls back to its
        // default of 1.
        PersistentStore::Instance().SetInt(GlobalValue::WorldReached, c.storedBefore);
    }
    // The level being won is also the highest one recorded.
    GlobalValue::SetLevelHighest(c.level);
    GlobalValue::levelPlaying = c.level;
    gm->GameFinish(0);
    engine.Step();
    EXPECT_EQ(PersistentStore::Instance().GetInt(GlobalValue::WorldReached, 1), c.reachedAfter);
}

// Levels 10 and 20 open worlds 2 and 3, even straight from an absent value. Levels 19 and 21 end
// no world, level 30 opens nothing beyond 3, and winning level 10 with 3 stored does not lower it.
INSTANTIATE_TEST_SUITE_P(
    Wins, WorldUnlockTest,
    ::testing::Values(WinCase{20, kAbsent, 3}, WinCase{20, 2, 3}, WinCase{10, kAbsent, 2},
                      WinCase{19, 2, 2}, WinCase{21, 2, 2}, WinCase{20, 3, 3}, WinCase{10, 3, 3},
                      WinCase{30, 3, 3},
                      WinCase{20, GlobalValue::kUnlimited, GlobalValue::kUnlimited}),
    [](const auto& caseInfo) {
        // Test names may hold only letters, digits and underscores, so the absent marker -1 needs
        // a word: the first case becomes Level20FromAbsent.
        return "Level" + std::to_string(caseInfo.param.level) + "From" +
               (caseInfo.param.storedBefore == kAbsent ? std::string("Absent")
                : caseInfo.param.storedBefore == GlobalValue::kUnlimited
                    ? std::string("All")
                    : std::to_string(caseInfo.param.storedBefore));
    });

}  // namespace
}  // namespace df::test
