/*
 * Checks tile layers from raw cell data to world geometry, and the layer tree around them. One
 * table covers collision shapes under the flip flags, another decodes the same cells from
 * different encodings, and single tests cover cell rectangles, polylines, flag bits, groups and
 * image layers. Cells are reached by column and row through CellAt, and their shapes through
 * ShapesOf on the same layer. Rows count down from the top while world y grows upward, which most
 * of the expected numbers depend on.
 */
#include <cstdint>

#include "TiledTestSupport.h"
#include "platform/tiled/TiledGeometry.h"

namespace df {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

// cells.tmj: 5 x 2 cells of 16 px, so one cell is one world unit and the map is 2 units high.
// Tile 0 is a full-cell box, tile 1 a slope rising to the right, tile 2 a one-way edge 4 px
// below the cell's top.
struct FlippedCell {
    int column = 0;
    // Counted from the top: in this map row 0 covers world y 1 to 2 and row 1 covers 0 to 1.
    int row = 0;
    // The tile's number with the flip bits already removed; the three flags below hold those bits.
    std::uint32_t gid = 0;
    bool horizontal = false;
    bool vertical = false;
    bool diagonal = false;
    // Corners may be listed in any order and either winding.
    std::vector<TiledPoint> polygon;  // world units
};

class TiledFlippedCellTest : public ::testing::TestWithParam<FlippedCell> {
  protected:
    // Runs before each row of the table, and a failed load stops that case before its body.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(LoadTiledFixture("cells.tmj", map_)); }

