#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "enemies/groups/ArenaFixture.h"
#include "gates/TheGate.h"
#include "platform/animation/Animator.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace df::test {

// A stand-in enemy's behaviours: one hears the start messages by name, the others only act.
class ArenaMessageLog : public Component {
  public:
    static inline std::vector<std::string> heard;
    void Wake() { heard.push_back(gameObject()->name() + " Wake"); }
    void IPlay() { heard.push_back(gameObject()->name() + " IPlay"); }
    static void Reflect(Reflector<ArenaMessageLog>& r) {
        r.Operation("Wake", &ArenaMessageLog::Wake);
        r.Operation("IPlay", &ArenaMessageLog::IPlay);
    }
};
DF_REGISTER_COMPONENT(ArenaMessageLog);

class ArenaIdleBehaviour : public Component {
  public:
    static void Reflect(Reflector<ArenaIdleBehaviour>&) {}
};
DF_REGISTER_COMPONENT(ArenaIdleBehaviour);

namespace {

using Mode = GroupEnemySystem::SHOWENEMYTYPE;

using GroupEnemySystemTest = ArenaWorld;

// Order 2, 1: group 2 stands frozen, is released first, and group 1 comes only once group 2
// is gone; the last one gone ends the arena with the clean banner and the key.
TEST_F(GroupEnemySystemTest, GroupsComeInTheirOrderEachWhenTheOneBeforeIsGone) {
    GameObject* first = Slime(10);
    GameObject* secondA = Slime(12);
    GameObject* secondB = Slime(14);
    GroupEnemySystem* arena = Arena(Mode::OneByOne, {{first}, {secondA, secondB}}, {2, 1});

    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(secondA->activeSelf() && secondB->activeSelf());
    EXPECT_FALSE(Acting(secondA) || Acting(secondB)) << "the waiting group stands frozen";

    EnterAndWatch(arena);
    ASSERT_GT(StepUntil([&] { return Acting(secondA) && Acting(secondB); }, 30), 0);
    EXPECT_FALSE(first->activeSelf());

    Kill(secondA);
    ASSERT_GT(StepUntilGone(secondA), 0);
    engine.Run(30);
    EXPECT_FALSE(first->activeSelf()) << "one of group 2 still stands";

    Kill(secondB);
    ASSERT_GT(StepUntilGone(secondB), 0);
    ASSERT_GT(StepUntil([&] { return first->activeSelf() && Acting(first); }, 30), 0);
    EXPECT_FALSE(gm->isHasKey());
    EXPECT_FALSE(CleanShown());

    Kill(first);
    ASSERT_GT(StepUntilGone(first), 0);
    ASSERT_GT(StepUntil([&] { return CleanShown(); }, 5), 0);
    EXPECT_TRUE(gm->isHasKey());
    EXPECT_TRUE(arena->isFinishUse);
}

// All at once: every enemy stands frozen, then all act from the same frame. Only the game's
// components are switched: the sprites, animators and colliders stay on throughout.
TEST_F(GroupEnemySystemTest, ShowAllReleasesEveryEnemyInOneFrameAndLeavesEngineComponentsOn) {
    GameObject* a = Slime(10);
    GameObject* b = Slime(12);
    GroupEnemySystem* arena = Arena(Mode::ShowAll, {{a}, {b}}, {1, 2});
    auto engineOn = [](GameObject* o) {
        return o->GetComponent<SpriteRenderer>()->enabled() &&
               o->GetComponent<Animator>()->enabled() &&
               o->GetComponent<BoxCollider2D>()->enabled();
    };
    EXPECT_TRUE(a->activeSelf() && b->activeSelf());
    EXPECT_FALSE(Acting(a) || Acting(b));
    EXPECT_TRUE(engineOn(a) && engineOn(b));

    EnterAndWatch(arena);
    EXPECT_TRUE(Acting(a) && Acting(b));
    EXPECT_TRUE(engineOn(a) && engineOn(b));

    Kill(a);
    Kill(b);
    ASSERT_GT(StepUntilGone(a), 0);
    ASSERT_GT(StepUntil([&] { return CleanShown(); }, 5), 0);
}

// While the camera looks, the hero is held under the warning; the camera goes to the look
// point and back before the hero is let go and the camera follows again.
TEST_F(GroupEnemySystemTest, TheLookHoldsTheHeroUnderTheWarningWhileTheCameraGoesAndComesBack) {
    GroupEnemySystem* arena = Arena(Mode::OneByOne, {{Slime(10)}}, {1});
    const Vector3 look = arena->targetCameraLook->transform().position();
    hero->transform()->SetPosition({4, 0, 0});
    ASSERT_GT(StepUntil([&] { return arena->isCameraLooking; }, 5), 0);
    const Vector3 start = arena->mainCameraStartPoint;
    EXPECT_FALSE(hero->isPlaying());
    EXPECT_TRUE(WarningShown());
    EXPECT_FALSE(follow->isFollowing);

    float furthest = start.x;
    float lastWhileLooking = start.x;
    const int frames = StepUntil(
        [&] {
            const Vector3 p = follow->transform()->position();
            furthest = std::max(furthest, p.x);
            EXPECT_FLOAT_EQ(p.z, start.z);
            if (arena->isCameraLooking) {
                lastWhileLooking = p.x;
                EXPECT_FALSE(hero->isPlaying());
            }
            return arena->isWorked;
        },
        600);
    ASSERT_GT(frames, 0);
    // Two legs at the shipped speed of one leg a second.
    EXPECT_NEAR(frames, 120, 4);
    EXPECT_NEAR(furthest, look.x, 0.1f);
    // Within a frame's step of the start when the look ends; then the camera follows again.
    EXPECT_NEAR(lastWhileLooking, start.x, 0.3f);
    EXPECT_TRUE(hero->isPlaying());
    EXPECT_FALSE(WarningShown());
    EXPECT_TRUE(follow->isFollowing);
    EXPECT_TRUE(follow->enabled());

    // Coming back changes nothing.
    hero->transform()->SetPosition({0, 0, 0});
    engine.Run(5);
    hero->transform()->SetPosition({4, 0, 0});
    engine.Run(5);
    EXPECT_FALSE(arena->isCameraLooking);
    EXPECT_TRUE(hero->isPlaying());
}

// A release switches one behaviour on a frame, so a group of two takes two frames for each
// of a slime's behaviours.
TEST_F(GroupEnemySystemTest, AReleaseTakesAFrameForEachBehaviourOfItsEnemies) {
    GameObject* a = Slime(10);
    GameObject* b = Slime(12);
    GroupEnemySystem* arena = Arena(Mode::OneByOne, {{a, b}}, {1});
    int behaviours = 0;
    for (const auto& c : a->components()) {
        behaviours += GroupEnemySystem::IsBehaviour(*c) ? 1 : 0;
    }
    ASSERT_GE(behaviours, 3) << "a slime is its controller, its sensor, its drops and itself";
    EnterAndWatch(arena);
    const int frames = StepUntil([&] { return arena->currentGroup == 1; }, 60);
    EXPECT_EQ(frames, 2 * behaviours);
    EXPECT_TRUE(Acting(a) && Acting(b));
}

// Two enemies of three behaviours each take six frames to come, and each hears the named
// message and then "IPlay" once for each of its behaviours as it is switched on.
TEST_F(GroupEnemySystemTest, StartMessagesComeByNameOncePerBehaviourSwitchedOn) {
    auto standIn = [](const std::string& name) {
        GameObject* o = GameObject::Create(name);
        o->AddComponent<ArenaMessageLog>();
        o->AddComponent<ArenaIdleBehaviour>();
        o->AddComponent<ArenaIdleBehaviour>();
        return o;
    };
    GameObject* a = standIn("A");
    GameObject* b = standIn("B");
    GroupEnemySystem* arena = Arena(Mode::OneByOne, {{a, b}}, {1});
    arena->sendMessage = true;
    arena->trySendAMessage = "Wake";
    ArenaMessageLog::heard.clear();
    EnterAndWatch(arena);
    EXPECT_EQ(StepUntil([&] { return arena->currentGroup == 1; }, 60), 6);
    const std::vector<std::string> each = {"Wake", "IPlay", "Wake", "IPlay", "Wake", "IPlay"};
    std::vector<std::string> expected;
    for (const char* who : {"A ", "B "}) {
        for (const std::string& m : each) {
            expected.push_back(who + m);
        }
    }
    EXPECT_EQ(ArenaMessageLog::heard, expected);
}

struct KeyCase {
    const char* name;
    GroupEnemySystem::GETKEYTYPE type;
    bool gateOpens;
};

class ArenaKeyTest : public ArenaWorld, public ::testing::WithParamInterface<KeyCase> {};

// The end of an arena gives the key that opens the shipped locked gate, unless it is told
// not to; either way the clean banner goes 2 s later.
TEST_P(ArenaKeyTest, TheEndGivesTheKeyThatOpensALockedGate) {
    GameObject* enemy = Slime(10);
    GroupEnemySystem* arena = Arena(Mode::OneByOne, {{enemy}}, {1});
    arena->getKeyType = GetParam().type;
    GameObject* gateObject = PlaceShippedTemplate("templates/gates/LockedGate", {20, 0});
    ASSERT_NE(gateObject, nullptr);
    EnterAndWatch(arena);
    ASSERT_GT(StepUntil([&] { return Acting(enemy); }, 30), 0);
    Kill(enemy);
    ASSERT_GT(StepUntil([&] { return CleanShown(); }, 300), 0);
    EXPECT_EQ(gm->isHasKey(), GetParam().gateOpens);
    StepSeconds(2 - kFrame * 3);
    EXPECT_TRUE(CleanShown());
    engine.Run(6);
    EXPECT_FALSE(CleanShown());

    auto* gate = gateObject->GetComponent<TheGate>();
    hero->transform()->SetPosition({19.9f, 0, 0});
    StepSeconds(3);
    EXPECT_EQ(gate->gate->transform().position().y > 1, GetParam().gateOpens);
    EXPECT_FALSE(gm->isHasKey()) << "a gate that opened used the key";
}

INSTANTIATE_TEST_SUITE_P(Keys, ArenaKeyTest,
                         ::testing::Values(KeyCase{"Key", GroupEnemySystem::GETKEYTYPE::KEY, true},
                                           KeyCase{"NoKey", GroupEnemySystem::GETKEYTYPE::NOKEY,
                                                   false}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// An order naming a group past the last stops the arena there with a clear line; it gives no
// key and never ends.
TEST_F(GroupEnemySystemTest, AWrongOrderStopsTheArenaWithAnErrorAndNoKey) {
    GameObject* enemy = Slime(10);
    GroupEnemySystem* arena = Arena(Mode::OneByOne, {{enemy}, {Slime(12)}}, {1, 3});
    LogCapture log;
    EnterAndWatch(arena);
    ASSERT_GT(StepUntil([&] { return Acting(enemy); }, 30), 0);
    Kill(enemy);
    ASSERT_GT(StepUntilGone(enemy), 0);
    engine.Run(120);
    EXPECT_EQ(log.Count(Log::Level::Error,
                        "WRONG SET ORDER, MUST LOWER THAN OR EQUAL ENEMY GROUP NUMBER"),
              1);
    EXPECT_FALSE(gm->isHasKey());
    EXPECT_FALSE(CleanShown());
    EXPECT_FALSE(arena->isFinishUse);
}

}  // namespace
}  // namespace df::test
