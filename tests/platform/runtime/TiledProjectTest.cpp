/*
 * Runs the game with --tiled-project and checks the project it writes for the map editor against
 * the shipped levels and the content folder. The names the levels need come from loading their
 * .tmj maps and gathering object types; the names on offer come from the project's JSON and again
 * from the XML beside it. Both are template paths below the content folder without the .json
 * ending, so the sets compare directly. The tests write into a temporary folder that is emptied
 * before each one and removed after it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "platform/tiled/TiledMapLoader.h"

namespace df::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;

const std::string kContent = DARTFALL_CONTENT_DIR;

// A file that cannot be opened reads as an empty string, which the JSON parser then rejects with
// an exception.
std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Every template path the shipped levels place.
std::set<std::string> TypesTheLevelsPlace() {
    std::set<std::string> types;
    for (const fs::directory_entry& entry :
         fs::directory_iterator(kContent + "/LevelMap/Final Level")) {
        if (entry.path().extension() != ".tmj") {
            continue;
        }
        const TiledMapLoader::Result loaded = TiledMapLoader::Load(entry.path().string());
        EXPECT_TRUE(loaded.Ok()) << entry.path();
        // A map that failed to load is already reported above and adds no layers. The conditional
        // yields a copy of the layers, which lives as long as the loop.
        for (const TiledLayer& layer :
             loaded.map ? loaded.map->layers : std::vector<TiledLayer>{}) {
            for (const TiledObject& o : layer.objects) {
                // Objects without a type, and those on layers marked as collision, are left out of
                // the set.
                if (!o.type.empty() && !layer.properties.GetBool("collision")) {
                    types.insert(o.type);
                }
            }
        }
    }
    return types;
}

class TiledProjectTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        dir_ = fs::temp_directory_path() / ("dartfall-project-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

// The editor's Class field (Type in Tiled 1.8) offers a project's object classes: every piece
// our levels place must be among them, by the path the map writes, and each must be a template.
TEST_F(TiledProjectTest, OffersEveryPieceTheLevelsPlaceByItsTemplatePath) {
    const fs::path project = dir_ / "Dartfall.tiled-project";
    const RunResult r = RunGame("--tiled-project " + project.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;

    const nlohmann::json doc = nlohmann::json::parse(Read(project));
    std::set<std::string> classes;
    for (const nlohmann::json& type : doc["propertyTypes"]) {
        EXPECT_EQ(type["type"], "class");
        EXPECT_EQ(type["useAs"], nlohmann::json::array({"object"}));
        classes.insert(type["name"].get<std::string>());
    }
    const std::set<std::string> placed = TypesTheLevelsPlace();
    // Any set is a superset of an empty one, so without this the next check could pass with no
    // levels read.
    ASSERT_FALSE(placed.empty());
    EXPECT_THAT(classes, IsSupersetOf(placed));
    for (const std::string& name : classes) {
        EXPECT_TRUE(fs::exists(kContent + "/" + name + ".json")) << name;
    }

    // Tiled 1.8 takes them from the object types file the project names.
    ASSERT_EQ(doc["objectTypesFile"], "objecttypes.xml");
    const std::string types = Read(dir_ / "objecttypes.xml");
    std::set<std::string> objectTypes;
    // The pattern itself contains a parenthesis followed by a quote, which would end a plain raw
    // string, hence the re delimiter.
    const std::regex name(R"re(<objecttype name="([^"]+)")re");
    for (auto it = std::sregex_iterator(types.begin(), types.end(), name);
         it != std::sregex_iterator(); ++it) {
        objectTypes.insert((*it)[1]);
    }
    EXPECT_EQ(objectTypes, classes);

    // Its folder list shows the content folder in the editor's Project view.
    ASSERT_EQ(doc["folders"].size(), 1u);
    // Compares the folders themselves, not their spelling, so a relative path from the project's
    // folder passes too.
    EXPECT_TRUE(fs::equivalent(dir_ / doc["folders"][0].get<std::string>(), kContent));
}

TEST_F(TiledProjectTest, AMissingFolderIsNamed) {
    const std::string project = (dir_ / "missing" / "Dartfall.tiled-project").string();
    const RunResult r = RunGame("--tiled-project " + project);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_THAT(r.output, HasSubstr(project + ": its folder " + (dir_ / "missing").string() +
                                    " does not exist"));
}

}  // namespace
}  // namespace df::test
