#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "OverviewPicture.h"
#include "TiledTools.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneLoader.h"
#include "platform/maps/TiledMapPlacer.h"
#include "platform/render/Image.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TilemapRenderer.h"
#include "platform/tiled/TiledJsonReader.h"
#include "platform/tiled/TiledMapLoader.h"

namespace df::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The example maps Debian's `tiled` package ships: the editor's own sample files, which a
// designer who tries Tiled opens first.
const std::string kExamples = "/usr/share/doc/tiled/examples/";

struct ExampleMap {
    const char* file;  // below kExamples
    const char* orientation;
    // Whether it has enough whole tiles to compare with the editor's picture of it.
    bool compareWithEditor;
};

const std::vector<ExampleMap> kExampleMaps = {
    {"desert.tmx", "orthogonal", true},
    {"orthogonal-outside.tmx.gz", "orthogonal", true},
    {"perspective_walls.tmx", "orthogonal", false},
    {"rpg/island.tmx", "orthogonal", true},
    {"sewer_automap/rule_001.tmx", "orthogonal", false},
    {"sewer_automap/rule_002.tmx", "orthogonal", false},
    {"sewer_automap/rule_003.tmx", "orthogonal", false},
    {"sewer_automap/rule_004.tmx", "orthogonal", false},
    {"sewer_automap/rule_005.tmx", "orthogonal", false},
    {"sewer_automap/rule_006.tmx", "orthogonal", false},
    {"sewer_automap/rule_007.tmx", "orthogonal", false},
    {"sewer_automap/rule_008.tmx", "orthogonal", false},
    {"sewer_automap/rule_009.tmx", "orthogonal", false},
    {"sewer_automap/sewers.tmx", "orthogonal", true},
    {"sewers.tmx", "orthogonal", true},
    {"sticker-knight/map/sandbox.tmx.gz", "orthogonal", true},
    {"sticker-knight/map/sandbox2.tmx.gz", "orthogonal", true},
    {"isometric_grass_and_water.tmx", "isometric", false},
    {"isometric_staggered_grass_and_water.tmx.gz", "staggered", false},
    {"hexagonal-mini.tmx", "hexagonal", false},
    {"test_hexagonal_tile_60x60x30.tmx", "hexagonal", false},
};

std::vector<ExampleMap> Orthogonal(bool orthogonal) {
    std::vector<ExampleMap> out;
    std::copy_if(kExampleMaps.begin(), kExampleMaps.end(), std::back_inserter(out),
                 [&](const ExampleMap& m) {
                     return (std::string(m.orientation) == "orthogonal") == orthogonal;
                 });
    return out;
}

std::vector<ExampleMap> Comparable() {
    std::vector<ExampleMap> out;
    std::copy_if(kExampleMaps.begin(), kExampleMaps.end(), std::back_inserter(out),
                 [](const ExampleMap& m) { return m.compareWithEditor; });
    return out;
}

std::string CaseName(const ::testing::TestParamInfo<ExampleMap>& info) {
    std::string name = info.param.file;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name;
}

TEST(TiledExampleMapListTest, NamesEveryMapTheEditorShips) {
    std::vector<std::string> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kExamples)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".tmx") || name.ends_with(".tmx.gz")) {
            found.push_back(entry.path().string().substr(kExamples.size()));
        }
    }
    std::vector<std::string> listed;
    for (const ExampleMap& m : kExampleMaps) {
        listed.push_back(m.file);
    }
    std::sort(found.begin(), found.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(found, listed);
}

class TiledExampleMapTest : public ::testing::TestWithParam<ExampleMap> {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("dartfall-example-" + std::to_string(::getpid()) + "-" + CaseName({GetParam(), 0}));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Map() const { return kExamples + GetParam().file; }

