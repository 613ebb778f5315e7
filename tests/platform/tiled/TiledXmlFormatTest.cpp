#include <string>
#include <utility>
#include <vector>

#include "TiledMapDigest.h"
#include "TiledTestSupport.h"

namespace df {
namespace {

using ::testing::ElementsAre;

// One level saved in Tiled's JSON and in its XML: the XML files of fixtures/xml/ are the JSON
// fixtures as the editor writes them in XML (with XML tilesets and templates of their own), and
// xml/infinite.tmj is the editor's JSON save of xml/infinite.tmx.
struct SameLevel {
    const char* json;
    const char* xml;
};

class TiledSameLevelTest : public ::testing::TestWithParam<SameLevel> {};

TEST_P(TiledSameLevelTest, LoadsTheSameInBothFormats) {
    TiledMap fromJson;
    TiledMap fromXml;
    ASSERT_NO_FATAL_FAILURE(LoadTiledFixture(GetParam().json, fromJson));
    ASSERT_NO_FATAL_FAILURE(LoadTiledFixture(GetParam().xml, fromXml));
    const nlohmann::json a = TiledMapDigest::Of(fromJson);
    const nlohmann::json b = TiledMapDigest::Of(fromXml);
    // The differences, not two pages of JSON, when they disagree.
    EXPECT_EQ(nlohmann::json::diff(a, b), nlohmann::json::array());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, TiledSameLevelTest,
                         ::testing::Values(SameLevel{"level.tmj", "xml/level.tmx"},
                                           SameLevel{"objects.tmj", "xml/objects.tmx"},
                                           SameLevel{"xml/infinite.tmj", "xml/infinite.tmx"}),
                         [](const ::testing::TestParamInfo<SameLevel>& caseInfo) {
                             const std::string name = caseInfo.param.json;
                             return name.substr(name.rfind('/') + 1,
                                                name.find('.') - name.rfind('/') - 1);
                         });

// xml/infinite.tmx: 4 x 4 chunks, tiles from column -1 to 7 and row -4 to 3, and a point at the
// top-left corner of tile (-1, -1). The grid is fitted to the tiles, not to the chunks (which
// the editor pads to 16 x 16 when it saves), so a re-saved map stays where it was.
TEST(TiledInfiniteMapTest, ItsGridHoldsExactlyItsTilesAndObjectsKeepTheirPlace) {
    TiledMap map;
    ASSERT_NO_FATAL_FAILURE(LoadTiledFixture("xml/infinite.tmx", map));
    EXPECT_TRUE(map.infinite);
    EXPECT_EQ(map.width, 9);
    EXPECT_EQ(map.height, 8);
    EXPECT_THAT(map.origin, PointNear(-16, -64));

    const TiledLayer* ground = map.FindLayer("Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->width, 9);
    EXPECT_EQ(ground->height, 8);
    std::vector<std::pair<int, int>> filled;
    for (int row = 0; row < ground->height; ++row) {
        for (int column = 0; column < ground->width; ++column) {
            if (!ground->CellAt(column, row)->tile.Empty()) {
                filled.emplace_back(column, row);
            }
        }
    }
    // Map tiles (-1, -1), (4, 0), (4, 1), (5, 1) and (7, 3).
    EXPECT_THAT(filled, ElementsAre(std::pair{0, 3}, std::pair{5, 4}, std::pair{5, 5},
                                    std::pair{6, 5}, std::pair{8, 7}));
    EXPECT_EQ(ground->CellAt(0, 3)->world, (TiledRect{0, 4, 1, 1}));
    EXPECT_EQ(ground->CellAt(5, 4)->tile.gid, 2u);
    // Tile 1 is solid: its box follows the cell.
    ASSERT_EQ(ground->ShapesOf(*ground->CellAt(0, 3)).size(), 1u);
    EXPECT_THAT(ground->ShapesOf(*ground->CellAt(0, 3))[0].points,
                ::testing::UnorderedElementsAreArray(PointsNear({{0, 4}, {1, 4}, {1, 5}, {0, 5}})));

    const TiledLayer* clouds = map.FindLayer("Far/Clouds");
    ASSERT_NE(clouds, nullptr);
    EXPECT_EQ(clouds->CellAt(1, 0)->tile.gid, 4u);

    EXPECT_THAT(map.FindObject(1)->anchor, PointNear(0, 5));
}

TEST(TiledXmlTilesetTest, ReadsAnXmlTilesetAsItsJsonTwin) {
    TiledMap fromJson;
    TiledMap fromXml;
    ASSERT_NO_FATAL_FAILURE(LoadTiledFixture("level.tmj", fromJson));
    ASSERT_NO_FATAL_FAILURE(LoadTiledFixture("xml/level.tmx", fromXml));
    const TiledTileset& tileset = fromXml.tilesets[0];
    EXPECT_EQ(tileset.source, TiledFixture("xml/tilesets/ground.tsx"));
    EXPECT_EQ(tileset.image, TiledFixture("images/ground.png"));
    EXPECT_EQ(tileset.image, fromJson.tilesets[0].image);
    EXPECT_EQ(fromXml.FindObject(4)->templatePath, TiledFixture("xml/templates/spikes.tx"));
    // The template's tile, read through its own XML tileset reference.
    EXPECT_EQ(fromXml.FindObject(4)->tile.gid, 8u);
}

}  // namespace
}  // namespace df
