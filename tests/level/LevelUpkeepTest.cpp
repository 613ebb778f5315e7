#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShippedBuilder.h"
#include "ShippedTemplate.h"
#include "game/SessionLaunch.h"
#include "level/DarkRoomTrigger.h"
#include "movement/LevelGeometry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TilemapRenderer.h"
#include "player/HeroFixture.h"
#include "player/LevelMapRun.h"
#include "session/GameManager.h"
#include "traps/SmartDamageObject.h"

namespace df::test {
namespace upkeep_test {

std::vector<GameObject*> ActiveNamed(const std::string& name) {
    std::vector<GameObject*> found;
    for (GameObject* o : Engine::Current().ActiveObjects()) {
        if (o->name() == name && !o->isDestroying()) {
            found.push_back(o);
        }
    }
    return found;
}

void Respawn() {
    GameManager::Broadcast([](IListener& l) { l.IOnRespawn(); });
}

// The shipped sliding block, pushed away from where it was placed, is back there after each
// respawn, and only once.
TEST(RespawnObjGuardTest, AGuardedBlockIsBackWhereItWasPlacedAfterEachRespawn) {
    Engine engine;
    TileGround("Floor", -20, 20);
    GameObject* block = PlaceShippedTemplate("templates/traps/SlidingSpikedBlock", {0, 0});
    ASSERT_NE(block, nullptr);
    const std::string name = block->name();
    engine.Step();
    for (int respawn = 0; respawn < 2; ++respawn) {
        ASSERT_EQ(ActiveNamed(name).size(), 1u);
        ActiveNamed(name)[0]->transform().SetPosition({5, 0, 0});
        engine.Run(2);
        Respawn();
        engine.Run(2);
        const std::vector<GameObject*> now = ActiveNamed(name);
        ASSERT_EQ(now.size(), 1u) << "respawn " << respawn;
        EXPECT_TRUE(Near(now[0]->transform().position(), {0, 0, 0}, 0.05f));
    }
}

TEST(RespawnObjGuardTest, AGuardedCrateBrokenBeforeTheRespawnStaysBroken) {
    Engine engine;
    GameObject* crate = PlaceShippedTemplate("templates/traps/Crate", {0, 0});
    ASSERT_NE(crate, nullptr);
    const std::string name = crate->name();
    engine.Step();
    // Hit until it breaks; the crate's object is gone once it has, so it is found by name.
    for (int i = 0; i < 5 && !ActiveNamed(name).empty(); ++i) {
        ActiveNamed(name)[0]->GetComponent<SmartDamageObject>()->TakeDamage(1, {0, 0}, nullptr,
                                                                            {0, 0, 0});
        engine.Run(30);
    }
    engine.Step();
    ASSERT_TRUE(ActiveNamed(name).empty());
    Respawn();
    engine.Run(2);
    EXPECT_TRUE(ActiveNamed(name).empty());
}

// A long level entered as a map at a range of 20: the level root keeps only the pieces near
// the hero awake.
class SetActiveObjInRangeTest : public LevelMapRun {
  protected:
    void EnterLongLevel() {
        std::string error;
        ASSERT_TRUE(SessionLaunch::EnterMap(
            std::string(DARTFALL_TEST_FIXTURES) + "/level/maps/long_level.tmj", error))
            << error;
        ASSERT_NE(Hero(), nullptr);
    }
    static GameObject* Piece(const std::string& name) {
        GameObject* found = nullptr;
        Engine::Current().VisitActive([&](GameObject* o) {
            for (Transform* c : o->transform().children()) {
                if (c->gameObject()->name() == name) {
                    found = c->gameObject();
                }
            }
            return found == nullptr;
        });
        return found;
    }
};

TEST_F(SetActiveObjInRangeTest, OnlyPiecesNearTheHeroStayActiveWhilePlaying) {
    EnterLongLevel();
    GameObject* nearCoin = Piece("NearCoin");
    GameObject* farCoin = Piece("FarCoin");
    GameObject* deadZone = Piece("LongDeadZone");
    GameObject* ground = Piece("Ground");
    ASSERT_TRUE(nearCoin && farCoin && deadZone && ground);
    Run(1);
    EXPECT_TRUE(farCoin->activeSelf()) << "nothing is switched off before the level starts";

    Play();
    Run(0.1f);
    EXPECT_TRUE(nearCoin->activeSelf());
    EXPECT_FALSE(farCoin->activeSelf()) << "37 units from the hero";
    EXPECT_TRUE(deadZone->activeSelf()) << "its far centre, but the hero stands over it";
    EXPECT_TRUE(ground->activeInHierarchy());
    for (Transform* terrain : ground->transform().children()) {
        EXPECT_TRUE(terrain->gameObject()->activeInHierarchy());
    }

    Hero()->transform()->SetPosition({40, 2, 0});
    Run(0.35f);
    EXPECT_TRUE(farCoin->activeSelf());
    EXPECT_FALSE(nearCoin->activeSelf()) << "30 units behind the hero";

    GameManager::Instance->SetState(GameState::Waiting);
    Hero()->transform()->SetPosition({3, 2, 0});
    Run(0.7f);
    EXPECT_TRUE(farCoin->activeSelf()) << "nothing changes while not playing";
    EXPECT_FALSE(nearCoin->activeSelf());
}

// A continue swaps the guarded crate for its fresh copy; the copy is kept like the rest.
TEST_F(SetActiveObjInRangeTest, APieceBroughtBackByARespawnSleepsWhenFarToo) {
    EnterLongLevel();
    Play();
    Run(0.5f);
    ASSERT_TRUE(ActiveNamed("FarCrate").empty()) << "42 units from the hero";
    Hero()->transform()->SetPosition({44, 2, 0});
    Run(0.5f);
    ASSERT_EQ(ActiveNamed("FarCrate").size(), 1u);
    GameObject* placed = ActiveNamed("FarCrate")[0];
    Respawn();
    Run(0.1f);
    const std::vector<GameObject*> copies = ActiveNamed("FarCrate");
    ASSERT_EQ(copies.size(), 1u);
    ASSERT_NE(copies[0], placed);
    const Ref<GameObject> copy = copies[0];
    Hero()->transform()->SetPosition({3, 2, 0});
    Run(0.5f);
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_TRUE(Piece("NearCoin")->activeSelf());
    Hero()->transform()->SetPosition({44, 2, 0});
    Run(0.5f);
    EXPECT_TRUE(copy->activeSelf());
}

// A piece that switched itself off near the hero (a falling block broken on the ground) is not
// woken again: only what the keeper put to sleep wakes when the hero comes near.
TEST_F(SetActiveObjInRangeTest, APieceThatSwitchedItselfOffNearTheHeroStaysOff) {
    EnterLongLevel();
    GameObject* block = Piece("NearFallingBlock");
    ASSERT_NE(block, nullptr);
    Play();
    Run(2.5f);
    ASSERT_FALSE(block->activeSelf()) << "the block fell on the hero's side and broke";
    EXPECT_EQ(ActiveNamed("BoxDebris").size(), 1u) << "it broke once";
    Run(1);
    EXPECT_FALSE(block->activeSelf());
    EXPECT_EQ(ActiveNamed("BoxDebris").size(), 1u) << "it broke once";
}

struct DarkCase {
    const char* name;
    DarkRoomTrigger::Type type;
    float outside;
    float inside;
};

class DarkRoomTest : public HeroTest, public ::testing::WithParamInterface<DarkCase> {};

// The shipped cover placed as the map places a rectangle (its box sized to the room), with a
// tile map on it too: the hero walking in fades both, walking out fades them back.
TEST_P(DarkRoomTest, BothTheSpriteAndTheTileMapFadeAsTheHeroGoesInAndOut) {
    const DarkCase& c = GetParam();
    TileGround("Floor", -20, 20);
    std::vector<std::string> errors;
    const GameObject* t = Resources::LoadTemplate("templates/level/DarkRoom", errors);
    ASSERT_NE(t, nullptr);
    GameObject* room = engine.Instantiate(*t, {4, 1.5f, 0}, Quaternion::identity());
    room->GetComponent<BoxCollider2D>()->SetSize({4, 3});
    room->GetComponent<DarkRoomTrigger>()->type = c.type;
    auto* tiles = room->AddComponent<TilemapRenderer>();
    auto* sprite = room->GetComponent<SpriteRenderer>();
    Player* hero = MakeHero({0, 0});
    engine.Step();
    EXPECT_EQ(sprite->color.a, c.outside);
    EXPECT_EQ(tiles->color.a, c.outside);
    // The one-unit picture is stretched over the room; the trigger keeps the room's size.
    const Rect area = room->GetComponent<BoxCollider2D>()->bounds();
    EXPECT_NEAR(area.width, 4, 1e-4f);
    EXPECT_NEAR(area.height, 3, 1e-4f);
    EXPECT_NEAR(room->transform().lossyScale().x, 4, 1e-4f);

    hero->transform()->SetPosition({4, 0, 0});
    ASSERT_GT(StepUntil([&] { return sprite->color.a != c.outside; }, 10), 0);
    engine.Run(12);
    const float half = sprite->color.a;
    EXPECT_GT(half, std::min(c.inside, c.outside));
    EXPECT_LT(half, std::max(c.inside, c.outside));
    EXPECT_EQ(tiles->color.a, half);
    engine.Run(20);
    EXPECT_EQ(sprite->color.a, c.inside);
    EXPECT_EQ(tiles->color.a, c.inside);

    hero->transform()->SetPosition({-4, 0, 0});
    engine.Run(40);
    EXPECT_EQ(sprite->color.a, c.outside);
    EXPECT_EQ(tiles->color.a, c.outside);
}

INSTANTIATE_TEST_SUITE_P(Types, DarkRoomTest,
                         ::testing::Values(DarkCase{"Cover", DarkRoomTrigger::Type::ToTransparent,
                                                    1, 0},
                                           DarkCase{"Shade", DarkRoomTrigger::Type::ToFill, 0, 1}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace upkeep_test
}  // namespace df::test
