#include <cmath>

#include "MapTestSupport.h"
#include "platform/core/LayerMask.h"
#include "platform/physics2d/EdgeCollider2D.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/render/TilemapRenderer.h"

namespace df::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What an object carries when nothing tags it.
constexpr const char* kUntagged = "Untagged";

struct Piece {
    std::string layer;
    std::string tag;
    Bounds bounds;
    float area = 0;
};

// Every terrain collider under a layer's object, in world units.
std::vector<Piece> Pieces(const GameObject& layerObject) {
    std::vector<Piece> out;
    for (Transform* t : layerObject.transform().children()) {
        const GameObject& piece = *t->gameObject();
        // Tile terrain comes as closed chains (the last point repeats the first), drawn
        // collision objects as polygons.
        std::vector<Vector2> pts;
        if (const auto* polygon = piece.GetComponent<PolygonCollider2D>()) {
            pts = polygon->points();
        } else if (const auto* chain = piece.GetComponent<EdgeCollider2D>()) {
            pts = chain->points();
            if (pts.size() > 1 && pts.front() == pts.back()) {
                pts.pop_back();
            }
        } else {
            continue;
        }
        Piece p{LayerMask::LayerToName(piece.layer()), piece.tag(), {}, 0};
        for (size_t i = 0; i < pts.size(); ++i) {
            const Vector3 a = t->TransformPoint({pts[i].x, pts[i].y, 0});
            const Vector2 b = pts[(i + 1) % pts.size()];
            const Vector3 bw = t->TransformPoint({b.x, b.y, 0});
            p.bounds.Add(a.x, a.y);
            p.area += (a.x * bw.y - bw.x * a.y) / 2;
        }
        p.area = std::fabs(p.area);
        out.push_back(p);
    }
    return out;
}

std::vector<Piece> OnLayer(const std::vector<Piece>& pieces, const std::string& layer) {
    std::vector<Piece> out;
    std::copy_if(pieces.begin(), pieces.end(), std::back_inserter(out),
                 [&](const Piece& p) { return p.layer == layer; });
    std::sort(out.begin(), out.end(),
              [](const Piece& a, const Piece& b) { return a.bounds.left < b.bounds.left; });
    return out;
}

float TotalArea(const std::vector<Piece>& pieces) {
    float sum = 0;
    for (const Piece& p : pieces) {
        sum += p.area;
    }
    return sum;
}

// terrain.tmj, 6 x 3 tiles: the bottom row is ground, ground, spikes, water, ground, ground; the
// top row has a plank (type "Through") over column 1 and a ledge (property oneWay) over column 4.
TEST_F(MapTest, SolidTilesBecomeUntaggedGroundAndHazardsAndLiquidsNone) {
    const GameObject* map = LoadMap("maps/terrain");
    ASSERT_NE(map, nullptr);
    const GameObject* layer = Child(*map, "Ground");
    ASSERT_NE(layer, nullptr);
    const std::vector<Piece> pieces = Pieces(*layer);
    const std::vector<Piece> ground = OnLayer(pieces, "Ground");

    // Four solid cells, whether kept apart or merged; spikes and water would add to the area.
    EXPECT_NEAR(TotalArea(ground), 4.0f, kMapTolerance);
    for (const Piece& p : ground) {
        EXPECT_EQ(p.tag, kUntagged);
        EXPECT_TRUE(p.bounds.right <= 2 + kMapTolerance || p.bounds.left >= 4 - kMapTolerance)
            << "ground over the spikes or the water: " << ::testing::PrintToString(p.bounds);
        EXPECT_NEAR(p.bounds.bottom, 0, kMapTolerance);
        EXPECT_NEAR(p.bounds.top, 1, kMapTolerance);
    }
    EXPECT_EQ(OnLayer(pieces, "Ground").size() + OnLayer(pieces, "Platform").size(), pieces.size());
}

