#include <unistd.h>

#include <algorithm>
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

const std::string kGallery = std::string(DARTFALL_CONTENT_DIR) + "/LevelMap/Gallery.tmj";

// The gallery holds every level piece of the templates folder; the folders that are not level
// pieces (the session, menus, on-screen controls, services, heroes) are left out on purpose.
TEST(GalleryMapTest, EveryLevelPieceTemplateIsPlacedInTheGallery) {
    std::ifstream in(kGallery);
    const auto map = nlohmann::json::parse(in);
    std::vector<std::string> placed;
    for (const auto& layer : map["layers"]) {
        for (const auto& o : layer.value("objects", nlohmann::json::array())) {
            placed.push_back(o.value("type", ""));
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

// A minute of play in the gallery, with everything in it awake, says nothing wrong.
TEST(GalleryMapTest, TheGalleryRunsAMinuteWithNoErrorOrWarning) {
    const fs::path dir =
        fs::temp_directory_path() / ("dartfall-gallery-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const RunResult r = RunGame("--headless --map \"" + kGallery + "\" --frames 3600 --data-dir " +
                                (dir / "data").string());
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

}  // namespace
}  // namespace df::test
