/*
 * Feeds damaged Tiled maps to TiledMapLoader and checks what it reports. The parameterised test
 * loads prepared broken fixtures and compares the complete list of messages. The robustness tests
 * start from maps that load, spoil one value or cut the text short, and check only that the
 * outcome is consistent and the messages are usable. For JSON, ForEachValue collects the path of
 * the values to spoil and SpoilEachValue swaps them in fresh copies of the document; for XML,
 * SpoilEachAttribute edits the raw text. Both end in ExpectCleanOutcome, and both first check that
 * the unspoilt map loads, so that a later message can be blamed on the swap.
 */
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "TiledTestSupport.h"
#include "platform/tiled/TiledJsonReader.h"

namespace df {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;

// Ends with a slash because file names are appended directly. The same string is used to build the
// path given to the loader and to expand "@", so expected and actual messages agree character by
// character.
const std::string kBroken =
    std::string(DARTFALL_TEST_FIXTURES) + "/platform/tiled/fixtures/broken/";

// Each broken fixture with every line the loader must say about it; "@" stands for the folder.
struct BrokenMap {
    // Relative to kBroken. The part before the first dot also becomes the test's name through
    // CaseName, so it must differ between cases: "a.tmj" and "a.tmx" would collide.
    const char* file;
    // Complete and in the order in which the loader reports them. An extra follow-up message
    // breaks the case just as a missing one does.
    std::vector<std::string> errors;
};

// Replaces "@" wherever it stands, not just at the start, because a message can name a second file
// in its middle, as in "@missing_tileset.tmj: ... file @nowhere.tsj does not exist". There is no
// escape, so an expected message cannot contain a literal "@".
std::string Expand(const std::string& line) {
    std::string out;
    for (char c : line) {
        if (c == '@') {
            out += kBroken;
        } else {
            out += c;
        }
    }
    return out;
}

class TiledBrokenMapTest : public ::testing::TestWithParam<BrokenMap> {};

TEST_P(TiledBrokenMapTest, SaysExactlyWhatIsWrongAndWhere) {
    const BrokenMap& broken = GetParam();
    std::vector<std::string> expected;
    for (const std::string& line : broken.errors) {
        expected.push_back(Expand(line));
    }
    const TiledMapLoader::Result result = TiledMapLoader::Load(kBroken + broken.file);
    EXPECT_FALSE(result.Ok());
    // Compares count, order and full text, so rewording a loader message means updating the table
    // below too.
    EXPECT_THAT(result.errors, ElementsAreArray(expected));
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique
// within the suite.
std::string CaseName(const ::testing::TestParamInfo<BrokenMap>& info) {
    std::string name = info.param.file;
    // Cuts at the first dot, so a double extension goes as a whole: "cut.tmx.gz" becomes "cut".
    // Without a dot, find gives npos and substr keeps the full name.
    name = name.substr(0, name.find('.'));
    for (char& c : name) {
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can hold.
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name;
}

// A message starts with the file that holds the problem, which need not be the one loaded: the
// case for tsx_map.tmx expects a message about not_a_tileset.tsx. A new case needs its fixture in
// the broken folder and a row here.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, TiledBrokenMapTest,
    ::testing::Values(
        BrokenMap{"missing.tmj", {"@missing.tmj: file: does not exist"}},
        BrokenMap{"bad_json.tmj",
                  {"@bad_json.tmj: line 4, column 10: syntax error while parsing object - "
                   "unexpected string literal; expected '}'"}},
        BrokenMap{"not_a_map.tmj", {"@not_a_map.tmj: map: is a \"tileset\" file, not a map"}},
        BrokenMap{"isometric.tmj",
                  {"@isometric.tmj: map: orientation \"isometric\" is not supported; only "
                   "\"orthogonal\" maps are"}},
        BrokenMap{"infinite.tmj",
                  {"@infinite.tmj: layer \"Ground\": a layer of an infinite map needs \"chunks\""}},
        BrokenMap{"chunks.tmj",
                  {"@chunks.tmj: layer \"Ground\": chunks belong to infinite maps, and this map "
                   "is not infinite"}},
        BrokenMap{"no_size.tmj",
                  {"@no_size.tmj: map: \"width\" is the string \"ten\", expected a whole number",
                   "@no_size.tmj: map: \"height\" is missing",
                   "@no_size.tmj: map: \"tileheight\" is 0, expected at least 1"}},
        BrokenMap{"zstd.tmj", {"@zstd.tmj: layer \"Ground\": zstd data is cut off"}},
        BrokenMap{"short_base64.tmj",
                  {"@short_base64.tmj: layer \"Ground\": base64 data decodes to 40 bytes, "
                   "expected 64"}},
        BrokenMap{"bad_base64.tmj",
                  {"@bad_base64.tmj: layer \"Ground\": base64 data has an invalid character at "
                   "offset 4"}},
        BrokenMap{"short_zlib.tmj",
                  {"@short_zlib.tmj: layer \"Level/Ground\": zlib data inflates to 40 bytes, "
                   "expected 64"}},
        BrokenMap{"cut_zlib.tmj", {"@cut_zlib.tmj: layer \"Ground\": zlib data is cut off"}},
        BrokenMap{"damaged_gzip.tmj",
                  {"@damaged_gzip.tmj: layer \"Ground\": gzip data is damaged (invalid distance "
                   "too far back)"}},
        BrokenMap{"csv_count.tmj",
                  {"@csv_count.tmj: layer \"Ground\": \"data\" has 3 GIDs, expected 4"}},
        BrokenMap{"csv_negative.tmj",
                  {"@csv_negative.tmj: layer \"Ground\": \"data\" entry 2 is -1, expected a GID"}},
        BrokenMap{"gid_outside.tmj",
                  {"@gid_outside.tmj: layer \"Ground\" cell (0, 1): GID 9 is outside every "
                   "tileset (and 1 more cells in this layer)"}},
        BrokenMap{"collection_gap.tmj",
                  {"@collection_gap.tmj: layer \"Props\" cell (1, 1): GID 2 is not a tile of "
                   "tileset \"props\" (no tile 1)"}},
        BrokenMap{"tileset_overlap.tmj",
                  {"@tileset_overlap.tmj: tileset \"b\": \"firstgid\" 3 overlaps tileset \"a\" "
                   "(GIDs 1 to 4)"}},
        // Past 2^28 a GID would run into the flag bits.
        BrokenMap{"huge_firstgid.tmj",
                  {"@huge_firstgid.tmj: tileset \"far\": its GIDs would pass 268435455, the "
                   "largest a map can store"}},
        // The cells that use the missing tileset are not reported a second time.
        BrokenMap{"missing_tileset.tmj",
                  {"@missing_tileset.tmj: tileset \"nowhere.tsj\": file @nowhere.tsj does not "
                   "exist"}},
        // A map names only files in the content folders or below its own folder.
        BrokenMap{"climbs_out.tmj",
                  {"@climbs_out.tmj: tileset \"../../TiledTestSupport.h\": "
                   "\"../../TiledTestSupport.h\" leads outside the content folders"}},
        BrokenMap{"absolute_image.tmj",
                  {"@absolute_image.tmj: layer \"Sky\": \"/etc/hostname\" leads outside the "
                   "content folders"}},
        // Tiled's XML formats name their problems as the JSON ones do: a value that does not
        // read as its kind is reported with its place.
        BrokenMap{"xml_tileset.tmj",
                  {"@old.tsx: tileset \"old\": \"tilewidth\" is the string \"wide\", expected a "
                   "whole number",
                   "@old.tsx: tileset \"old\": image @missing.png does not exist, and the tileset "
                   "does not say how many tiles it has"}},
        BrokenMap{"bad_xml.tmx", {"@bad_xml.tmx: line 4, column 33: start-end tags mismatch"}},
        BrokenMap{"xml_values.tmx",
                  {"@xml_values.tmx: map: \"width\" is the string \"ten\", expected a whole "
                   "number"}},
        BrokenMap{"xml_layer.tmx",
                  {"@xml_layer.tmx: tileset \"t\": \"transparentcolor\" is \"#ff00zz\", expected "
                   "\"#AARRGGBB\" or \"#RRGGBB\"",
                   "@xml_layer.tmx: layer \"Ground\": \"visible\" is the string \"maybe\", "
                   "expected true or false",
                   "@xml_layer.tmx: layer \"Ground\": \"data\" entry 1 is the string \"x\", "
                   "expected a GID",
                   "@xml_layer.tmx: object 3 \"Ramp\": \"y\" is the string \"zero\", expected a "
                   "number",
                   "@xml_layer.tmx: object 4 \"Coin\": property \"amount\" has type \"int\" but "
                   "its value is the string \"lots\", expected a whole number"}},
        BrokenMap{"not_tiled.tmx", {"@not_tiled.tmx: map: is a \"svg\" file, not a map"}},
        BrokenMap{"tsx_map.tmx", {"@not_a_tileset.tsx: tileset: is a \"map\" file, not a tileset"}},
        BrokenMap{"cut.tmx.gz",
                  {"@cut.tmx.gz: file: is a gzip file that cannot be unpacked: gzip data is cut "
                   "off"}},
        BrokenMap{"bad_tileset_json.tmj",
                  {"@bad.tsj: line 4, column 19: syntax error while parsing object key - "
                   "unexpected ','; expected string literal"}},
        BrokenMap{"collision_ellipse.tmj",
                  {"@collision_ellipse.tmj: tileset \"t\" tile 1 collision object 4: collision "
                   "ellipses are not supported; draw a polygon instead"}},
        BrokenMap{"animation_frame.tmj",
                  {"@animation_frame.tmj: tileset \"t\" tile 0 animation: frame tile 5 is not "
                   "in the tileset"}},
        BrokenMap{"missing_link.tmj",
                  {"@missing_link.tmj: object 3 \"Lever\": property \"light\" links to object "
                   "99, which is not in the map"}},
        BrokenMap{"property_type.tmj",
                  {"@property_type.tmj: object 12 \"Coin\": property \"amount\" has type \"int\" "
                   "but its value is true, expected a whole number",
                   "@property_type.tmj: object 12 \"Coin\": property \"tint\" has type "
                   "\"color\" but its value is the string \"#12\", expected \"#AARRGGBB\" or "
                   "\"#RRGGBB\"",
                   "@property_type.tmj: object 12 \"Coin\": property \"speed\" has unknown type "
                   "\"vector\"",
                   "@property_type.tmj: object 12 \"Coin\": property \"amount\" appears twice"}},
        BrokenMap{"old_properties.tmj",
                  {"@old_properties.tmj: map: \"properties\" is in the format of Tiled before "
                   "1.2; resave the file with a newer Tiled"}},
        BrokenMap{"ppu_string.tmj",
                  {"@ppu_string.tmj: map: property \"pixelsPerUnit\" has type \"string\", "
                   "expected \"float\""}},
        BrokenMap{"ppu_zero.tmj",
                  {"@ppu_zero.tmj: map: property \"pixelsPerUnit\" is 0, expected a number "
                   "above 0"}},
        // Reported once, not for each object placed from it.
        BrokenMap{"missing_template.tmj",
                  {"@missing_template.tmj: object 4: template \"nope.tx\": file @nope.tx does "
                   "not exist"}},
        BrokenMap{"bad_template.tmj",
                  {"@bad.tx: template object \"Thing\": property \"hp\" has type \"int\" but its "
                   "value is the string \"lots\", expected a whole number",
                   "@tile.tx: template tileset: file @missing.tsj does not exist"}},
        BrokenMap{"duplicate_id.tmj",
                  {"@duplicate_id.tmj: object 7 \"Second\": id 7 is already used by object 7 "
                   "\"First\""}},
        BrokenMap{"unknown_layer.tmj",
                  {"@unknown_layer.tmj: layer \"Odd\": unknown layer type \"terrainlayer\""}},
        BrokenMap{"object_gid.tmj",
                  {"@object_gid.tmj: object 1 \"Crate\": GID 7 is outside every tileset",
                   "@object_gid.tmj: object 2: capsule objects are not supported; use a "
                   "rectangle or a polygon",
                   "@object_gid.tmj: object 3: a polygon needs at least 3 points"}}),
    CaseName);

// Every value of a real map swapped for a value of the wrong kind, one at a time: the loader
// must name a problem (or accept the map), never fail inside.
void ForEachValue(nlohmann::json& node, const std::string& path,
                  const std::function<void(nlohmann::json&, const std::string&)>& visit) {
    // The parent is visited before its children, and the root has the empty path. The visitor gets
    // the live node, so whatever it changes there decides which children are walked next.
    visit(node, path);
    if (node.is_object()) {
        for (auto& [key, child] : node.items()) {
            // JSON pointer escapes.
            std::string escaped;
            // Without this a key containing a slash would be read back as two steps. The key
            // "a/b~c" becomes "a~1b~0c", which json_pointer turns into the original key again.
            for (char c : key) {
                escaped += c == '~'   ? std::string("~0")
                           : c == '/' ? std::string("~1")
                                      : std::string(1, c);
            }
            ForEachValue(child, path + "/" + escaped, visit);
        }
    } else if (node.is_array()) {
        // The index serves as the path step, giving paths such as "/tilesets/0/firstgid".
        for (std::size_t i = 0; i < node.size(); ++i) {
            ForEachValue(node[i], path + "/" + std::to_string(i), visit);
        }
    }
}

// The shared check for spoilt input. It does not demand failure, since a swapped value may still
// be legal; callers that require a failure check Ok() themselves.
void ExpectCleanOutcome(const TiledMapLoader::Result& result, const std::string& what,
                        const std::string& folder = DARTFALL_TEST_FIXTURES) {
    // Exactly one of the two must hold: success without messages, or failure with at least one.
    // Success with messages and a silent failure both break it.
    EXPECT_NE(result.Ok(), !result.errors.empty()) << what;
    for (const std::string& error : result.errors) {
        EXPECT_THAT(error, Not(HasSubstr("internal error"))) << what;
        // rfind with position 0 can match only at the very start, so this is a "starts with" test.
        // The folder must therefore be the one the map was loaded from, which is why the XML tests
        // pass their temporary copy instead of the default.
        EXPECT_EQ(error.rfind(folder, 0), 0u) << "names its file: " << error << " after " << what;
    }
}

// level.tmj with its external tileset embedded, so the tileset's tiles, collision shapes and
// animations can be spoilt too.
nlohmann::json LevelWithEmbeddedTileset() {
    std::string text;
    std::string tileset;
    std::string problem;
    // The second read is skipped when the first fails, so the reported problem belongs to the file
    // that could not be read.
    if (!TiledJsonReader::ReadFile(TiledFixture("level.tmj"), text, problem) ||
        !TiledJsonReader::ReadFile(TiledFixture("tilesets/ground.tsj"), tileset, problem)) {
        // ASSERT macros need a void function, so the failure is recorded by hand and a null
        // document is returned for the caller's own check to deal with.
        ADD_FAILURE() << problem;
        return {};
    }
    nlohmann::json level = nlohmann::json::parse(text);
    level["tilesets"][0] = nlohmann::json::parse(tileset);
    // The assignment above replaced the map's whole tileset entry, its "firstgid" included, so the
    // number has to be put back for the layers' GIDs to find their tiles.
    level["tilesets"][0]["firstgid"] = 1;
    // Its image path was written from the tileset's folder; now it starts at the map's.
    level["tilesets"][0]["image"] = "images/ground.png";
    return level;
}

// Spoils, one at a time, every value whose path starts with `prefix` (and not `skip`).
void SpoilEachValue(const std::string& prefix, const std::string& skip) {
    const std::string path = TiledFixture("level.tmj");
    const nlohmann::json original = LevelWithEmbeddedTileset();
    // If the unspoilt level already failed, the checks below would pass on its messages without
    // testing any swap.
    ASSERT_TRUE(TiledMapLoader::Parse(original.dump(), path).Ok());
    // One of each kind the loader must tell apart, and the largest int to catch overflows.
    const std::vector<nlohmann::json> replacements = {
        nullptr, "x", -1, 2147483647, 1e300, nlohmann::json::array(), nlohmann::json::object()};
    // Both tests compare text from the start of the path. An empty prefix matches all paths, the
    // root's included. An empty skip would match them all too and exclude everything, hence the
    // separate check for it.
    const auto chosen = [&](const std::string& at) {
        return at.rfind(prefix, 0) == 0 && (skip.empty() || at.rfind(skip, 0) != 0);
    };
    std::vector<std::string> targets;
    // ForEachValue needs a mutable document and the original is const, so the walk runs on a copy.
    // Paths are collected first and swapped later, which keeps the walk from running over spoilt
    // values.
    nlohmann::json walk = original;
    ForEachValue(walk, "", [&](nlohmann::json&, const std::string& at) {
        if (chosen(at)) {
            targets.push_back(at);
        }
    });
    // An empty list, for instance after a typing error in the prefix, would otherwise let the test
    // pass without trying anything.
    ASSERT_FALSE(targets.empty());
    for (const std::string& target : targets) {
        for (const nlohmann::json& replacement : replacements) {
            // Starting from the original each time keeps exactly one value wrong per attempt, so
            // the label passed below names the whole difference.
            nlohmann::json spoilt = original;
            if (target.empty()) {
                spoilt = replacement;
            } else {
                // The path was collected from an identical document, so this overwrites an
                // existing value and does not add a new one.
                spoilt[nlohmann::json::json_pointer(target)] = replacement;
            }
            ExpectCleanOutcome(TiledMapLoader::Parse(spoilt.dump(), path),
                               target + " -> " + replacement.dump());
        }
    }
}

// Leaves out the embedded tileset, which the next test covers. Between them each path is spoilt
// once: "/tilesets" itself here, "/tilesets/0" and everything below it there.
TEST(TiledRobustnessTest, EveryMapValueOfTheWrongKindGivesAMessage) {
    SpoilEachValue("", "/tilesets/0");
}

TEST(TiledRobustnessTest, EveryTilesetValueOfTheWrongKindGivesAMessage) {
    SpoilEachValue("/tilesets/0", "");
}

// The same for Tiled's XML, where every value is text: each attribute of an XML level, or of
// a tileset or template it reads, swapped one at a time for text that is not what it should be.
// The files (named from fixtures/xml/) are spoilt in a copy of that folder, never in place.
void SpoilEachAttribute(const std::string& file, const std::string& map) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's copy.
    const fs::path copy =
        fs::temp_directory_path() / ("dartfall-xml-" + std::to_string(::getpid()));
    // A failed ASSERT below returns before the final clean-up, so a folder of this name may be
    // left from an earlier run.
    fs::remove_all(copy);
    fs::create_directories(copy);
    // The whole folder is copied because the maps reach their tilesets and templates by relative
    // paths, which must still lead somewhere from the new place.
    fs::copy(TiledFixture("xml"), copy / "xml", fs::copy_options::recursive);
    const std::string path = (copy / "xml" / file).string();
    const std::string mapPath = (copy / "xml" / map).string();
    std::string original;
    std::string mapText;
    std::string problem;
    ASSERT_TRUE(TiledJsonReader::ReadFile(path, original, problem)) << problem;
    ASSERT_TRUE(TiledJsonReader::ReadFile(mapPath, mapText, problem)) << problem;
    ASSERT_TRUE(TiledMapLoader::Parse(mapText, mapPath).Ok());
    // Some of these are legal for some attributes, such as "0" for a coordinate, and the check
    // accepts a map that then loads. 4294967296 is 2^32, one more than 32 unsigned bits can hold.
    const std::vector<std::string> replacements = {"",  "x",          "-1",    "2147483647",
                                                   "0", "4294967296", "1e300", "nan"};
    std::size_t spoilt = 0;
    // A plain text search, not an XML parse: it relies on double quotes directly after the equals
    // sign. In width="4" the sign is at offset 5, so start is 7, end is 8 and one character is
    // replaced.
    for (std::size_t at = original.find("=\""); at != std::string::npos;
         at = original.find("=\"", at + 2)) {
        const std::size_t start = at + 2;
        const std::size_t end = original.find('"', start);
        ASSERT_NE(end, std::string::npos);
        for (const std::string& replacement : replacements) {
            // Edits a copy, so start and end, which were measured in the original, stay valid for
            // replacements of any length.
            std::string text = original;
            text.replace(start, end - start, replacement);
            const std::string what =
                file + " attribute at " + std::to_string(start) + " -> \"" + replacement + "\"";
            // The map's own text can be handed straight to Parse. A tileset or template is read
            // from disk by the loader, so it has to be written to the copy first.
            if (file == map) {
                ExpectCleanOutcome(TiledMapLoader::Parse(text, mapPath), what, copy.string());
                continue;
            }
            // The unnamed stream is destroyed at the end of this statement, which flushes and
            // closes the file before Parse reads it. Truncating removes the previous replacement.
            std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
            ExpectCleanOutcome(TiledMapLoader::Parse(mapText, mapPath), what, copy.string());
        }
        ++spoilt;
    }
    // Counts attributes, not attempts. It catches a fixture in which the search finds next to
    // nothing, where the loop would prove little.
    EXPECT_GT(spoilt, 10u);
    fs::remove_all(copy);
}

// The first argument is the file to spoil, the second the map to load. They differ for the tileset
// and the template, which are reached only through a map that uses them.
TEST(TiledRobustnessTest, EveryXmlAttributeOfTheWrongKindGivesAMessage) {
    SpoilEachAttribute("level.tmx", "level.tmx");
    SpoilEachAttribute("objects.tmx", "objects.tmx");
    SpoilEachAttribute("infinite.tmx", "infinite.tmx");
    SpoilEachAttribute("tilesets/ground.tsx", "level.tmx");
    SpoilEachAttribute("templates/coin.tx", "objects.tmx");
}

TEST(TiledRobustnessTest, CutOffXmlMapsGiveAMessage) {
    const std::string path = TiledFixture("xml/level.tmx");
    std::string text;
    std::string problem;
    ASSERT_TRUE(TiledJsonReader::ReadFile(path, text, problem)) << problem;
    // Tries lengths 0, 7, 14 and so on, all shorter than the file. Each cut has to remove more
    // than trailing white space, or the map would still be whole and the check for failure below
    // would not hold: with 705 characters the last cut is at 700 and drops five.
    for (std::size_t length = 0; length < text.size(); length += 7) {
        const TiledMapLoader::Result result = TiledMapLoader::Parse(text.substr(0, length), path);
        EXPECT_FALSE(result.Ok()) << length;
        ExpectCleanOutcome(result, "cut at " + std::to_string(length));
    }
}

// The JSON counterpart: the outermost brace closes only at the end of the document, so a shortened
// text cannot parse. Success is not accepted here, unlike in the tests that swap values.
TEST(TiledRobustnessTest, CutOffMapsGiveAMessage) {
    const std::string path = TiledFixture("level.tmj");
    std::string text;
    std::string problem;
    ASSERT_TRUE(TiledJsonReader::ReadFile(path, text, problem)) << problem;
    for (std::size_t length = 0; length < text.size(); length += 7) {
        const TiledMapLoader::Result result = TiledMapLoader::Parse(text.substr(0, length), path);
        EXPECT_FALSE(result.Ok()) << length;
        ExpectCleanOutcome(result, "cut at " + std::to_string(length));
    }
}

}  // namespace
}  // namespace df
