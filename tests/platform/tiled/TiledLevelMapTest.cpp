/*
 * Loads one fixture map afresh for each test and checks the resulting TiledMap: header and
 * properties, tilesets, decoded tile layers, collision shapes and objects. World y runs upward
 * from the bottom of the map while rows count downward, so row r covers y from 5 - r to 6 - r
 * before any layer offset. The cell positions, GIDs and object ids expected here are those stored
 * in the fixture, so an edit to that map has to be matched here.
 */
#include <algorithm>
#include <utility>

#include "TiledTestSupport.h"

namespace df {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

const std::string kTests = std::string(DARTFALL_TEST_FIXTURES) + "/platform/tiled/";

// level.tmj is written the way the editor saves a map: 12 x 6 cells of 16 px, 16 px per unit,
// so the map is 6 units high and one cell is one unit.
class TiledLevelMapTest : public ::testing::Test {
  protected:
    // A fatal failure inside the loading helper only returns from the helper. The macro makes it
    // end SetUp too, and gtest then skips the test body, which would otherwise run on a map that
    // did not load.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(LoadTiledFixture("level.tmj", map_)); }

    TiledMap map_;
};

TEST_F(TiledLevelMapTest, ReadsTheHeaderAndMapProperties) {
    const TiledMap& map = map_;
    EXPECT_EQ(map.tiledVersion, "1.10.2");
    EXPECT_EQ(map.version, "1.10");
    EXPECT_EQ(map.width, 12);
    EXPECT_EQ(map.height, 6);
    // One above the highest object id, 8, which the entities test looks up.
    EXPECT_EQ(map.nextObjectId, 9);
    EXPECT_EQ(map.nextLayerId, 7);
    EXPECT_EQ(map.pixelsPerUnit, 16.0f);
    EXPECT_EQ(map.properties.GetString("LevelMapType"), "Normal");
    EXPECT_FLOAT_EQ(map.properties.GetFloat("cameraMinX"), 1.5f);
    EXPECT_FLOAT_EQ(map.properties.GetFloat("cameraMaxX"), 10.5f);
    EXPECT_EQ(map.properties.Find("music")->path, kTests + "sounds/theme.ogg");

    std::vector<std::string> names;
    for (const TiledLayer& layer : map.layers) {
        names.push_back(layer.name);
    }
    // Groups are flattened into one list: the group itself comes first, then its children, named
    // by their path from the group.
    EXPECT_THAT(names, ElementsAre("Sky", "Clouds", "Terrain", "Terrain/Ground", "Terrain/Decor",
                                   "Entities"));
    const TiledLayer* sky = map.FindLayer("Sky");
    EXPECT_EQ(sky->kind, TiledLayerKind::Image);
    EXPECT_EQ(sky->image, kFixtures + "images/sky.png");
    EXPECT_THAT(sky->parallax, PointNear(0.2f, 0.5f));
}

TEST_F(TiledLevelMapTest, ReadsBothTilesets) {
    const TiledMap& map = map_;
    ASSERT_EQ(map.tilesets.size(), 2u) << "the template's tileset is the map's own";
    const TiledTileset& ground = map.tilesets[0];
    EXPECT_EQ(ground.source, kFixtures + "tilesets/ground.tsj");
    EXPECT_EQ(ground.image, kFixtures + "images/ground.png");
    EXPECT_EQ(ground.tileCount, 8);
    const TiledTileset& props = map.tilesets[1];
    // The ground tileset has 8 tiles, so GIDs 1 to 8 are its own and the next tileset starts at 9.
    EXPECT_EQ(props.firstGid, 9);
    EXPECT_TRUE(props.IsCollection());
    // In a collection each tile has its own image, so the path is on the tile and not on the
    // tileset.
    EXPECT_EQ(props.FindTile(1)->image, kFixtures + "images/sign.png");
}

TEST_F(TiledLevelMapTest, CompressedTerrainCarriesItsCollisionShapes) {
    const TiledLayer* ground = map_.FindLayer("Terrain/Ground");
    ASSERT_NE(ground, nullptr);
    const auto solid = std::count_if(ground->cells.begin(), ground->cells.end(),
                                     [](const TiledCell& cell) { return cell.tile.gid == 1; });
    EXPECT_EQ(solid, 14);

    // Row 4 covers y from 1 to 2. The triangle rises from the lower left corner (4, 1) to the
    // upper right (5, 2), and its corners may come in any order.
    const TiledCell* slope = ground->CellAt(4, 4);
    EXPECT_EQ(slope->tile.gid, 2u);
    EXPECT_EQ(map_.TileOf(slope->tile)->type, "Slope");
    ASSERT_EQ(ground->ShapesOf(*slope).size(), 1u);
    EXPECT_THAT(ground->ShapesOf(*slope)[0].points,
                UnorderedElementsAreArray(PointsNear({{4, 1}, {5, 2}, {5, 1}})));

    // Row 2 covers y from 3 to 4, so 3.875 is 2 px (2 / 16 = 0.125) below the top of the cell. The
    // line's points are checked in order, left to right.
    const TiledCell* platform = ground->CellAt(8, 2);
    ASSERT_EQ(ground->ShapesOf(*platform).size(), 1u);
    EXPECT_EQ(ground->ShapesOf(*platform)[0].kind, TiledShapeKind::Polyline);
    EXPECT_THAT(ground->ShapesOf(*platform)[0].points,
                ElementsAre(PointNear(8, 3.875f), PointNear(9, 3.875f)));

    const TiledCell* water = ground->CellAt(9, 5);
    const TiledTile* waterTile = map_.TileOf(water->tile);
    ASSERT_NE(waterTile, nullptr);
    EXPECT_EQ(waterTile->type, "Water");
    EXPECT_TRUE(waterTile->properties.GetBool("liquid"));
    // Each frame is a tile id and a duration in milliseconds.
    EXPECT_THAT(waterTile->animation, ElementsAre(TiledFrame{5, 200}, TiledFrame{6, 200}));
    EXPECT_TRUE(ground->ShapesOf(*water).empty());
}

TEST_F(TiledLevelMapTest, GzipLayerDecodes) {
    const TiledLayer* clouds = map_.FindLayer("Clouds");
    ASSERT_NE(clouds, nullptr);
    EXPECT_THAT(clouds->parallax, PointNear(0.5f, 1.0f));
    // Collected row by row, so (10, 0) comes before (2, 1) in the expected list.
    std::vector<std::pair<int, int>> filled;
    for (int row = 0; row < clouds->height; ++row) {
        for (int column = 0; column < clouds->width; ++column) {
            if (!clouds->CellAt(column, row)->tile.Empty()) {
                filled.emplace_back(column, row);
            }
        }
    }
    EXPECT_THAT(filled, ElementsAre(std::pair{10, 0}, std::pair{2, 1}, std::pair{7, 1}));
    EXPECT_TRUE(clouds->CellAt(7, 1)->tile.flipHorizontal);
    // The GID reads 4 although the tile is flipped, so the flip flags have been taken out of it.
    EXPECT_EQ(clouds->CellAt(7, 1)->tile.gid, 4u);
}

TEST_F(TiledLevelMapTest, OffsetDecorLayerFlipsAndMovesItsShapes) {
    const TiledLayer* decor = map_.FindLayer("Terrain/Decor");
    ASSERT_NE(decor, nullptr);
    EXPECT_FLOAT_EQ(decor->opacity, 0.8f);
    // The fallback is the opposite of the expected value, so a property that was not read fails
    // the test instead of passing as false.
    EXPECT_FALSE(decor->properties.GetBool("collides", true));
    EXPECT_TRUE(decor->CellAt(3, 3)->tile.flipHorizontal);
    const TiledCell* spikes = decor->CellAt(9, 4);
    EXPECT_EQ(spikes->tile.gid, 8u);
    EXPECT_TRUE(spikes->tile.flipHorizontal);
    // Row 4 starts at y = 1, and the layer's offset lowers it by 0.25 to 0.75. The rectangle's y
    // is its bottom edge.
    EXPECT_EQ(spikes->world, (TiledRect{9, 0.75f, 1, 1}));
    ASSERT_EQ(decor->ShapesOf(*spikes).size(), 1u);
    // The lower half of the cell, 4 px (a quarter unit) down with the layer.
    EXPECT_THAT(
        decor->ShapesOf(*spikes)[0].points,
        UnorderedElementsAreArray(PointsNear({{9, 0.75f}, {10, 0.75f}, {10, 1.25f}, {9, 1.25f}})));
}

TEST_F(TiledLevelMapTest, EntitiesKeepTemplatesLinksAndFieldOverrides) {
    const TiledMap& map = map_;
    EXPECT_THAT(map.FindObject(1)->anchor, PointNear(1.5f, 1));
    const TiledObject* door = map.FindObject(2);
    EXPECT_EQ(door->type, "templates/Gate.json");
    EXPECT_FALSE(door->properties.GetBool("Gate.startsOpen", true));

    const TiledObject* lever = map.FindObject(3);
    // Follows the stored id back to an object and compares addresses, so both lookups must return
    // the same element of the map and not a copy.
    EXPECT_EQ(map.FindObject(lever->properties.GetObject("Lever.target")), door);
    const TiledColor tint = lever->properties.GetColor("Lever.tint");
    EXPECT_EQ(tint.r, 1.0f);
    // 0.8 has no exact float form, so it needs a tolerance, while 0 and 1 can be compared exactly.
    EXPECT_NEAR(tint.g, 0.8f, kTiledTolerance);
    EXPECT_EQ(tint.b, 0.0f);

    const TiledObject* spikes = map.FindObject(4);
    EXPECT_EQ(spikes->name, "Spikes");
    EXPECT_EQ(spikes->type, "templates/Hazard.json");
    EXPECT_EQ(spikes->tile.gid, 8u);
    EXPECT_EQ(spikes->properties.GetInt("Hazard.damage"), 1);
    EXPECT_THAT(spikes->anchor, PointNear(9, 1));
    // Objects 4 and 5 hold different values for the same field, 1 and 2, so one object's value
    // must not leak into the other.
    EXPECT_EQ(map.FindObject(5)->properties.GetInt("Hazard.damage"), 2);

    EXPECT_EQ(map.FindObject(6)->text.text, "Jump!");
    EXPECT_EQ(map.FindObject(7)->worldPoints.size(), 3u);
    const TiledObject* bush = map.FindObject(8);
    EXPECT_FALSE(bush->visible);
    EXPECT_EQ(bush->tile.tileset, 1);
    // The id counts from 0 within the tileset, unlike a GID, where 0 means no tile.
    EXPECT_EQ(bush->tile.tileId, 0);
}

}  // namespace
}  // namespace df