    // A copy of the map beside the original in a copy of the examples (a map from elsewhere
    // names only files near its own folder), every layer visible or every layer hidden: the
    // same scene with and without the map's pictures.
    std::string Copy(const std::string& name, bool hidden) {
        std::string text;
        std::string problem;
        EXPECT_TRUE(TiledJsonReader::ReadFile(Map(), text, problem)) << problem;
        const fs::path examples = dir_ / "examples";
        if (!fs::exists(examples)) {
            fs::copy(kExamples, examples, fs::copy_options::recursive);
        }
        const fs::path folder = (examples / GetParam().file).parent_path();
        if (hidden) {
            text = std::regex_replace(
                text,
                std::regex(R"((<(layer|objectgroup|imagelayer|group)\b[^>]*?) visible="[^"]*")"),
                "$1");
            text =
                std::regex_replace(text, std::regex(R"(<(layer|objectgroup|imagelayer|group)\b)"),
                                   "<$1 visible=\"0\"");
        }
        const std::string path = (folder / name).string();
        std::ofstream(path) << text;
        return path;
    }

    std::string Log(const std::string& dataDir) const {
        std::ifstream in(fs::path(dataDir) / "dartfall.log");
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    fs::path dir_;
};

class TiledOrthogonalExampleTest : public TiledExampleMapTest {};

// The tile layers become tile maps with a picture for every tile, and tile objects that place
// none of our templates become scenery, as the editor shows them.
TEST_P(TiledOrthogonalExampleTest, BuildsEveryLayerWithItsPictures) {
    Engine engine;
    const TiledMapLoader::Result loaded = TiledMapLoader::Load(Map());
    ASSERT_THAT(loaded.errors, IsEmpty());
    LoadedFile built;
    std::vector<std::string> errors;
    EXPECT_TRUE(TiledMapPlacer::Build(*loaded.map, Map(), built, errors));
    EXPECT_THAT(errors, IsEmpty());
    ASSERT_EQ(built.roots.size(), 1u);

    int tileLayers = 0;
    int tiles = 0;
    int tileObjects = 0;
    for (const TiledLayer& layer : loaded.map->layers) {
        if (layer.kind == TiledLayerKind::Tile && layer.visible) {
            ++tileLayers;
            tiles +=
                static_cast<int>(std::count_if(layer.cells.begin(), layer.cells.end(),
                                               [](const TiledCell& c) { return !c.tile.Empty(); }));
        }
        if (layer.kind == TiledLayerKind::Object && layer.visible) {
            tileObjects += static_cast<int>(
                std::count_if(layer.objects.begin(), layer.objects.end(), [](const TiledObject& o) {
                    return o.shape == TiledObjectShape::Tile && o.visible;
                }));
        }
    }
    ASSERT_GT(tiles + tileObjects, 0);
    int drawnTiles = 0;
    const std::vector<TilemapRenderer*> tileMaps =
        built.roots.front()->GetComponentsInChildren<TilemapRenderer>(true);
    const std::vector<SpriteRenderer*> scenery =
        built.roots.front()->GetComponentsInChildren<SpriteRenderer>(true);
    for (const TilemapRenderer* tileMap : tileMaps) {
        for (int cell : tileMap->cells) {
            if (cell == 0) {
                continue;
            }
            ASSERT_LE(cell, static_cast<int>(tileMap->palette.size()));
            drawnTiles += tileMap->palette[static_cast<size_t>(cell - 1)].sprite ? 1 : 0;
        }
    }
    EXPECT_EQ(static_cast<int>(tileMaps.size()), tileLayers);
    EXPECT_EQ(drawnTiles, tiles);
    EXPECT_EQ(static_cast<int>(scenery.size()), tileObjects);
    for (const SpriteRenderer* piece : scenery) {
        EXPECT_NE(piece->sprite(), nullptr);
    }
}

// As a designer would try it: `--map` plays it (it has no start point or ground of ours, so
// the hero just falls) and takes a screenshot, with no error in the log.
TEST_P(TiledOrthogonalExampleTest, PlaysWithMapWithoutAnError) {
    const std::string data = (dir_ / "data").string();
    const std::string shot = (dir_ / "shot.png").string();
    const RunResult r = RunGame("--headless --map " + TiledTools::Quote(Map()) +
                                " --frames 3 --screenshot " + shot + " --at 2 --data-dir " + data);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_THAT(Log(data), Not(HasSubstr("error:")));
    Image image;
    std::string error;
    EXPECT_TRUE(Image::Load(shot, image, error)) << error;
}

// The hero appears far from some maps' pictures, so the first frame's view need not show any
// of them; the overview, a headless picture of the whole map, shows them all: the same map with
// every layer hidden looks clearly different.
TEST_P(TiledOrthogonalExampleTest, ItsHeadlessPictureShowsItsTiles) {
    OverviewPicture shown;
    OverviewPicture hidden;
    ASSERT_NO_FATAL_FAILURE(
        OverviewPicture::Draw("--map " + TiledTools::Quote(Copy("shown.tmx", false)), dir_, shown));
    ASSERT_NO_FATAL_FAILURE(OverviewPicture::Draw(
        "--map " + TiledTools::Quote(Copy("hidden.tmx", true)), dir_, hidden));
    // Without its pictures the map shows less, so its overview is smaller: compare by world
    // place, where the hidden one drew nothing its background stands.
    ASSERT_EQ(shown.scale, hidden.scale);
    const int dx = static_cast<int>(std::lround((shown.left - hidden.left) * shown.scale));
    const int dy = static_cast<int>(std::lround((hidden.top - shown.top) * shown.scale));
    const Image::Pixel background = hidden.image.At(0, 0);
    long differing = 0;
    for (int y = 0; y < shown.image.height(); ++y) {
        for (int x = 0; x < shown.image.width(); ++x) {
            const Image::Pixel a = shown.image.At(x, y);
            const int hx = x + dx;
            const int hy = y + dy;
            const bool inside =
                hx >= 0 && hy >= 0 && hx < hidden.image.width() && hy < hidden.image.height();
            const Image::Pixel b = inside ? hidden.image.At(hx, hy) : background;
            differing += static_cast<float>(std::max(
                             {std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)})) >
                                 OverviewPicture::kBlockTolerance
                             ? 1
                             : 0;
        }
    }
    // What the map's pictures would cover if each filled its cell or box: tiles and scenery
    // leave some of theirs clear, and some lie over others.
    const TiledMapLoader::Result loaded = TiledMapLoader::Load(Map());
    ASSERT_TRUE(loaded.Ok());
    const TiledMap& map = *loaded.map;
    std::vector<bool> filled(static_cast<size_t>(map.width) * static_cast<size_t>(map.height));
    double covered = 0;
    const double pixelsPerMapPixel = shown.scale / map.pixelsPerUnit;
    for (const TiledLayer& layer : map.layers) {
        if (!layer.visible) {
            continue;
        }
        for (size_t i = 0; i < layer.cells.size() && i < filled.size(); ++i) {
            filled[i] = filled[i] || !layer.cells[i].tile.Empty();
        }
        for (const TiledObject& o : layer.objects) {
            if (o.shape == TiledObjectShape::Tile && o.visible) {
                covered += o.width * o.height * pixelsPerMapPixel * pixelsPerMapPixel;
            }
        }
    }
    covered += static_cast<double>(std::count(filled.begin(), filled.end(), true)) * map.tileWidth *
               map.tileHeight * pixelsPerMapPixel * pixelsPerMapPixel;
    const double area = static_cast<double>(shown.image.width()) * shown.image.height();
    EXPECT_GT(static_cast<double>(differing), std::min(covered, area) / 4);
}

INSTANTIATE_TEST_SUITE_P(Examples, TiledOrthogonalExampleTest,
                         ::testing::ValuesIn(Orthogonal(true)), CaseName);

// Our overview of an example map matches the editor's own picture of it (`tmxrasterizer`,
// every layer): its tile layers, and the tile objects we draw as scenery.
class TiledEditorPictureTest : public TiledExampleMapTest {
  protected:
    // The rasterizer reads no gzipped files: a copy of the examples with every file unpacked.
    std::string Unpacked() {
        if (!std::string(GetParam().file).ends_with(".gz")) {
            return Map();
        }
        const fs::path copy = dir_ / "examples";
        fs::copy(kExamples, copy, fs::copy_options::recursive);
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(copy)) {
            const fs::path packed = entry.path();
            if (packed.extension() != ".gz") {
                continue;
            }
            std::string text;
            std::string problem;
            EXPECT_TRUE(TiledJsonReader::ReadFile(packed.string(), text, problem)) << problem;
            std::ofstream(fs::path(packed).replace_extension(), std::ios::binary) << text;
        }
        std::string map = (copy / GetParam().file).string();
        return map.substr(0, map.size() - 3);
    }
};

