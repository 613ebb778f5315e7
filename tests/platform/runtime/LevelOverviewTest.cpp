/*
 * Checks the overview picture of a level by measuring its pixels. Each drawing test has the
 * fixture draw into a temporary folder, then uses OverviewPicture to turn world positions into
 * pixels and to average or count colours there. A small fixture map covers tiles, frames and the
 * replay's path, and two shipped levels are compared block by block with what tmxrasterizer draws.
 * One more test runs the game directly, for the ways the command can fail.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "OverviewPicture.h"
#include "TiledTools.h"
#include "platform/render/Image.h"
#include "platform/runtime/LevelOverview.h"
#include "platform/tiled/TiledMapLoader.h"

namespace df::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Ends in a slash because names are appended directly. It must stay above the two constants built
// from it, since these strings are initialised in the order they are written.
const std::string kFixtures = std::string(DARTFALL_TEST_FIXTURES) + "/platform/runtime/fixtures/";
const std::string kSmallMap = kFixtures + "overview/small.tmx";
const std::string kRun = kFixtures + "overview/run.input";
const std::string kLevels = std::string(DARTFALL_CONTENT_DIR) + "/LevelMap/Final Level/";
const std::string kTileset = std::string(DARTFALL_GENERATED_DIR) + "/art/tiles_forest.png";
// The forest tileset's grid: 32 px tiles, 8 to a row.
constexpr int kTilePixels = 32;
constexpr int kTilesetColumns = 8;

class LevelOverviewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep simultaneous runs apart. A parameterised name
        // contains a slash, as in InItsTerrainPixels/Level1, so create_directories has to make
        // more than one level.
        dir_ = fs::temp_directory_path() /
               ("dartfall-overview-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    // A fatal assertion returns only from the function it fails in, so callers wrap this in
    // ASSERT_NO_FATAL_FAILURE to stop before they read an undrawn picture.
    void Draw(const std::string& what, OverviewPicture& out) {
        OverviewPicture::Draw(what, dir_, out);
    }

    fs::path dir_;
};

// small.tmx: 20 x 8 tiles, a floor two tiles deep (ground_top over ground_fill) with a gap at
// columns 12 and 13; one tile is one unit.
TEST_F(LevelOverviewTest, DrawsEveryTileAsTheTilesetShowsIt) {
    OverviewPicture o;
    ASSERT_NO_FATAL_FAILURE(Draw("--map " + kSmallMap, o));
    Image tiles;
    std::string error;
    ASSERT_TRUE(Image::Load(kTileset, tiles, error)) << error;
    // Ids count along the rows of the tileset: 9 is column 9 % 8 = 1, row 9 / 8 = 1, so its square
    // starts at pixel (32, 32), while 1 starts at (32, 0).
    const auto tileMean = [&](int id) {
        return OverviewPicture::Mean(tiles, id % kTilesetColumns * kTilePixels,
                                     id / kTilesetColumns * kTilePixels, kTilePixels, kTilePixels);
    };
    // One tile is one unit here, so the pixels per unit are also the side of a drawn tile.
    const int block = static_cast<int>(o.scale);
    int cells = 0;
    int matching = 0;
    for (int column = 0; column < 20; ++column) {
        // Rows count up from the bottom of the map, but a block is read from its top edge down,
        // hence row + 1: row 0 starts at world height 1 and row 1 at height 2.
        for (const auto& [row, tile] : {std::pair{0, 9}, std::pair{1, 1}}) {
            const OverviewPicture::Rgb drawn =
                OverviewPicture::Mean(o.image, o.PixelX(static_cast<float>(column)),
                                      o.PixelY(static_cast<float>(row + 1)), block, block);
            const float distance = drawn.Distance(tileMean(tile));
            if (column == 12 || column == 13) {
                // Twice the tolerance leaves a clear margin between a missing tile and one that
                // merely matches badly.
                EXPECT_GT(distance, 2 * OverviewPicture::kBlockTolerance)
                    << "the gap at column " << column;
                continue;
            }
            // Without the gap, 18 columns of 2 rows give 36 cells; 36 * 9 / 10 is 32 in whole
            // numbers, so four may differ.
            ++cells;
            matching += distance <= OverviewPicture::kBlockTolerance ? 1 : 0;
        }
    }
    // The hero and the frames around the pieces cover a few cells.
    EXPECT_GE(matching, cells * 9 / 10) << matching << " of " << cells;
}

TEST_F(LevelOverviewTest, FramesTheStartTheCheckpointTheScrollAndTheFinish) {
    OverviewPicture o;
    ASSERT_NO_FATAL_FAILURE(Draw("--map " + kSmallMap, o));
    struct Piece {
        const char* what;
        Color color;
        float x, y;  // where the map places it
    };
    // Positions are in world units, with y upwards, like the ranges CountColour is given.
    const std::array<Piece, 4> pieces{{{"start", LevelOverview::kStartColor, 2, 2.5f},
                                       {"checkpoint", LevelOverview::kCheckpointColor, 9, 2},
                                       {"scroll", LevelOverview::kScrollColor, 14.5f, 3.5f},
                                       {"finish", LevelOverview::kFinishColor, 18, 2}}};
    for (const Piece& piece : pieces) {
        // The checkpoint at (9, 2), for example, is searched for in x 7.5..10.5 and y 1..4.5. The
        // second count covers the rest of the map and a unit around it, from 2 units away on
        // either side.
        EXPECT_GE(
            o.CountColour(piece.color, piece.x - 1.5f, piece.x + 1.5f, piece.y - 1, piece.y + 2.5f),
            20)
            << piece.what;
        // Only there: a frame drawn at the wrong place would be found elsewhere.
        EXPECT_EQ(o.CountColour(piece.color, piece.x + 2, 21, -1, 9) +
                      o.CountColour(piece.color, -1, piece.x - 2, -1, 9),
                  0)
            << piece.what;
    }
}

TEST_F(LevelOverviewTest, DrawsTheReplaysPathFromTheStartOverTheGapToTheFinish) {
    OverviewPicture withPath;
    ASSERT_NO_FATAL_FAILURE(Draw("--map " + kSmallMap + " --input " + kRun, withPath));
    const Color line = LevelOverview::kPathColor;
    EXPECT_GT(withPath.CountColour(line, 2, 4, 1.5f, 3), 0) << "from the start";
    // The jump over the gap rises well above the floor.
    EXPECT_GT(withPath.CountColour(line, 12, 14, 3.5f, 6), 0) << "over the gap";
    // The floor's top is at height 2, so a path that dropped between its edges would show up in
    // this range.
    EXPECT_EQ(withPath.CountColour(line, 12, 14, -1, 1.5f), 0) << "never into the gap";
    EXPECT_GT(withPath.CountColour(line, 16.5f, 18.5f, 1.5f, 3), 0) << "to the finish";

    // The same map without a replay must not contain the path's colour at all, which proves that
    // the counts above come from the path and not from the scenery.
    OverviewPicture withoutPath;
    ASSERT_NO_FATAL_FAILURE(Draw("--map " + kSmallMap, withoutPath));
    EXPECT_EQ(withoutPath.CountColour(line, -1, 21, -1, 9), 0);
}

TEST_F(LevelOverviewTest, NeedsALevelAndAPlaceToWriteTo) {
    // Arguments that lack a level exit with 2; a picture that cannot be written, below, exits with
    // 1.
    const RunResult alone = RunGame("--overview " + Path("o.png"));
    EXPECT_EQ(alone.exitCode, 2);
    EXPECT_THAT(alone.output, HasSubstr("--overview needs --level N or --map FILE"));

    // The parent folder is deliberately never created, so opening the file for writing fails.
    const std::string nowhere = Path("missing-folder/o.png");
    const RunResult unwritable =
        RunGame("--overview " + nowhere + " --map " + kSmallMap + " --data-dir " + Path("data"));
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_THAT(unwritable.output, HasSubstr(nowhere + ": cannot write the PNG"));
}

// Our drawing of a shipped level agrees with the editor's own: `tmxrasterizer` draws the same
// map's tile layers at the overview's scale, and every tile-sized block it fills has the same
// mean colour in our overview, up to what scaling the 32 px tiles down does to their pixels.
class OverviewMatchesTheEditorTest : public LevelOverviewTest,
                                     public ::testing::WithParamInterface<int> {};

TEST_P(OverviewMatchesTheEditorTest, InItsTerrainPixels) {
    const std::string map = kLevels + "Level Map " + std::to_string(GetParam()) + ".tmj";
    // The map is also loaded here, for its layer names and its size, which the editor's picture is
    // checked against.
    const TiledMapLoader::Result loaded = TiledMapLoader::Load(map);
    ASSERT_TRUE(loaded.Ok()) << loaded.errors.front();
    OverviewPicture o;
    ASSERT_NO_FATAL_FAILURE(Draw("--level " + std::to_string(GetParam()), o));

    // Naming the tile layers keeps objects out of the editor's picture, which leaves terrain alone
    // to compare.
    std::string layers;
    for (const TiledLayer& layer : loaded.map->layers) {
        if (layer.kind == TiledLayerKind::Tile) {
            layers += " --show-layer " + TiledTools::Quote(layer.name);
        }
    }
    const float unitsPerTile =
        static_cast<float>(loaded.map->tileWidth) / loaded.map->pixelsPerUnit;
    // Rounded, not cut off: a product such as 15.9999 would otherwise give 15 and shift every
    // later block.
    const int tilePixels = static_cast<int>(std::lround(o.scale * unitsPerTile));
    const std::string editor = Path("editor.png");
    const TiledTools::Result r =
        TiledTools::Run("tmxrasterizer",
                        "--tilesize " + std::to_string(tilePixels) + layers + " " +
                            TiledTools::Quote(map) + " " + TiledTools::Quote(editor),
                        dir_);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    Image drawn;
    std::string error;
    ASSERT_TRUE(Image::Load(editor, drawn, error)) << error;
    ASSERT_EQ(drawn.width(), loaded.map->width * tilePixels);
    ASSERT_EQ(drawn.height(), loaded.map->height * tilePixels);

    // The map's top-left corner is world (0, its height).
    const OverviewPicture::Agreement a =
        o.Compare(drawn, tilePixels, 0, static_cast<float>(loaded.map->height) * unitsPerTile);
    // Puts the figures in the test report even when the test passes.
    RecordProperty("agreement", std::to_string(a.matching) + " of " + std::to_string(a.blocks) +
                                    " tile blocks, worst " + std::to_string(a.worst));
    // With no blocks compared, the percentage below would hold trivially as 0 >= 0.
    ASSERT_GT(a.blocks, 100);
    // The pieces our overview draws over the terrain (the hero, coins, walkers) account for the
    // few that differ.
    EXPECT_GE(a.matching, a.blocks * 95 / 100)
        << a.matching << " of " << a.blocks << ", worst " << a.worst;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, OverviewMatchesTheEditorTest, ::testing::Values(1, 2),
                         [](const auto& caseInfo) {
                             // Test names may hold only letters, digits and underscores, and each
                             // must be unique within the suite.
                             return "Level" + std::to_string(caseInfo.param);
                         });

}  // namespace
}  // namespace df::test