    TiledMap map_;
};

TEST_P(TiledFlippedCellTest, CollisionShapeFollowsTheCellsFlips) {
    const FlippedCell& expected = GetParam();
    const TiledLayer* layer = map_.FindLayer("Ground");
    ASSERT_NE(layer, nullptr);
    const TiledCell* cell = layer->CellAt(expected.column, expected.row);
    ASSERT_NE(cell, nullptr);

    EXPECT_EQ(cell->tile.gid, expected.gid);
    EXPECT_EQ(cell->tile.flipHorizontal, expected.horizontal);
    EXPECT_EQ(cell->tile.flipVertical, expected.vertical);
    EXPECT_EQ(cell->tile.flipDiagonal, expected.diagonal);
    // The count must be fatal, since the next line takes the first shape.
    ASSERT_EQ(layer->ShapesOf(*cell).size(), 1u);
    const TiledShape& shape = layer->ShapesOf(*cell)[0];
    EXPECT_EQ(shape.kind, TiledShapeKind::Polygon);
    EXPECT_THAT(shape.points, UnorderedElementsAreArray(PointsNear(expected.polygon)));
    // A single mirror reverses the order in which corners run, so a flipped polygon has to be
    // rewound to keep its area positive. The set comparison above cannot notice this.
    EXPECT_GT(TiledGeometry::DoubleArea(shape.points), 0.0f) << "wound counter-clockwise";
}

// Within its cell the slope has corners (0, 0), (1, 1) and (1, 0), y up. The horizontal flip turns
// x into 1 - x, giving (1, 0), (0, 1), (0, 0), which in column 2 of the top row is (3, 1), (2, 2),
// (2, 1). The vertical flip does the same to y. The diagonal flip mirrors across the line from
// top-left to bottom-right, so (0, 0) goes to (1, 1) and (1, 1) to (0, 0).
INSTANTIATE_TEST_SUITE_P(
    Cells, TiledFlippedCellTest,
    ::testing::Values(FlippedCell{0, 0, 1, false, false, false, {{0, 1}, {1, 1}, {1, 2}, {0, 2}}},
                      FlippedCell{1, 0, 2, false, false, false, {{1, 1}, {2, 2}, {2, 1}}},
                      FlippedCell{2, 0, 2, true, false, false, {{3, 1}, {2, 2}, {2, 1}}},
                      FlippedCell{3, 0, 2, false, true, false, {{3, 2}, {4, 1}, {4, 2}}},
                      FlippedCell{0, 1, 2, false, false, true, {{1, 1}, {0, 0}, {1, 0}}},
                      FlippedCell{1, 1, 2, true, true, true, {{1, 0}, {2, 1}, {1, 1}}}));

TEST(TiledTileLayerTest, EveryCellHasItsWorldRectangle) {
    TiledMap map;
    ASSERT_NO_FATAL_FAILURE(LoadTiledFixture("cells.tmj", map));
    const TiledLayer* layer = map.FindLayer("Ground");
    ASSERT_NE(layer, nullptr);
    // One cell for each of the 5 x 2 places, blanks included.
    ASSERT_EQ(layer->cells.size(), 10u);
    // The rectangle's y is its bottom edge: the top row of a map 2 units high starts at 2 - 1 = 1.
    EXPECT_EQ(layer->CellAt(3, 0)->world, (TiledRect{3, 1, 1, 1}));
    EXPECT_EQ(layer->CellAt(0, 1)->world, (TiledRect{0, 0, 1, 1}));
    EXPECT_EQ(layer->CellAt(2, 1)->world, (TiledRect{2, 0, 1, 1})) << "blank cells too";
    // Columns are checked on their own, not just the resulting index: 0 * 5 + 5 is a valid index
    // but belongs to cell (0, 1).
    EXPECT_EQ(layer->CellAt(5, 0), nullptr);
    EXPECT_EQ(layer->CellAt(0, -1), nullptr);
}

TEST(TiledTileLayerTest, PolylineKeepsItsDrawnOrderAndNamesItsSource) {
    TiledMap map;
    ASSERT_NO_FATAL_FAILURE(LoadTiledFixture("cells.tmj", map));
    const TiledLayer* layer = map.FindLayer("Ground");
    ASSERT_NE(layer, nullptr);
    const TiledCell* cell = layer->CellAt(4, 0);
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(layer->ShapesOf(*cell).size(), 1u);
    const TiledShape& edge = layer->ShapesOf(*cell)[0];
    // The edge is 4 px below the cell's top at world y 2, so it lies at 2 - 4 / 16 = 1.75, and
    // column 4 spans x 4 to 5. Unlike polygons, the points are compared in order, because a
    // polyline is not rewound.
    EXPECT_EQ(edge.kind, TiledShapeKind::Polyline);
    // Drawn left to right in the tile; the horizontal flip turns it right to left.
    EXPECT_THAT(edge.points, ElementsAre(PointNear(5.0f, 1.75f), PointNear(4.0f, 1.75f)));

    const TiledTile* tile = map.TileOf(cell->tile);
    ASSERT_NE(tile, nullptr);
    // source is an index into the tile's collision objects. It leads from a shape back to the
    // name, type and properties that the shape itself does not repeat.
    ASSERT_EQ(edge.source, 0);
    const TiledObject& source = tile->collision[0];
    EXPECT_EQ(source.type, "OneWay");
    EXPECT_EQ(source.name, "top");
    EXPECT_FLOAT_EQ(source.properties.GetFloat("thickness"), 0.25f);
}

TEST(TiledTileLayerTest, ClearsAllFourFlagBitsAndKeepsThem) {
    TiledMap map;
    ASSERT_NO_FATAL_FAILURE(LoadTiledFixture("cells.tmj", map));
    const TiledLayer* layer = map.FindLayer("Ground");
    const TiledCell* hex = layer->CellAt(3, 1);
    // The hex rotation bit must be gone from the GID, or the tile lookup would miss; it survives
    // as rotateHex120. With terrain starting at GID 1, GID 4 is tile 3.
    EXPECT_EQ(hex->tile.gid, 4u);
    EXPECT_EQ(hex->tile.tileId, 3);
    EXPECT_TRUE(hex->tile.rotateHex120);
    EXPECT_FALSE(hex->tile.flipHorizontal || hex->tile.flipVertical || hex->tile.flipDiagonal);
    // Tile 3 has no collision shapes, so a filled cell can still have an empty list.
    EXPECT_TRUE(layer->ShapesOf(*hex).empty());

    const TiledCell* blank = layer->CellAt(2, 1);
    EXPECT_TRUE(blank->tile.Empty());
    // -1 marks a cell without a tileset, as 0 is a valid index.
    EXPECT_EQ(blank->tile.tileset, -1);
}

// encodings.tmj and xml/encodings.tmx hold the same six GIDs in every encoding the editor
// writes in each format.
struct RawCell {
    // Expected GID after the flag bits have been split off; 0 is a blank cell.
    std::uint32_t gid;
    bool horizontal;
    bool vertical;
    bool diagonal;
};

// One case: a fixture file and the layer in it to read. Layers are named after their encoding.
struct Encoding {
    const char* file;
    const char* layer;
};

class TiledEncodingTest : public ::testing::TestWithParam<Encoding> {};

TEST_P(TiledEncodingTest, DecodesToTheSameCells) {
    TiledMap map;
    ASSERT_NO_FATAL_FAILURE(LoadTiledFixture(GetParam().file, map));
    const TiledLayer* layer = map.FindLayer(GetParam().layer);
    ASSERT_NE(layer, nullptr);
    const std::vector<RawCell> expected = {{1, false, false, false}, {2, true, false, false},
                                           {0, false, false, false}, {3, false, true, false},
                                           {4, false, false, true},  {1, true, true, true}};
    // Fatal, so the loop below cannot index past either list.
    ASSERT_EQ(layer->cells.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TiledTileRef& tile = layer->cells[i].tile;
        EXPECT_EQ(tile.gid, expected[i].gid) << "cell " << i;
        EXPECT_EQ(tile.flipHorizontal, expected[i].horizontal) << "cell " << i;
        EXPECT_EQ(tile.flipVertical, expected[i].vertical) << "cell " << i;
        EXPECT_EQ(tile.flipDiagonal, expected[i].diagonal) << "cell " << i;
        // Holds because this map's tileset starts at GID 1: GID 4 is tile 3. A blank cell has GID
        // 0 and reports -1 by rule, not by subtraction.
        EXPECT_EQ(tile.tileId, tile.Empty() ? -1 : static_cast<int>(expected[i].gid) - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, TiledEncodingTest,
    ::testing::Values(Encoding{"encodings.tmj", "csv"}, Encoding{"encodings.tmj", "base64"},
                      Encoding{"encodings.tmj", "zlib"}, Encoding{"encodings.tmj", "gzip"},
                      Encoding{"xml/encodings.tmx", "csv"}, Encoding{"xml/encodings.tmx", "base64"},
                      Encoding{"xml/encodings.tmx", "zlib"}, Encoding{"xml/encodings.tmx", "gzip"},
                      Encoding{"xml/encodings.tmx", "zstd"}, Encoding{"xml/encodings.tmx", "xml"}),
    [](const ::testing::TestParamInfo<Encoding>& caseInfo) {
        // Both files have a layer called "csv", so the prefix keeps test names unique, as in
        // Json_csv and Xml_csv. It is taken from the first letter of the path, so XML fixtures
        // must stay under xml/. GoogleTest allows only letters, digits and underscores here.
        return std::string(caseInfo.param.file[0] == 'x' ? "Xml" : "Json") + "_" +
               caseInfo.param.layer;
    });

TEST(TiledGroupTest, FlattensGroupsIntoPathNamesAndKeepsTheGroups) {
    TiledMap map;
    ASSERT_NO_FATAL_FAILURE(LoadTiledFixture("groups.tmj", map));
    std::vector<std::string> names;
    std::vector<TiledLayerKind> kinds;
    std::vector<int> parents;
    for (const TiledLayer& layer : map.layers) {
        names.push_back(layer.name);
        kinds.push_back(layer.kind);
        parents.push_back(layer.parent);
    }
    // A group comes before its children, so a parent's index is lower than its child's.
    EXPECT_THAT(names, ElementsAre("World", "World/Back", "World/Back/Far", "World/Sky",
                                   "World/Hidden", "World/Hidden/Ghosts", "Things"));
    EXPECT_THAT(kinds,
                ElementsAre(TiledLayerKind::Group, TiledLayerKind::Group, TiledLayerKind::Tile,
                            TiledLayerKind::Image, TiledLayerKind::Group, TiledLayerKind::Object,
                            TiledLayerKind::Object));
    // Each entry is an index into the same list, with -1 for the top level: Ghosts, at 5, points
    // to World/Hidden at 4.
    EXPECT_THAT(parents, ElementsAre(-1, 0, 1, 0, 0, 4, -1));
    const TiledLayer& world = map.layers[0];
    EXPECT_EQ(world.type, "Backdrop");
    EXPECT_EQ(world.properties.GetInt("depth"), 3);
}

TEST(TiledGroupTest, ChildrenCarryTheirGroupsOffsetOpacityParallaxTintAndVisibility) {
    TiledMap map;
    ASSERT_NO_FATAL_FAILURE(LoadTiledFixture("groups.tmj", map));
    const TiledLayer* far = map.FindLayer("World/Back/Far");
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->offset, (TiledPoint{16, -13}));
    // The pixel offset (16, -13) at 10 px per unit, with y turned upward.
    EXPECT_THAT(far->worldOffset, PointNear(1.6f, 1.3f));
    EXPECT_FLOAT_EQ(far->opacity, 0.25f);
    EXPECT_THAT(far->parallax, PointNear(0.25f, 0.8f));
    EXPECT_NEAR(far->tint.g, 128.0f / 255.0f, kTiledTolerance);
    EXPECT_FLOAT_EQ(far->tint.a, 1.0f);
    EXPECT_TRUE(far->visible);
    // The offset moves the cells: 10 px tiles, a 20 px high map, top-left at (16, -13) px.
    const TiledRect cell = far->CellAt(0, 0)->world;
    // Unshifted, the top-left cell starts at (0, 1) in a map 2 units high; adding the offset (1.6,
    // 1.3) gives (1.6, 2.3).
    EXPECT_NEAR(cell.x, 1.6f, kTiledTolerance);
    EXPECT_NEAR(cell.y, 2.3f, kTiledTolerance);

    EXPECT_FALSE(map.FindLayer("World/Hidden/Ghosts")->visible);
    EXPECT_TRUE(map.FindLayer("Things")->visible);
    // A top-level layer has no group to take an offset from.
    EXPECT_EQ(map.FindLayer("Things")->offset, (TiledPoint{0, 0}));
}

TEST(TiledGroupTest, ImageLayerKeepsItsBackgroundImage) {
    TiledMap map;
    ASSERT_NO_FATAL_FAILURE(LoadTiledFixture("groups.tmj", map));
    const TiledLayer* sky = map.FindLayer("World/Sky");
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->image,
              std::string(DARTFALL_TEST_FIXTURES) + "/platform/tiled/fixtures/images/sky.png");
    EXPECT_EQ(sky->imageWidth, 640);
    EXPECT_EQ(sky->imageHeight, 360);
    EXPECT_TRUE(sky->repeatX);
    EXPECT_FALSE(sky->repeatY);
    EXPECT_THAT(sky->parallax, PointNear(0.125f, 0.8f));
    // Kept in the editor's pixels with y down, like the offsets of other layers.
    EXPECT_EQ(sky->offset, (TiledPoint{10, -20}));
    // The flag tells a chosen key colour from an unset one, so it is checked before the colour.
    EXPECT_TRUE(sky->hasTransparentColor);
    EXPECT_EQ(sky->transparentColor, (TiledColor{1, 0, 1, 1}));
}

}  // namespace
}  // namespace df
