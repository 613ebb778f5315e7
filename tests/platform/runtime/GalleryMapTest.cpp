#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameProcess.h"

namespace df::test {
namespace {

namespace fs = std::filesystem;

// The gallery is Gallery.tmj and one map a family of pieces in the Gallery folder beside it, so
// that each family's corner can grow without touching the others.
std::vector<std::string> GalleryMaps() {
    const fs::path levelMaps = fs::path(DARTFALL_CONTENT_DIR) / "LevelMap";
    std::vector<std::string> maps = {(levelMaps / "Gallery.tmj").string()};
    std::vector<std::string> corners;
    if (fs::is_directory(levelMaps / "Gallery")) {
        for (const auto& entry : fs::directory_iterator(levelMaps / "Gallery")) {
            if (entry.path().extension() == ".tmj") {
                corners.push_back(entry.path().string());
            }
        }
    }
    std::sort(corners.begin(), corners.end());
    maps.insert(maps.end(), corners.begin(), corners.end());
    return maps;
}

// The gallery holds every level piece of the templates folder; the folders that are not level
// pieces (the session, menus, on-screen controls, services, heroes) are left out on purpose.
TEST(GalleryMapTest, EveryLevelPieceTemplateIsPlacedInTheGallery) {
    std::vector<std::string> placed;
    for (const std::string& file : GalleryMaps()) {
        std::ifstream in(file);
        const auto map = nlohmann::json::parse(in);
        for (const auto& layer : map["layers"]) {
            for (const auto& o : layer.value("objects", nlohmann::json::array())) {
                placed.push_back(o.value("type", ""));
            }
        }
    }
    const fs::path templates = fs::path(DARTFALL_CONTENT_DIR) / "templates";
    const std::vector<std::string> notPieces = {"session", "ui", "services", "menu", "heroes"};
    for (const auto& entry : fs::recursive_directory_iterator(templates)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        const fs::path rel = fs::relative(entry.path(), templates);
        const std::string folder = rel.begin()->string();
        if (std::find(notPieces.begin(), notPieces.end(), folder) != notPieces.end() ||
            rel == "HealthBar.json" || rel == "level/LevelMapRoot.json") {
            continue;
        }
        const std::string type = "templates/" + fs::path(rel).replace_extension().string();
        EXPECT_THAT(placed, ::testing::Contains(type)) << type << " is not in the gallery";
    }
}

class GalleryRun : public ::testing::TestWithParam<std::string> {};

// A minute of play in each gallery map, with everything in it awake, says nothing wrong.
TEST_P(GalleryRun, RunsAMinuteWithNoErrorOrWarning) {
    const fs::path dir =
        fs::temp_directory_path() / ("dartfall-gallery-" + fs::path(GetParam()).stem().string() +
                                     "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const RunResult r = RunGame("--headless --map \"" + GetParam() +
                                "\" --frames 3600 --data-dir \"" + (dir / "data").string() + "\"");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::ifstream log(dir / "data" / "dartfall.log");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_FALSE(text.str().empty());
    std::istringstream lines(text.str());
    for (std::string line; std::getline(lines, line);) {
        EXPECT_EQ(line.find("error"), std::string::npos) << line;
        EXPECT_EQ(line.find("warning"), std::string::npos) << line;
    }
    fs::remove_all(dir);
}

std::string MapName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = fs::path(info.param).stem().string();
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(GalleryMapTest, GalleryRun, ::testing::ValuesIn(GalleryMaps()), MapName);

}  // namespace
}  // namespace df::test
