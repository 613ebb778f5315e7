#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "GameProcess.h"

namespace df::test {
namespace {

using ::testing::HasSubstr;

const std::string kBrokenRoot =
    std::string(DARTFALL_TEST_FIXTURES) + "/platform/runtime/fixtures/content-broken";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        out.push_back(line);
    }
    return out;
}

TEST(ContentCheckTest, TheShippedContentPasses) {
    const RunResult r = RunGame("--check-content");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_THAT(r.output, HasSubstr("all checks passed"));
}

// Each broken file of the fixture root gets its own line naming the file, the place and the
// problem; the sound of a template and the tags of an unused sheet are reached too.
TEST(ContentCheckTest, ABrokenContentRootExitsTwoWithOneLinePerBrokenFile) {
    struct Expected {
        const char* file;
        const char* placeAndProblem;
    };
    const Expected expected[] = {
        {"scenes/Dangling.json",
         "object \"Swing\" (id 1): SpringJoint2D.connectedBody: no object or component with id 42"},
        {"templates/Noisy.json",
         "AudioSource.clip: audio clip \"sound/sfx/no_such_sound\" not found"},
        {"LevelMap/Final Level/No Start.tmj", "map: has no StartPoint"},
        {"LevelMap/Final Level/Two Starts.tmj",
         "map: has 2 StartPoints (object 1 \"StartPoint\", object 2 \"StartPoint\")"},
        {"LevelMap/Final Level/Missing Template.tmj",
         "object 2 \"Nowhere\": type \"templates/Nowhere\" names no template"},
        // An XML map is checked too; in our levels a type that is no content path is an error.
        {"LevelMap/Final Level/Foreign Type.tmx",
         "object 2 \"Coin\": type \"coin\" names no template (a level's types are paths like "
         "\"templates/items/Coin\")"},
        {"animation/missing_tag.json",
         "clips.run.frames: sprite sheet \"art/sheet\" has no frame tag \"run\""},
        {"generated/art/bad_tag.json", "meta.frameTags[0] \"walk\": frames 0..3 are not within"},
        {"settings.json", "cannot be opened"},
        {"templates/Huge.json", "line 1, column 60: a number beyond the range of a double"},
        {"templates/Spy.json",
         "AudioSource.clip: audio clip \"/etc/passwd\" leads outside the content folders"},
        {"LevelMap/Final Level/Climbs Out.tmj",
         "tileset \"../../../bad_field_type.json\": \"../../../bad_field_type.json\" leads "
         "outside the content folders"},
        // Next to no class is used by so small a root.
        {"templates", "component classes: "},
    };
    const RunResult r = RunGame("--check-content --content \"" + kBrokenRoot + "\"");
    EXPECT_EQ(r.exitCode, 2) << r.output;

    const std::vector<std::string> lines = Lines(r.output);
    std::vector<int> matches(std::size(expected), 0);
    for (const std::string& line : lines) {
        // Warnings the map placer logs on the way are not problems of their own.
        if (line.find(" content problem(s)") != std::string::npos ||
            line.rfind("warning: ", 0) == 0) {
            continue;
        }
        bool known = false;
        for (size_t i = 0; i < std::size(expected); ++i) {
            const std::string prefix = kBrokenRoot + "/" + expected[i].file + ": ";
            if (line.rfind(prefix, 0) == 0 &&
                line.find(expected[i].placeAndProblem) != std::string::npos) {
                ++matches[i];
                known = true;
            }
        }
        // The good files (a map with its start point, a controller, a sheet) say nothing.
        EXPECT_TRUE(known) << "unexpected line: " << line;
    }
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(matches[i], 1) << expected[i].file << ": " << expected[i].placeAndProblem << "\n"
                                 << r.output;
    }
}

TEST(ContentCheckTest, AMissingContentFolderExitsTwoNamingIt) {
    const RunResult r = RunGame("--check-content --content /nonexistent/dartfall-content");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_THAT(r.output,
                HasSubstr("/nonexistent/dartfall-content: the content folder does not exist"));
}