TEST_F(MapTest, OneWayTilesArePlatformsTaggedThroughAlongTheTopOfTheirCell) {
    const GameObject* map = LoadMap("maps/terrain");
    ASSERT_NE(map, nullptr);
    const std::vector<Piece> platforms = OnLayer(Pieces(*Child(*map, "Ground")), "Platform");
    ASSERT_EQ(platforms.size(), 2u);
    // The plank by its type, the ledge by its property; both 4 px of a 16 px cell.
    EXPECT_THAT(platforms[0].bounds, BoundsNear(1, 2.75f, 2, 3));
    EXPECT_THAT(platforms[1].bounds, BoundsNear(4, 2.75f, 5, 3));
    for (const Piece& p : platforms) {
        EXPECT_EQ(p.tag, "Through");
    }
}

TEST_F(MapTest, AnOffsetLayerKeepsItsTerrainUnderItsTiles) {
    const GameObject* map = LoadMap("maps/terrain");
    ASSERT_NE(map, nullptr);
    const GameObject* raised = Child(*map, "Raised");
    ASSERT_NE(raised, nullptr);
    const std::vector<Piece> pieces = Pieces(*raised);
    ASSERT_EQ(pieces.size(), 1u);
    // One ground tile in the bottom-right cell, the layer moved one tile up.
    EXPECT_THAT(pieces[0].bounds, BoundsNear(5, 1, 6, 2));
    const Vector3 at = raised->transform().position();
    EXPECT_NEAR(at.y, 1, kMapTolerance);
}

TEST_F(MapTest, OnlyCollisionLayersGetTerrainAndEveryTileLayerDrawsItsTiles) {
    const GameObject* map = LoadMap("maps/terrain");
    ASSERT_NE(map, nullptr);
    const GameObject* decor = Child(*map, "Decor");
    ASSERT_NE(decor, nullptr);
    EXPECT_THAT(Pieces(*decor), IsEmpty());

    const auto* tiles = Child(*map, "Ground")->GetComponent<TilemapRenderer>();
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(tiles->columns, 6);
    std::vector<std::string> frames;
    for (const SpriteRef& s : tiles->palette) {
        frames.push_back(s.sprite ? s.sprite->name : "(none)");
    }
    // Frames of the atlas beside the tileset's image, named by the tiles' "name" property, in
    // the order the cells first use them.
    EXPECT_THAT(frames, ElementsAre("plank", "ledge", "ground", "spikes", "water"));
    ASSERT_EQ(tiles->cells.size(), 18u);
    EXPECT_EQ(tiles->cells[0], 0);
    EXPECT_EQ(tiles->cells[1], 1);
    EXPECT_EQ(tiles->cells[12], 3);

    const auto* decorTiles = decor->GetComponent<TilemapRenderer>();
    ASSERT_NE(decorTiles, nullptr);
    ASSERT_EQ(decorTiles->palette.size(), 1u);
    ASSERT_NE(decorTiles->palette[0].sprite, nullptr);
    EXPECT_EQ(decorTiles->palette[0].sprite->name, "flower");
}

// Extra slopes and faces drawn as objects on a layer marked `collision`.
TEST_F(MapTest, CollisionObjectsBecomeTerrainAndOneWayOnesArePlatforms) {
    const GameObject* map = LoadMap("maps/terrain");
    ASSERT_NE(map, nullptr);
    const GameObject* slopes = Child(*map, "Slopes");
    ASSERT_NE(slopes, nullptr);
    const std::vector<Piece> pieces = Pieces(*slopes);
    struct Case {
        const char* what;
        const char* layer;
        const char* tag;
        Bounds bounds;
        float area;
    };
    const Case cases[] = {
        {"slope (a polygon)", "Ground", kUntagged, {0, 1, 2, 2}, 1.0f},
        {"bridge (type Through)", "Platform", "Through", {3, 1.75f, 5, 2}, 0.5f},
        {"rail (property oneWay)", "Platform", "Through", {4, 2.75f, 5, 3}, 0.25f},
    };
    ASSERT_EQ(pieces.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const Bounds& b = c.bounds;
        EXPECT_EQ(pieces[i].layer, c.layer) << c.what;
        EXPECT_EQ(pieces[i].tag, c.tag) << c.what;
        EXPECT_THAT(pieces[i].bounds, BoundsNear(b.left, b.bottom, b.right, b.top)) << c.what;
        EXPECT_NEAR(pieces[i].area, c.area, kMapTolerance) << c.what;
    }
}

}  // namespace
}  // namespace df::test
