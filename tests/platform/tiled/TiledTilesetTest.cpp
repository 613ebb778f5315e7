/*
 * Checks tilesets as the loader stores them: resolved paths, GID ranges, source rectangles, image
 * collections, and the data kept per tile. In objects.tmj an image collection comes first and the
 * single-image terrain second, so tests pick them by index. Tile ids are local to a tileset and
 * start at 0, while GIDs are numbered across the map.
 */
#include "TiledTestSupport.h"

namespace df {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

TEST(TiledTilesetTest, ExternalTilesetResolvesPathsAgainstItsOwnFile) {
    TiledMap map;
    ASSERT_NO_FATAL_FAILURE(LoadTiledFixture("objects.tmj", map));
    ASSERT_EQ(map.tilesets.size(), 2u);
    const TiledTileset& terrain = map.tilesets[1];
    EXPECT_EQ(terrain.source, kFixtures + "tilesets/terrain.tsj");
    EXPECT_EQ(terrain.image, kFixtures + "images/terrain.png");
    EXPECT_EQ(terrain.firstGid, 5);
    // One past the last GID: four tiles from 5 cover 5 to 8.
    EXPECT_EQ(terrain.EndGid(), 9);
    EXPECT_EQ(terrain.name, "terrain");
    EXPECT_EQ(terrain.type, "Ground");
    EXPECT_EQ(terrain.properties.GetString("material"), "stone");
    EXPECT_EQ(terrain.objectAlignment, TiledAlignment::BottomLeft);

    const TiledTile* half = terrain.FindTile(1);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->type, "HalfBlock");
    EXPECT_FLOAT_EQ(half->properties.GetFloat("friction"), 0.5f);
    ASSERT_EQ(half->collisionShapes.size(), 1u);
    // Shapes on the tile itself stay in tile pixels, here half of a 32 px tile; cells carry theirs
    // in world units.
    EXPECT_THAT(half->collisionShapes[0].points,
                UnorderedElementsAreArray(PointsNear({{0, 16}, {32, 16}, {32, 32}, {0, 32}})));
}

TEST(TiledTilesetTest, SourceRectangleHonoursMarginAndSpacing) {
    TiledMap map;
    ASSERT_NO_FATAL_FAILURE(LoadTiledFixture("objects.tmj", map));
    const TiledTileset& terrain = map.tilesets[1];
    // 1 px margin, 2 px spacing, 32 px tiles, 2 columns.
    EXPECT_EQ(terrain.SourceRect(0), (TiledRect{1, 1, 32, 32}));
    // Tile 3 sits in column 1, row 1, so both coordinates are 1 + 1 * (32 + 2) = 35.
    EXPECT_EQ(terrain.SourceRect(3), (TiledRect{35, 35, 32, 32}));
    EXPECT_FALSE(terrain.HasTile(4));
}

TEST(TiledTilesetTest, ImageCollectionGivesEachTileItsOwnImage) {
    TiledMap map;
    ASSERT_NO_FATAL_FAILURE(LoadTiledFixture("objects.tmj", map));
    const TiledTileset& props = map.tilesets[0];
    EXPECT_TRUE(props.IsCollection());
    // Tile ids 0 and 3: the ids, not the count, decide which GIDs it covers.
    EXPECT_EQ(props.EndGid(), 5);
    EXPECT_TRUE(props.HasTile(3));
    // Ids in a collection may have gaps, so an id below the highest one can still be absent.
    EXPECT_FALSE(props.HasTile(1));
    EXPECT_EQ(props.TileSize(0), (TiledPoint{32, 48}));
    // Sizes come from each tile's own image. At 16 px per unit this one is 3 x 4 units, the size
    // of object 10.
    EXPECT_EQ(props.TileSize(3), (TiledPoint{48, 64}));
    ASSERT_NE(props.FindTile(3), nullptr);
    EXPECT_EQ(props.FindTile(3)->image, kFixtures + "images/tree.png");
}

TEST(TiledTilesetTest, TilesKeepTypeClassPropertiesAndAnimation) {
    TiledMap map;
    ASSERT_NO_FATAL_FAILURE(LoadTiledFixture("cells.tmj", map));
    ASSERT_EQ(map.tilesets.size(), 1u);
    const TiledTileset& terrain = map.tilesets[0];
    EXPECT_EQ(terrain.image, kFixtures + "images/terrain.png");
    EXPECT_EQ(terrain.FindTile(0)->type, "Solid");
    EXPECT_EQ(terrain.FindTile(1)->type, "Slope") << "Tiled 1.9 wrote the type as \"class\"";
    const TiledTile* lava = terrain.FindTile(3);
    ASSERT_NE(lava, nullptr);
    EXPECT_TRUE(lava->properties.GetBool("hurts"));
    // Frames must keep their order; each pairs a tile id with a duration in milliseconds.
    EXPECT_THAT(lava->animation, ElementsAre(TiledFrame{3, 100}, TiledFrame{0, 150}));
    EXPECT_TRUE(lava->collisionShapes.empty());
}

}  // namespace
}  // namespace df
