#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace df::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

void PrintCase(const std::string& name, std::ostream* os) {
    *os << name;
}

// Two colliders without a body that stay where their shapes were first put make no pair,
// whatever else changes about them.
struct StaticCase {
    std::string name;
    bool otherIsTrigger;
    // Run after the first step; the two overlap from then on.
    std::function<void(BoxCollider2D& zone, BoxCollider2D& other)> change;
};

void PrintTo(const StaticCase& c, std::ostream* os) {
    PrintCase(c.name, os);
}

class StaticAreasTest : public PhysicsTest, public ::testing::WithParamInterface<StaticCase> {};

TEST_P(StaticAreasTest, HearNothingOfEachOther) {
    BoxCollider2D* zone = Box("Zone", {0, 0}, {2, 2}, true);
    zone->gameObject()->AddComponent<ContactLog>();
    BoxCollider2D* other = Box("Other", {0.5f, 0}, {1, 1}, GetParam().otherIsTrigger);
    other->gameObject()->AddComponent<ContactLog>();
    RunPhysicsSteps(1);
    GetParam().change(*zone, *other);
    RunPhysicsSteps(3);
    EXPECT_THAT(ContactEvents(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StaticAreasTest,
    ::testing::Values(StaticCase{"TwoTriggers", true, [](BoxCollider2D&, BoxCollider2D&) {}},
                      StaticCase{"TriggerAndSolid", false, [](BoxCollider2D&, BoxCollider2D&) {}},
                      StaticCase{
                          "SolidTurnedTrigger", false,
                          [](BoxCollider2D&, BoxCollider2D& other) { other.SetIsTrigger(true); }},
                      StaticCase{"GrownInPlace", true,
                                 [](BoxCollider2D& zone, BoxCollider2D&) {
                                     zone.SetSize({3, 3});
                                 }},
                      StaticCase{"WrittenWhereItStands", true,
                                 [](BoxCollider2D&, BoxCollider2D& other) {
                                     other.transform()->SetPosition({0.5f, 0, 0});
                                 }},
                      StaticCase{"DisabledAndEnabledAgain", true,
                                 [](BoxCollider2D&, BoxCollider2D& other) {
                                     other.SetEnabled(false);
                                     other.SetEnabled(true);
                                 }}),
    [](const auto& caseInfo) { return caseInfo.param.name; });

// A static area that a transform write moves becomes a mover for good: it pairs with the
// static areas it overlaps from that step on, keeps the pairs while it stands still again (a
// change in place has them looked for again), and leaves them with an exit.
struct MoveCase {
    std::string name;
    // Run after the first step on the still box inside the zone; it must stay inside.
    std::function<void(BoxCollider2D& zone, BoxCollider2D& box)> move;
};

void PrintTo(const MoveCase& c, std::ostream* os) {
    PrintCase(c.name, os);
}

class MovedAreaTest : public PhysicsTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MovedAreaTest, PairsWithStaticAreasFromItsFirstMove) {
    GameObject* holder = Make("Holder", {0, 0});
    BoxCollider2D* zone = Box("Zone", {0, 0}, {2, 2}, true);
    zone->gameObject()->AddComponent<ContactLog>();
    BoxCollider2D* box = Box("Box", {0.3f, 0}, {0.5f, 0.5f});
    box->gameObject()->AddComponent<ContactLog>();
    box->transform()->SetParent(&holder->transform());
    RunPhysicsSteps(1);
    GetParam().move(*zone, *box);
    RunPhysicsSteps(1);
    box->SetSize({0.4f, 0.4f});
    RunPhysicsSteps(1);
    box->transform()->SetPosition({20, 0, 0});
    RunPhysicsSteps(1);
    EXPECT_THAT(ContactEvents(),
                ElementsAre("2:Zone.Enter(Box)", "2:Box.Enter(Zone)", "2:Zone.Stay(Box)",
                            "2:Box.Stay(Zone)", "3:Zone.Stay(Box)", "3:Box.Stay(Zone)",
                            "4:Zone.Exit(Box)", "4:Box.Exit(Zone)"));
}

INSTANTIATE_TEST_SUITE_P(
    Moves, MovedAreaTest,
    ::testing::Values(MoveCase{"Shifted",
                               [](BoxCollider2D&, BoxCollider2D& box) {
                                   box.transform()->SetPosition({-0.3f, 0, 0});
                               }},
                      MoveCase{"Turned",
                               [](BoxCollider2D&, BoxCollider2D& box) {
                                   box.transform()->SetEulerAngles({0, 0, 30});
                               }},
                      MoveCase{"Scaled",
                               [](BoxCollider2D&, BoxCollider2D& box) {
                                   box.transform()->SetLocalScale({1.5f, 1.5f, 1});
                               }},
                      MoveCase{"MovedWhileDisabled",
                               [](BoxCollider2D&, BoxCollider2D& box) {
                                   box.SetEnabled(false);
                                   box.transform()->SetPosition({-0.3f, 0, 0});
                                   box.SetEnabled(true);
                               }},
                      MoveCase{"ParentMoved",
                               [](BoxCollider2D&, BoxCollider2D& box) {
                                   box.transform()->parent()->SetPosition({0.2f, 0, 0});
                               }},
                      // The other side moved instead: the zone slides over the standing box.
                      MoveCase{"AreaMovedOverIt",
                               [](BoxCollider2D& zone, BoxCollider2D&) {
                                   zone.transform()->SetPosition({0.2f, 0, 0});
                               }}),
    [](const auto& caseInfo) { return caseInfo.param.name; });

// A collider leaving a crowd: only its own pairs end, in creation order, and everybody else's
// carry on.
TEST_F(PhysicsTest, LeavingACrowdSendsOnlyItsOwnExits) {
    std::vector<std::string> zones;
    for (int i = 0; i < 3; ++i) {
        zones.push_back("Z" + std::to_string(i));
        Box(zones.back(), {0.2f * static_cast<float>(i), 0}, {4, 4}, true)
            ->gameObject()
            ->AddComponent<ContactLog>();
    }
    std::vector<BoxCollider2D*> walkers;
    for (int i = 0; i < 4; ++i) {
        walkers.push_back(BodyBox("W" + std::to_string(i), {0.3f * static_cast<float>(i), 0}));
        walkers.back()->gameObject()->AddComponent<ContactLog>();
    }
    RunPhysicsSteps(1);
    ContactEvents().clear();

    walkers[1]->SetEnabled(false);
    std::vector<std::string> exits;
    for (const std::string& z : zones) {
        exits.push_back("1:" + z + ".Exit(W1)");
        exits.push_back("1:W1.Exit(" + z + ")");
    }
    EXPECT_THAT(ContactEvents(), ElementsAreArray(exits));

    ContactEvents().clear();
    RunPhysicsSteps(1);
    std::vector<std::string> stays;
    for (const std::string& z : zones) {
        for (const char* w : {"W0", "W2", "W3"}) {
            stays.push_back("2:" + z + ".Stay(" + w + ")");
            stays.push_back("2:" + std::string(w) + ".Stay(" + z + ")");
        }
    }
    EXPECT_THAT(ContactEvents(), ElementsAreArray(stays));
}

// Its pairs keep their keys when it comes back: the old ones must not stand in for the new.
TEST_F(PhysicsTest, LeavingAndComingBackInOneStepGivesExitsThenEnters) {
    Box("Zone", {0, 0}, {2, 2}, true)->gameObject()->AddComponent<ContactLog>();
    BoxCollider2D* box = BodyBox("Box", {0, 0});
    BodyBox("Other", {0.2f, 0});
    RunPhysicsSteps(1);
    ContactEvents().clear();
    box->SetEnabled(false);
    box->SetEnabled(true);
    RunPhysicsSteps(2);
    box->SetEnabled(false);
    EXPECT_THAT(ContactEvents(),
                ElementsAre("1:Zone.Exit(Box)", "2:Zone.Enter(Box)", "2:Zone.Stay(Box)",
                            "2:Zone.Stay(Other)", "3:Zone.Stay(Box)", "3:Zone.Stay(Other)",
                            "3:Zone.Exit(Box)"));
}

}  // namespace
}  // namespace df::test
