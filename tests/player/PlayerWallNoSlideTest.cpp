#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelMapRun.h"
#include "movement/Controller2D.h"
#include "platform/core/LayerMask.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "traps/Bridge.h"
#include "traps/SimpleGravityObject.h"

namespace df::test {
namespace {

enum class SideWall { Terrain, Bridge, GravityBox };

struct SideWallCase {
    const char* name;
    SideWall wall;
    bool slides;
};

// A wall of the Ground layer, 1 x 6, standing on the floor with its left face at x = 6.
GameObject* StandingWall(SideWall kind) {
    GameObject* o = GameObject::Create("StandingWall");
    o->SetLayer(LayerMask::NameToLayer("Ground"));
    o->transform().SetPosition({6.5f, 5, 0});
    o->AddComponent<BoxCollider2D>()->SetSize({1, 6});
    if (kind == SideWall::Bridge) {
        o->AddComponent<Bridge>();
    } else {
        o->AddComponent<Controller2D>()->collisionMask =
            LayerMask::GetMask(std::vector<std::string>{"Ground", "Platform"});
        o->AddComponent<SimpleGravityObject>();
    }
    return o;
}

class HeroSideWallRun : public LevelMapRun, public ::testing::WithParamInterface<SideWallCase> {};

// wall_side: tile floor at y = 2 and a tile column over x 10..11 up to y = 8. The hero drops
// from y = 6 beside the wall, pushing toward it, as a wall slide begins.
TEST_P(HeroSideWallRun, SlidesOnlyOnRealWalls) {
    const SideWallCase& c = GetParam();
    Enter("wall_side");
    float heroX = 9.6f;  // the tile column's face is at x = 10
    if (c.wall != SideWall::Terrain) {
        StandingWall(c.wall);
        heroX = 5.6f;
    }
    engine.Step();
    Play();
    Hero()->transform()->SetPosition({heroX, 6, 0});
    InputSystem::Get()->Press("Right");
    bool slid = false;
    for (int frame = 0; frame < 60; ++frame) {
        engine.Step();
        slid = slid || Hero()->wallSliding;
    }
    EXPECT_EQ(slid, c.slides);
}

INSTANTIATE_TEST_SUITE_P(Walls, HeroSideWallRun,
                         ::testing::Values(SideWallCase{"TileTerrain", SideWall::Terrain, true},
                                           SideWallCase{"Bridge", SideWall::Bridge, false},
                                           SideWallCase{"GravityBox", SideWall::GravityBox, false}),
                         [](const ::testing::TestParamInfo<SideWallCase>& caseInfo) {
                             return caseInfo.param.name;
                         });

}  // namespace
}  // namespace df::test