TEST_P(TiledEditorPictureTest, OverviewMatchesTheEditorsPicture) {
    const std::string map = Unpacked();
    const TiledMapLoader::Result loaded = TiledMapLoader::Load(map);
    ASSERT_TRUE(loaded.Ok());
    OverviewPicture o;
    ASSERT_NO_FATAL_FAILURE(OverviewPicture::Draw("--map " + TiledTools::Quote(map), dir_, o));
    const int tilePixels = static_cast<int>(o.scale);  // one tile is one unit
    const std::string editor = (dir_ / "editor.png").string();
    const TiledTools::Result r =
        TiledTools::Run("tmxrasterizer",
                        "--tilesize " + std::to_string(tilePixels) + " " + TiledTools::Quote(map) +
                            " " + TiledTools::Quote(editor),
                        dir_);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    Image drawn;
    std::string error;
    ASSERT_TRUE(Image::Load(editor, drawn, error)) << error;
    const OverviewPicture::Agreement a =
        o.Compare(drawn, tilePixels, 0, static_cast<float>(loaded.map->height));
    RecordProperty("agreement", std::to_string(a.matching) + " of " + std::to_string(a.blocks) +
                                    " tile blocks, worst " + std::to_string(a.worst));
    ASSERT_GT(a.blocks, 100);
    EXPECT_GE(a.matching, a.blocks * 95 / 100)
        << a.matching << " of " << a.blocks << ", worst " << a.worst;
}

INSTANTIATE_TEST_SUITE_P(Examples, TiledEditorPictureTest, ::testing::ValuesIn(Comparable()),
                         CaseName);

// The editor can draw these, but a side view needs a square grid: each is a content error
// naming the map and its orientation, in the loader and on the command line alike.
class TiledOtherOrientationTest : public TiledExampleMapTest {};

TEST_P(TiledOtherOrientationTest, IsAContentErrorNamingTheMapAndItsOrientation) {
    const std::string expected = Map() + ": map: orientation \"" + GetParam().orientation +
                                 "\" is not supported; only \"orthogonal\" maps are";
    const TiledMapLoader::Result loaded = TiledMapLoader::Load(Map());
    EXPECT_FALSE(loaded.Ok());
    EXPECT_THAT(loaded.errors, ::testing::ElementsAre(expected));

    const RunResult r = RunGame("--headless --map " + TiledTools::Quote(Map()) +
                                " --frames 3 --data-dir " + (dir_ / "data").string());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_THAT(r.output, HasSubstr(expected));
}

INSTANTIATE_TEST_SUITE_P(Examples, TiledOtherOrientationTest,
                         ::testing::ValuesIn(Orthogonal(false)), CaseName);

}  // namespace
}  // namespace df::test