// A template field filled from the level's object pool names a template no scene's pool
// preloads: the shot would never come ("Object hasn't been preloaded"). A pooled template
// the pool does preload says nothing.
TEST(ContentCheckTest, APooledTemplateThePoolDoesNotPreloadIsReported) {
    const std::string root =
        std::string(DARTFALL_TEST_FIXTURES) + "/platform/runtime/fixtures/content-unpooled";
    const RunResult r = RunGame("--check-content --content \"" + root + "\"");
    EXPECT_EQ(r.exitCode, 2) << r.output;
    int reported = 0;
    for (const std::string& line : Lines(r.output)) {
        if (line.find("object's pool") != std::string::npos ||
            line.find("object pool") != std::string::npos) {
            ++reported;
            EXPECT_THAT(line,
                        HasSubstr(root + "/templates/Shooter.json: object \"Shooter\" (id 1): "
                                         "EnemyRangeAttack.bullet: \"templates/Shot\""));
            EXPECT_THAT(line, HasSubstr("scenes/Level.json"));
        }
    }
    EXPECT_EQ(reported, 1) << r.output;
}

// A class nothing uses is named; a class a scene uses, and the base of one, are not.
TEST(ContentCheckTest, AComponentClassNoContentUsesIsReported) {
    const std::string root =
        std::string(DARTFALL_TEST_FIXTURES) + "/platform/runtime/fixtures/content-unreached";
    const RunResult r = RunGame("--check-content --content \"" + root + "\"");
    EXPECT_EQ(r.exitCode, 2) << r.output;
    std::string reach;
    for (const std::string& line : Lines(r.output)) {
        if (line.rfind(root + "/templates: component classes: ", 0) == 0) {
            reach = line;
        }
    }
    ASSERT_FALSE(reach.empty()) << r.output;
    EXPECT_THAT(reach, HasSubstr(" FlameFire,"));
    for (const char* reached : {" SpriteRenderer,", " SimpleProjectile,", " Projectile,"}) {
        EXPECT_THAT(reach, ::testing::Not(HasSubstr(reached)));
    }
}

// The game's levels ("Level Map N" of "Final Level") are held to what every level has; each
// fixture level lacks one thing. The complete level, a boss level without flag or
// checkpoints, and a map of another name say nothing.
TEST(ContentCheckTest, ALevelMissingWhatEveryLevelHasIsReported) {
    const std::string root =
        std::string(DARTFALL_TEST_FIXTURES) + "/platform/runtime/fixtures/content-levels";
    struct Expected {
        const char* map;
        const char* placeAndProblem;
    };
    const Expected expected[] = {
        {"Level Map 2", "map: has no finish (an object whose template has a GameFinishFlag)"},
        {"Level Map 3", "map: has 1 checkpoint(s); a level needs at least 2"},
        {"Level Map 4", "object 4 \"Scroll\": scroll sets no ScrollItem.ID (1, 2 or 3)"},
        {"Level Map 4", "object 6 \"Scroll\": scroll id 2 is used again (first at object 5"},
        {"Level Map 4", "map: has no scroll with id 1 (a level has scrolls 1, 2 and 3)"},
        {"Level Map 4", "map: has no scroll with id 3 (a level has scrolls 1, 2 and 3)"},
        {"Level Map 5",
         "layer \"Ground\": tiles reach x 0..16, y 0..3, beyond the camera limits x 0..12, "
         "y 0..4"},
        // The one-way plank over the pit holds no one who drops through it.
        {"Level Map 6", "map: the pit at columns 7..9 has no DeadZone under column 9"},
    };
    const RunResult r = RunGame("--check-content --content \"" + root + "\"");
    EXPECT_EQ(r.exitCode, 2) << r.output;
    std::vector<int> matches(std::size(expected), 0);
    const std::string levels = root + "/LevelMap/";
    for (const std::string& line : Lines(r.output)) {
        if (line.rfind(levels, 0) != 0) {
            continue;  // the tiny root's unused classes and the like
        }
        bool known = false;
        for (size_t i = 0; i < std::size(expected); ++i) {
            const std::string prefix =
                levels + "Final Level/" + expected[i].map + ".tmj: " + expected[i].placeAndProblem;
            if (line.rfind(prefix, 0) == 0) {
                ++matches[i];
                known = true;
            }
        }
        EXPECT_TRUE(known) << "unexpected line: " << line;
    }
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(matches[i], 1) << expected[i].map << ": " << expected[i].placeAndProblem << "\n"
                                 << r.output;
    }
}

}  // namespace
}  // namespace df::test
