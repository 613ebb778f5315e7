#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "enemies/groups/ArenaFixture.h"
#include "enemies/groups/AutoSpawn.h"
#include "enemies/groups/DetectMonsterFalling.h"
#include "enemies/groups/MonsterTriggerHelper.h"
#include "gates/PressureSwitchEvent.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace df::test {
namespace {

using SpawnerTest = ArenaWorld;

int Enemies(const Engine& engine) {
    return static_cast<int>(engine.FindObjectsOfType<SmartEnemyGrounded>().size());
}

struct ChainCase {
    const char* name;
    int maxItemsSpawned;
    int copies;
};

class AutoSpawnChainTest : public ArenaWorld, public ::testing::WithParamInterface<ChainCase> {};

// One Play makes a chain of copies of the shipped slime at the spawner, each after its own
// wait of 1 to 2 s; a count of 0 or less still makes one.
TEST_P(AutoSpawnChainTest, OnePlayMakesItsCountOfCopies) {
    GameObject* o = PlaceShippedTemplate("templates/enemies/groups/AutoSpawn", {20, 0});
    auto* spawner = o->GetComponent<AutoSpawn>();
    spawner->maxItemsSpawned = GetParam().maxItemsSpawned;
    engine.Step();
    EXPECT_EQ(Enemies(engine), 0) << "the shipped spawner waits to be told";
    spawner->Play();
    StepSeconds(0.99f);
    EXPECT_EQ(Enemies(engine), 0);
    // Each copy appears at the spawner, before it walks off.
    for (int made = 1; made <= GetParam().copies; ++made) {
        ASSERT_GT(
            StepUntil([&] { return Enemies(engine) == made; }, static_cast<int>(2.1f / kFrame)), 0)
            << "copy " << made;
        int atSpawner = 0;
        for (SmartEnemyGrounded* e : engine.FindObjectsOfType<SmartEnemyGrounded>()) {
            atSpawner += std::abs(X(e) - 20) < 0.1f ? 1 : 0;
        }
        EXPECT_GE(atSpawner, 1);
        EXPECT_EQ(spawner->counter, made);
    }
    StepSeconds(2.0f * 4);
    EXPECT_EQ(Enemies(engine), GetParam().copies);
    EXPECT_EQ(spawner->counter, GetParam().copies);
}

INSTANTIATE_TEST_SUITE_P(Counts, AutoSpawnChainTest,
                         ::testing::Values(ChainCase{"Zero", 0, 1}, ChainCase{"Negative", -2, 1},
                                           ChainCase{"Three", 3, 3}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// A spawn that falls while the game is not in play ends the chain for good; a later Play
// counts on.
TEST_F(SpawnerTest, ASpawnOutOfPlayEndsTheChainAndAPlayCountsOn) {
    auto* spawner = PlaceShippedTemplate("templates/enemies/groups/AutoSpawn", {20, 0})
                        ->GetComponent<AutoSpawn>();
    engine.Step();
    spawner->Play();
    gm->SetState(GameState::Dead);
    StepSeconds(10);
    EXPECT_EQ(spawner->counter, 1);
    gm->SetState(GameState::Playing);
    spawner->Play();
    StepSeconds(10);
    EXPECT_EQ(spawner->counter, 3);
    EXPECT_EQ(Enemies(engine), 3);
}

// The shipped pressure switch starts a spawner by its message when the hero stands on it.
TEST_F(SpawnerTest, APressureSwitchStartsTheSpawner) {
    auto* spawner = PlaceShippedTemplate("templates/enemies/groups/AutoSpawn", {20, 0})
                        ->GetComponent<AutoSpawn>();
    auto* button = PlaceShippedTemplate("templates/gates/PressureSwitch", {2, 0})
                       ->GetComponent<PressureSwitchEvent>();
    button->targetObject = spawner->gameObject();
    button->eventOnMessage = "Play";
    StepSeconds(5);
    EXPECT_EQ(spawner->counter, 0);
    hero->transform()->SetPosition({2, 0.3f, 0});
    StepSeconds(10);
    EXPECT_EQ(spawner->counter, 3);
}

// Hidden enemies show and held bodies drop one after another, a missing body skipped
// without a wait, when the hero walks in.
TEST_F(SpawnerTest, MonsterTriggerShowsItsEnemiesAndDropsItsBodiesInTurn) {
    GameObject* slime = Slime(12);
    auto body = [](float x) {
        return PlaceShippedTemplate("templates/enemies/groups/HangingCreature", {x, 5})
            ->GetComponent<Rigidbody2D>();
    };
    Rigidbody2D* a = body(8);
    Rigidbody2D* gone = body(9);
    Rigidbody2D* b = body(10);
    a->SetIsKinematic(false);
    auto* helper = PlaceShippedTemplate("templates/enemies/groups/MonsterTriggerHelper", {4, 0})
                       ->GetComponent<MonsterTriggerHelper>();
    helper->Monsters = {slime};
    helper->rigidbodyObjs = {a, gone, b};
    helper->delayActiveRigidbody = 0.5f;
    engine.Destroy(gone->gameObject());
    StepSeconds(0.2f);
    EXPECT_FALSE(slime->activeSelf());
    EXPECT_TRUE(a->isKinematic() && b->isKinematic()) << "held until the hero comes";

    hero->transform()->SetPosition({4, 0, 0});
    ASSERT_GT(StepUntil([&] { return helper->isWorked; }, 5), 0);
    EXPECT_TRUE(slime->activeSelf());
    EXPECT_FALSE(a->isKinematic());
    EXPECT_TRUE(b->isKinematic());
    const int wait = StepUntil([&] { return !b->isKinematic(); }, 120);
    EXPECT_NEAR(static_cast<float>(wait) * kFrame, 0.5f, 2 * kFrame);
    StepSeconds(2);
    EXPECT_LT(Y(b), 1) << "the body falls to the floor";
}

// The hanging creature of the shipped falling trap drops when the hero walks under it, and
// only for the hero.
TEST_F(SpawnerTest, TheFallingTrapDropsItsCreatureForTheHeroOnly) {
    GameObject* trap =
        PlaceShippedTemplate("templates/enemies/groups/DetectMonsterFalling", {4, 0});
    Rigidbody2D* creature = trap->GetComponent<DetectMonsterFalling>()->monsterIV;
    ASSERT_NE(creature, nullptr);
    const float hung = Y(creature);
    GameObject* walker = MakeEnemy({4, 0})->gameObject();
    StepSeconds(1);
    EXPECT_FLOAT_EQ(Y(creature), hung) << "an enemy walking by does not drop it";
    walker->SetActive(false);

    hero->transform()->SetPosition({4, 0, 0});
    StepSeconds(2);
    EXPECT_LT(Y(creature), 1);
}

}  // namespace
}  // namespace df::test
