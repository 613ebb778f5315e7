/*
 * Turns the text of a Tiled map into a TiledMap, gathering problems in one list and handing the
 * map out only when that list stays empty. Parse sets up a reader and one Loading record that the
 * steps share, and ReadMap runs them in a fixed order: header and grid size, properties, scale,
 * tilesets, layers, missing ids, links. Later steps lean on earlier ones: world positions need the
 * scale and the grid's height, and GIDs need the tilesets. Many steps judge their own success by
 * comparing the reader's error count before and after.
 */
#include "platform/tiled/TiledMapLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <sstream>
#include <utility>

#include "platform/core/Resources.h"
#include "platform/tiled/TiledDataDecoder.h"
#include "platform/tiled/TiledGeometry.h"
#include "platform/tiled/TiledJsonReader.h"
#include "platform/tiled/TiledObjectReader.h"
#include "platform/tiled/TiledPropertyReader.h"
#include "platform/tiled/TiledTilesetReader.h"

namespace df {
namespace {

using Json = TiledJsonReader::Json;

// No level comes near these; they keep a hostile file from exhausting memory or the stack.
constexpr long long kMaxCells = 1LL << 23;  // over all tile layers of a map
// Comes to 4194304 shapes, which also keeps each position in the list within the int that a cell
// stores as firstShape.
constexpr std::size_t kMaxShapesPerLayer = std::size_t{1} << 22;
// Bounds the recursion of both ReadLayers and AddChunks, which call themselves once for each
// nested group.
constexpr int kMaxGroupDepth = 32;
// GIDs share 32 bits with the four flag bits.
constexpr std::int64_t kGidLimit = TiledTileRef::kRotateHex120;

// One template file, kept in Loading::templates under its path. `object` may be used only when
// `ok` is true; otherwise it can be empty or half read.
struct TemplateEntry {
    bool ok = false;
    TiledObject object;
};

// An object property waiting for its check at the end of ReadMap. Its target may sit in a layer
// that is not read yet, so the place and the property's name are copied here for the message that
// may follow.
struct PendingLink {
    std::string place;
    std::string property;
    int target = 0;
};

// What the layers inherit from their enclosing groups.
struct Inherited {
    // A child stores this index as its own parent; -1 also makes ReadLayers name the map, not a
    // group, in messages.
    int parent = -1;
    // The full path so far, such as "World/Cave", to which a child adds a slash and its own name;
    // empty at the top, where no slash is wanted.
    std::string name;
    TiledPoint offset;
    float opacity = 1.0f;
    bool visible = true;
    TiledPoint parallax = {1.0f, 1.0f};
    TiledColor tint = TiledColor::White();
};

// The state of one load, passed to most of the functions below. Its three references point at
// objects that Parse owns and that must outlive it. `errors` is the list the map's reader writes
// to, and the readers made for tilesets and templates get it too, so an error count taken from one
// reader also sees what the others reported.
struct Loading {
    Loading(std::vector<std::string>& errorList, TiledJsonReader& mapReader, TiledMap& target)
        : errors(errorList), reader(mapReader), map(target) {}

    std::vector<std::string>& errors;
    TiledJsonReader& reader;  // the map file's
    TiledMap& map;
    // Cells may only name the map's own tilesets, not those added for templates.
    std::size_t mapTilesets = 0;
    // A tileset that failed to load would make every cell that uses it a second error.
    bool tilesetsOk = true;
    // Keyed by resolved path. LoadTemplate hands out pointers into it, which stay valid because a
    // std::map does not move its entries when others are added.
    std::map<std::string, TemplateEntry> templates;
    // Holds only ids written in the map, not those that GiveMissingIds hands out. It is sorted, so
    // its last key is the largest id in use.
    std::map<int, std::string> objectIds;  // id -> place of the object that has it
    std::vector<PendingLink> links;
    long long cells = 0;  // over all tile layers so far
    // An infinite map's first column and row, in tiles (see FitGridToChunks).
    int firstColumn = 0;
    int firstRow = 0;
};

std::string Quote(std::string_view text) {
    return TiledJsonReader::Quote(text);
}

// Splits off the flag bits and finds the tileset among the first `count`.
bool ResolveGid(const TiledMap& map, std::size_t count, std::uint32_t raw, TiledTileRef& out,
                std::string& problem) {
    // The flags are split off even when no GID is left, so an empty cell returns true with its
    // other fields at their defaults. With tilesets starting at 1 and 101, GID 105 picks index 1
    // and local tile 4.
    out = {};
    out.flipHorizontal = (raw & TiledTileRef::kFlipHorizontal) != 0;
    out.flipVertical = (raw & TiledTileRef::kFlipVertical) != 0;
    out.flipDiagonal = (raw & TiledTileRef::kFlipDiagonal) != 0;
    out.rotateHex120 = (raw & TiledTileRef::kRotateHex120) != 0;
    out.gid = raw & ~TiledTileRef::kFlagBits;
    if (out.gid == 0) {
        return true;
    }
    // The last tileset starting at or before the GID, as the editor picks it. A scan, not a
    // binary search: a broken map may list its tilesets out of order, and there are few.
    std::size_t index = count;
    // `index == count` stands for none found yet. Because of the >=, the later of two tilesets
    // that start at the same GID is taken.
    for (std::size_t i = 0; i < count; ++i) {
        if (map.tilesets[i].firstGid <= static_cast<std::int64_t>(out.gid) &&
            (index == count || map.tilesets[i].firstGid >= map.tilesets[index].firstGid)) {
            index = i;
        }
    }
    if (index == count) {
        problem = "GID " + std::to_string(out.gid) + " is outside every tileset";
        return false;
    }
    const TiledTileset& tileset = map.tilesets[index];
    // The scan looked only at where tilesets start, so the end is checked here. If the chosen one
    // starts at 101 and its EndGid() is 111, GID 115 gives local 14, which is not below 10 and is
    // refused.
    const std::int64_t local = static_cast<std::int64_t>(out.gid) - tileset.firstGid;
    if (local >= tileset.EndGid() - tileset.firstGid) {
        problem = "GID " + std::to_string(out.gid) + " is outside every tileset";
        return false;
    }
    // A collection may have gaps where tiles were removed.
    if (!tileset.HasTile(static_cast<int>(local))) {
        problem = "GID " + std::to_string(out.gid) + " is not a tile of tileset " +
                  Quote(tileset.name) + " (no tile " + std::to_string(local) + ")";
        return false;
    }
    out.tileset = static_cast<int>(index);
    out.tileId = static_cast<int>(local);
    return true;
}

void CollectLinks(Loading& loading, const TiledProperties& properties, const std::string& place) {
    // An object property of 0 links to nothing and is not queued. The check itself waits for
    // ReadMap, when all objects are known.
    for (const TiledProperty& property : properties.items) {
        if (property.type == TiledPropertyType::Object && property.intValue != 0) {
            loading.links.push_back({place, property.name, property.intValue});
        }
    }
}

// Reads a tileset from a file of its own into `out`. `source` is relative to the file that
// `referrer` reads, the map or a template, and the new reader gets the same folder list, so paths
// inside the tileset are held to the same limits. Path and file problems are reported at `place`
// in the referring file, while problems inside the tileset name the tileset's file.
bool LoadExternalTileset(Loading& loading, TiledJsonReader& referrer, const std::string& source,
                         const std::string& place, TiledTileset& out) {
    const std::string path = referrer.ResolveInside(source, place);
    if (path.empty()) {
        return false;
    }
    std::string text;
    std::string problem;
    if (!TiledJsonReader::ReadFile(path, text, problem)) {
        referrer.Error(place, "file " + path + " " + problem);
        return false;
    }
    Json json;
    if (!TiledJsonReader::Parse(text, path, loading.errors, json)) {
        return false;
    }
    TiledJsonReader reader(path, loading.errors, referrer.Folders());
    const bool ok = TiledTilesetReader::Read(reader, json, "tileset", out);
    // Set whether or not the read went well; TemplateTileset compares this path to find a tileset
    // the map already has.
    out.source = path;
    return ok;
}

// Reads the map's tileset list, where an entry is either a whole tileset or a reference to a file.
// One with problems is still added, so the overlap check can go on with the next, and the errors
// keep the map from being handed out. mapTilesets and tilesetsOk are set at the end and must be in
// place before any layer is read.
void ReadTilesets(Loading& loading, const Json& json) {
    TiledJsonReader& reader = loading.reader;
    TiledMap& map = loading.map;
    const std::size_t before = reader.ErrorCount();
    if (const Json* list = reader.Array(json, "tilesets", "map")) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& entry = (*list)[i];
            if (!entry.is_object()) {
                reader.Error("map", "tileset " + std::to_string(i + 1) + " is " +
                                        TiledJsonReader::Describe(entry) + ", expected an object");
                continue;
            }
            TiledTileset tileset;
            std::string place = "tileset " + std::to_string(i + 1);
            if (TiledJsonReader::Find(entry, "source") != nullptr) {
                const std::string source = reader.String(entry, "source", place);
                // From here on messages name the tileset by its source, which is easier to find in
                // the map than its number in the list.
                place = "tileset " + Quote(source);
                tileset.firstGid = reader.RequireInt(entry, "firstgid", place, 1);
                if (!source.empty()) {
                    LoadExternalTileset(loading, reader, source, place, tileset);
                }
            } else {
                const int firstGid = reader.RequireInt(entry, "firstgid", place, 1);
                TiledTilesetReader::Read(reader, entry, place, tileset);
                tileset.firstGid = firstGid;
                if (!tileset.name.empty()) {
                    place = "tileset " + Quote(tileset.name);
                }
            }
            // EndGid() is one past the last GID, so it may equal the limit but not exceed it.
            if (tileset.EndGid() > kGidLimit) {
                reader.Error(place, "its GIDs would pass " + std::to_string(kGidLimit - 1) +
                                        ", the largest a map can store");
            } else if (!map.tilesets.empty() && tileset.firstGid < map.tilesets.back().EndGid()) {
                // If the previous tileset covers GIDs 1 to 100, its EndGid() is 101: a "firstgid"
                // of 100 ends up here, 101 does not.
                const TiledTileset& previous = map.tilesets.back();
                reader.Error(place, "\"firstgid\" " + std::to_string(tileset.firstGid) +
                                        " overlaps tileset " + Quote(previous.name) + " (GIDs " +
                                        std::to_string(previous.firstGid) + " to " +
                                        std::to_string(previous.EndGid() - 1) + ")");
            }
            map.tilesets.push_back(std::move(tileset));
        }
    }
    loading.mapTilesets = map.tilesets.size();
    // Errors inside external tilesets count as well, since their readers share the error list.
    loading.tilesetsOk = reader.ErrorCount() == before;
}

// Finds the template's tileset among the map's, or adds it after all of them.
int TemplateTileset(Loading& loading, TiledJsonReader& reader, const std::string& source,
                    const std::string& place) {
    // Reusing the map's copy keeps one tileset from taking two GID ranges. The result is an index
    // and not a pointer, because adding a tileset may move the vector's storage; -1 means failure,
    // and the reason has been reported.
    const std::string path = reader.Resolve(source);
    TiledMap& map = loading.map;
    for (std::size_t i = 0; i < map.tilesets.size(); ++i) {
        if (map.tilesets[i].source == path) {
            return static_cast<int>(i);
        }
    }
    TiledTileset tileset;
    if (!LoadExternalTileset(loading, reader, source, place, tileset)) {
        return -1;
    }
    // The new tileset starts where the highest existing range ends: with tilesets ending at 101
    // and 301 it starts at 301. All of them are looked at, since the last in the list need not be
    // the highest. The std::min keeps the value within int before the limit is tested.
    std::int64_t firstGid = 1;
    for (const TiledTileset& existing : map.tilesets) {
        firstGid = std::max(firstGid, existing.EndGid());
    }
    tileset.firstGid = static_cast<int>(std::min(firstGid, kGidLimit));
    if (tileset.EndGid() > kGidLimit) {
        reader.Error(place, "no GIDs are left for this tileset after the map's own");
        return -1;
    }
    map.tilesets.push_back(std::move(tileset));
    return static_cast<int>(map.tilesets.size() - 1);
}

// Gives the template an object instance refers to, reading the file on first use and taking it
// from the cache afterwards. The result is never nullptr; callers look at `ok`, which each early
// return after the entry is made leaves false. The tileset is settled before the object, because
// the object's GID is translated through it.
const TemplateEntry* LoadTemplate(Loading& loading, const std::string& relative,
                                  const std::string& place) {
    // Used as the cache key at first; no file is read from it until ResolveInside has accepted the
    // path.
    const std::string path = loading.reader.Resolve(relative);
    if (const auto found = loading.templates.find(path); found != loading.templates.end()) {
        return &found->second;
    }
    // Registered before reading so a failed template is reported once, not per instance.
    TemplateEntry& entry = loading.templates[path];
    if (loading.reader.ResolveInside(relative, place).empty()) {
        return &entry;
    }
    std::string text;
    std::string problem;
    if (!TiledJsonReader::ReadFile(path, text, problem)) {
        loading.reader.Error(place,
                             "template " + Quote(relative) + ": file " + path + " " + problem);
        return &entry;
    }
    Json json;
    if (!TiledJsonReader::Parse(text, path, loading.errors, json)) {
        return &entry;
    }
    TiledJsonReader reader(path, loading.errors, loading.reader.Folders());
    // Problems from here on, those of the template's tileset included, decide `ok` at the end.
    const std::size_t before = reader.ErrorCount();
    if (!json.is_object()) {
        reader.Error("template", "is " + TiledJsonReader::Describe(json) + ", expected an object");
        return &entry;
    }
    const std::string kind = reader.String(json, "type", "template", "template");
    if (kind != "template") {
        reader.Error("template", "is a " + Quote(kind) + " file, not a template");
        return &entry;
    }
    // A template's tile object counts GIDs from its own tileset reference.
    int tilesetIndex = -1;
    int templateFirstGid = 1;
    if (const Json* tileset = reader.Object(json, "tileset", "template")) {
        templateFirstGid = reader.RequireInt(*tileset, "firstgid", "template tileset", 1);
        const std::string source = reader.String(*tileset, "source", "template tileset");
        if (source.empty()) {
            reader.Error("template tileset", "needs a \"source\": templates use external tilesets");
        } else {
            tilesetIndex = TemplateTileset(loading, reader, source, "template tileset");
        }
        // A tileset that is named but cannot be loaded ends the read. A template with no tileset
        // at all carries on with -1, which matters only once its object turns out to have a GID.
        if (tilesetIndex < 0) {
            return &entry;
        }
    }
    const Json* object = reader.Object(json, "object", "template");
    if (object == nullptr) {
        // Object() has already reported a field of the wrong type, so only a missing one needs a
        // message here.
        if (TiledJsonReader::Find(json, "object") == nullptr) {
            reader.Error("template", "\"object\" is missing");
        }
        return &entry;
    }
    if (TiledJsonReader::Find(*object, "template") != nullptr) {
        reader.Error("template", "a template's object cannot use another template");
    }
    const TiledMap& map = loading.map;
    // Translates a GID from the template's numbering to the map's. With a template "firstgid" of 1
    // and the tileset at 201 in the map, raw GID 5 is local tile 4 and becomes 205. The flag bits
    // are put aside first and joined on again, as ResolveGid expects a raw value.
    const TiledObjectReader::GidResolver resolve = [&](std::uint32_t raw, TiledTileRef& out,
                                                       std::string& why) {
        if (tilesetIndex < 0) {
            why = "a tile object needs the template's \"tileset\"";
            return false;
        }
        const TiledTileset& tileset = map.tilesets[static_cast<std::size_t>(tilesetIndex)];
        const std::uint32_t flags = raw & TiledTileRef::kFlagBits;
        // Signed 64-bit arithmetic, so a GID below the template's "firstgid" comes out negative
        // and is caught, where unsigned would wrap round to a large number.
        const std::int64_t local =
            static_cast<std::int64_t>(raw & ~TiledTileRef::kFlagBits) - templateFirstGid;
        if (local < 0 || local > std::numeric_limits<int>::max() ||
            !tileset.HasTile(static_cast<int>(local))) {
            why = "GID " + std::to_string(raw & ~TiledTileRef::kFlagBits) + " is outside tileset " +
                  Quote(tileset.name);
            return false;
        }
        const auto mapGid = static_cast<std::uint32_t>(tileset.firstGid + local);
        if (!ResolveGid(map, map.tilesets.size(), mapGid | flags, out, why)) {
            if (!loading.tilesetsOk) {
                // The reason is blanked when a map tileset has already failed, as that earlier
                // error is the likely cause of this one.
                why.clear();
            }
            return false;
        }
        return true;
    };
    const TiledObjectReader::Context context{reader, resolve, "template", {}};
    // nullptr because a template's object has no base object to take fields from.
    TiledObjectReader::Read(context, *object, nullptr, entry.object);
    entry.ok = reader.ErrorCount() == before;
    return &entry;
}

// Fills in the world-unit fields of a map object.
void PlaceInWorld(const TiledMap& map, TiledPoint layerOffset, TiledObject& object) {
    // `origin` is the object's anchor in map pixels with the combined offset of its layer and
    // groups added. Local points are turned around it while y still points down and only then
    // converted, so the scale, the grid's height and the map's origin must be final before this
    // runs.
    const TiledPoint origin{object.x + layerOffset.x, object.y + layerOffset.y};
    const auto toWorld = [&](TiledPoint local) {
        const TiledPoint turned = TiledGeometry::Rotate(local, object.rotation);
        return map.ToWorld({origin.x + turned.x, origin.y + turned.y});
    };
    object.anchor = map.ToWorld(origin);
    object.size = {object.width / map.pixelsPerUnit, object.height / map.pixelsPerUnit};
    // Turning y over reverses the sense of rotation, so 90 in the editor is -90 in the world. The
    // test for zero avoids storing a negative zero.
    object.worldRotation = object.rotation == 0.0f ? 0.0f : -object.rotation;
    object.worldPoints.clear();
    switch (object.shape) {
        case TiledObjectShape::Point:
            // A point has no outline, so worldPoints stays empty.
            object.center = object.anchor;
            return;
        case TiledObjectShape::Polygon:
        case TiledObjectShape::Polyline: {
            // The corners start inside out, so the first point sets both. The centre is then the
            // middle of the bounding box and not the average of the points: world x values 0, 1
            // and 4 give 2.
            TiledPoint low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
            TiledPoint high{std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::lowest()};
            for (const TiledPoint& point : object.points) {
                const TiledPoint world = toWorld(point);
                low = {std::min(low.x, world.x), std::min(low.y, world.y)};
                high = {std::max(high.x, world.x), std::max(high.y, world.y)};
                object.worldPoints.push_back(world);
            }
            // Only a closed outline has a winding to put right; a polyline keeps its points in the
            // order they were drawn, which may carry meaning such as a path's direction.
            if (object.shape == TiledObjectShape::Polygon) {
                TiledGeometry::MakeCounterClockwise(object.worldPoints);
            }
            object.center = object.worldPoints.empty()
                                ? object.anchor
                                : TiledPoint{(low.x + high.x) * 0.5f, (low.y + high.y) * 0.5f};
            return;
        }
        default:
            break;
    }
    // Where (x, y) sits on the box, as fractions of its size from the top-left.
    TiledPoint anchorAt{0.0f, 0.0f};
    if (object.shape == TiledObjectShape::Tile) {
        const TiledTileset* tileset = map.TilesetOf(object.tile);
        // Without a tileset to ask, the anchor is taken as the bottom-left corner, (0, 1) in these
        // fractions.
        anchorAt = tileset != nullptr ? tileset->ObjectAnchor() : TiledPoint{0.0f, 1.0f};
    }
    // The box around the anchor in local pixels, y down. A 16 x 32 tile anchored at (0, 1) has
    // left 0, top -32, right 16 and bottom 0, so it stands on its anchor; a rectangle, anchored at
    // (0, 0), hangs below it.
    const float left = -anchorAt.x * object.width;
    const float top = -anchorAt.y * object.height;
    const float right = left + object.width;
    const float bottom = top + object.height;
    object.center = toWorld({(left + right) * 0.5f, (top + bottom) * 0.5f});
    // An ellipse is described by its centre, size and rotation alone and gets no outline points.
    if (object.shape != TiledObjectShape::Ellipse) {
        object.worldPoints = {toWorld({left, top}), toWorld({right, top}), toWorld({right, bottom}),
                              toWorld({left, bottom})};
        // Top-left, top-right, bottom-right, bottom-left runs clockwise once y points up, so the
        // order has to be put right.
        TiledGeometry::MakeCounterClockwise(object.worldPoints);
    }
}

// "object 7 "Coin"" from the raw JSON, for problems found before the object is read.
TiledObject RoughObject(const Json& json) {
    // Reports nothing itself: a field that is missing or of the wrong type just keeps its default.
    // A negative id is clamped to 0 and so counts as no id.
    TiledObject rough;
    if (const Json* id = TiledJsonReader::Find(json, "id");
        id != nullptr && id->is_number_integer()) {
        rough.id = static_cast<int>(
            std::clamp<std::int64_t>(id->get<std::int64_t>(), 0, std::numeric_limits<int>::max()));
    }
    if (const Json* name = TiledJsonReader::Find(json, "name");
        name != nullptr && name->is_string()) {
        rough.name = name->get<std::string>();
    }
    return rough;
}

// Reads one object, laid over its template when it names one, and adds it to `layer`; each early
// return leaves it out. The order at the end matters: the id is claimed first, so a duplicate adds
// no links, and a tile's missing size is filled in before PlaceInWorld builds the box from it.
void ReadMapObject(Loading& loading, const Json& json, TiledLayer& layer) {
    TiledJsonReader& reader = loading.reader;
    TiledMap& map = loading.map;
    // `prefix` below is a view into this string, which therefore has to live until the last use of
    // the context.
    const std::string layerPlace = layer.Place();
    if (!json.is_object()) {
        reader.Error(layerPlace,
                     "an object is " + TiledJsonReader::Describe(json) + ", expected an object");
        return;
    }
    // Without an id the object is found by its layer.
    const TiledObject rough = RoughObject(json);
    const std::string_view prefix = rough.id > 0 ? std::string_view() : layerPlace;
    const TiledObject* base = nullptr;
    std::string suffix;
    std::string templatePath;
    if (TiledJsonReader::Find(json, "template") != nullptr) {
        const std::string roughPlace =
            prefix.empty() ? rough.Place() : std::string(prefix) + " " + rough.Place();
        const std::size_t before = reader.ErrorCount();
        const std::string relative = reader.String(json, "template", roughPlace);
        // A "template" of the wrong type has been reported by String, and there is no path to
        // follow.
        if (reader.ErrorCount() != before) {
            return;
        }
        const TemplateEntry* entry = LoadTemplate(loading, relative, roughPlace);
        if (!entry->ok) {
            return;
        }
        // Points into the template cache: one read-only object serves as the base of every
        // instance, so it must not be changed here.
        base = &entry->object;
        suffix = "(template " + Quote(relative) + ")";
        templatePath = reader.Resolve(relative);
    }
    const std::size_t count = loading.mapTilesets;
    const TiledObjectReader::GidResolver resolve = [&](std::uint32_t raw, TiledTileRef& out,
                                                       std::string& problem) {
        // ResolveGid takes 0 for an empty cell and accepts it, but an object with a "gid" has to
        // show a tile, so 0 is refused before that call. The flags are masked off first, so a
        // value with only flag bits is refused as well.
        if ((raw & ~TiledTileRef::kFlagBits) == 0) {
            problem = "\"gid\" 0 names no tile";
            return false;
        }
        if (!ResolveGid(map, count, raw, out, problem)) {
            if (!loading.tilesetsOk) {
                problem.clear();
            }
            return false;
        }
        return true;
    };
    const TiledObjectReader::Context context{reader, resolve, prefix, suffix};
    TiledObject object;
    if (!TiledObjectReader::Read(context, json, base, object)) {
        return;
    }
    object.templatePath = templatePath;
    const std::string place = TiledObjectReader::Place(context, object);
    // Maps older than Tiled 0.11 wrote no ids; the editor gives such objects new ones when it
    // opens the map, and so do we once every id in the map is known (see GiveMissingIds).
    if (object.id > 0) {
        // emplace changes nothing when the id is taken, so `existing` still holds the place of the
        // first object, which the message names. The second object is dropped.
        const auto [existing, added] = loading.objectIds.emplace(object.id, place);
        if (!added) {
            reader.Error(place, "id " + std::to_string(object.id) + " is already used by " +
                                    existing->second);
            return;
        }
    }
    // The editor always writes a tile object's size; a hand-written one may leave it out.
    if (object.shape == TiledObjectShape::Tile && object.width == 0.0f && object.height == 0.0f) {
        if (const TiledTileset* tileset = map.TilesetOf(object.tile)) {
            // Happens only when both sides are 0. If one side is set, the object keeps the size it
            // was given.
            const TiledPoint size = tileset->TileSize(object.tile.tileId);
            object.width = size.x;
            object.height = size.y;
        }
    }
    CollectLinks(loading, object.properties, place);
    PlaceInWorld(map, layer.offset, object);
    layer.objects.push_back(std::move(object));
}

void ReadObjectLayer(Loading& loading, const Json& json, TiledLayer& layer) {
    TiledJsonReader& reader = loading.reader;
    const std::string place = layer.Place();
    layer.drawOrder = reader.String(json, "draworder", place, "topdown");
    layer.hasColor = reader.Color(json, "color", place, layer.color);
    if (const Json* objects = reader.Array(json, "objects", place)) {
        // An upper bound, since objects with problems are not added.
        layer.objects.reserve(objects->size());
        for (const Json& object : *objects) {
            ReadMapObject(loading, object, layer);
        }
    }
}

void ReadImageLayer(Loading& loading, const Json& json, TiledLayer& layer) {
    TiledJsonReader& reader = loading.reader;
    const std::string place = layer.Place();
    const std::string image = reader.String(json, "image", place);
    // An empty name means the layer has no image and is passed on as it is; a path that leads
    // outside the allowed folders also becomes "", but with an error.
    layer.image = image.empty() ? image : reader.ResolveInside(image, place);
    layer.imageWidth = reader.IntAtLeast(json, "imagewidth", place, 0, 0);
    layer.imageHeight = reader.IntAtLeast(json, "imageheight", place, 0, 0);
    layer.repeatX = reader.Bool(json, "repeatx", place);
    layer.repeatY = reader.Bool(json, "repeaty", place);
    layer.hasTransparentColor =
        reader.Color(json, "transparentcolor", place, layer.transparentColor);
}

// Fills `gids` from a JSON array that must hold exactly `count` whole numbers between 0 and
// 4294967295. It stops at the first bad entry, since one is enough to refuse the data, and may
// leave `gids` partly filled, so callers must not use it after a false return.
bool ReadCsvData(TiledJsonReader& reader, const Json& data, std::size_t count,
                 const std::string& place, std::vector<std::uint32_t>& gids) {
    if (!data.is_array()) {
        reader.Error(place, "\"data\" is " + TiledJsonReader::Describe(data) +
                                ", expected an array of GIDs (or set \"encoding\" to \"base64\")");
        return false;
    }
    if (data.size() != count) {
        reader.Error(place, "\"data\" has " + std::to_string(data.size()) + " GIDs, expected " +
                                std::to_string(count));
        return false;
    }
    gids.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Json& value = data[i];
        // The JSON library keeps signed and unsigned integers apart, and a non-negative value may
        // arrive as either. Negative ones are sorted out here, so reading the value as unsigned in
        // the next test cannot wrap.
        const bool whole = value.is_number_unsigned() ||
                           (value.is_number_integer() && value.get<std::int64_t>() >= 0);
        if (!whole || value.get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max()) {
            reader.Error(place, "\"data\" entry " + std::to_string(i) + " is " +
                                    TiledJsonReader::Describe(value) + ", expected a GID");
            return false;
        }
        gids[i] = static_cast<std::uint32_t>(value.get<std::uint64_t>());
    }
    return true;
}

// A tile's collision shapes as a flipped cell shows them, in world units relative to the
// cell's top-left corner: the same for every cell of a run of one GID, so built once per run.
void MakeRunShapes(const TiledMap& map, const TiledTileset& tileset, const TiledTile& tile,
                   const TiledTileRef& ref, std::vector<TiledShape>& out) {
    // `size` is the tile as stored and `shown` the size after flips: points are flipped within the
    // first, the image is placed by the second. With 16-pixel cells at 16 pixels per unit and no
    // tile offset, an image shown 32 high starts at y = 16 - 32 = -16, so its top edge lies 1
    // world unit above the cell's top.
    const TiledPoint size = tileset.TileSize(ref.tileId);
    const TiledPoint shown = TiledGeometry::FlippedSize(size, ref);
    // Tile images sit on the cell's bottom-left corner, as the editor draws them.
    const TiledPoint imageTopLeft{
        tileset.tileOffset.x, static_cast<float>(map.tileHeight) - shown.y + tileset.tileOffset.y};
    // Runs are often short (a flipped tile beside an unflipped one), so reuse the buffers.
    out.resize(tile.collisionShapes.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const TiledShape& local = tile.collisionShapes[i];
        TiledShape& shape = out[i];
        shape.kind = local.kind;
        shape.source = local.source;
        // Drops the points of the run before but keeps their storage.
        shape.points.clear();
        for (const TiledPoint& point : local.points) {
            const TiledPoint flipped = TiledGeometry::Flip(point, size, ref);
            // The sign of y changes but the map's height is not added, because these are offsets
            // from the cell's corner. ReadTileLayer adds the corner's world position for each
            // cell.
            shape.points.push_back({(imageTopLeft.x + flipped.x) / map.pixelsPerUnit,
                                    -(imageTopLeft.y + flipped.y) / map.pixelsPerUnit});
        }
        // Both a mirrored tile and the change to y up reverse the order of the points, so the
        // winding is put right once, after both.
        if (shape.kind == TiledShapeKind::Polygon) {
            TiledGeometry::MakeCounterClockwise(shape.points);
        }
    }
}

// One run of cells, the whole layer or one chunk, decoded to raw GIDs (flag bits still set).
bool DecodeGids(TiledJsonReader& reader, const Json& data, const std::string& encoding,
                const std::string& compression, std::size_t count, const std::string& place,
                std::vector<std::uint32_t>& gids) {
    // A JSON array of GIDs cannot be compressed, so a compression named beside it is reported as a
    // contradiction and not ignored.
    if (encoding == "csv") {
        if (!compression.empty()) {
            reader.Error(place, "compression " + Quote(compression) + " needs \"base64\" encoding");
            return false;
        }
        return ReadCsvData(reader, data, count, place, gids);
    }
    if (encoding != "base64") {
        reader.Error(place, "unknown encoding " + Quote(encoding));
        return false;
    }
    // An empty compression is accepted and means that the base64 text holds the GIDs directly.
    if (!compression.empty() && compression != "zlib" && compression != "gzip" &&
        compression != "zstd") {
        reader.Error(place, "unknown compression " + Quote(compression));
        return false;
    }
    if (!data.is_string()) {
        reader.Error(
            place, "\"data\" is " + TiledJsonReader::Describe(data) + ", expected a base64 string");
        return false;
    }
    std::string problem;
    if (!TiledDataDecoder::Decode(data.get_ref<const std::string&>(), compression, count, gids,
                                  problem)) {
        // The decoder knows nothing of the map and gives only the problem; the layer or chunk it
        // belongs to is added here.
        reader.Error(place, problem);
        return false;
    }
    return true;
}

// An infinite map's layer: its chunks laid into the map's grid, empty cells between them.
bool ReadChunks(Loading& loading, const Json& json, const std::string& encoding,
                const std::string& compression, const std::string& place,
                std::vector<std::uint32_t>& gids) {
    // `gids` arrives sized to the map's grid and filled with 0, so tiles that no chunk covers stay
    // empty. A chunk with problems is reported and passed over so the others still get checked,
    // but a single one makes the result false.
    TiledJsonReader& reader = loading.reader;
    const TiledMap& map = loading.map;
    const Json* chunks = reader.Array(json, "chunks", place);
    if (chunks == nullptr) {
        if (TiledJsonReader::Find(json, "chunks") == nullptr) {
            reader.Error(place, "a layer of an infinite map needs \"chunks\"");
        }
        return false;
    }
    const int firstColumn = loading.firstColumn;
    const int firstRow = loading.firstRow;
    const std::size_t before = reader.ErrorCount();
    std::vector<std::uint32_t> chunkGids;
    for (const Json& chunk : *chunks) {
        if (!chunk.is_object()) {
            reader.Error(place,
                         "a chunk is " + TiledJsonReader::Describe(chunk) + ", expected an object");
            continue;
        }
        // This chunk's errors are counted apart from `before`; with a single count, one bad chunk
        // would cause all the chunks after it to be skipped.
        const std::size_t chunkErrors = reader.ErrorCount();
        const int x = reader.Int(chunk, "x", place);
        const int y = reader.Int(chunk, "y", place);
        const std::string chunkPlace =
            place + " chunk (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        const int width = reader.RequireInt(chunk, "width", chunkPlace, 1);
        const int height = reader.RequireInt(chunk, "height", chunkPlace, 1);
        const Json* data = TiledJsonReader::Find(chunk, "data");
        if (data == nullptr) {
            reader.Error(chunkPlace, "\"data\" is missing");
        }
        if (reader.ErrorCount() != chunkErrors) {
            continue;
        }
        // Widened before multiplying, because the product of two ints may not fit in an int.
        const long long count = static_cast<long long>(width) * height;
        if (count > kMaxCells) {
            reader.Error(chunkPlace, std::to_string(width) + " x " + std::to_string(height) +
                                         " cells is more than the " + std::to_string(kMaxCells) +
                                         " we load");
            continue;
        }
        if (!DecodeGids(reader, *data, encoding, compression, static_cast<std::size_t>(count),
                        chunkPlace, chunkGids)) {
            continue;
        }
        // The header fitted the grid to the tiles of these same chunks, so every tile lands in
        // it; only empty cells fall outside.
        for (long long i = 0; i < count; ++i) {
            const std::uint32_t gid = chunkGids[static_cast<std::size_t>(i)];
            // With the grid starting at column -14 and row 0, entry 18 of a 16-wide chunk at (-16,
            // 0) is tile (-14, 1) and lands in grid column 0, row 1. Where chunks overlap the
            // later one wins, empty cells included.
            const long long column = static_cast<long long>(x) + i % width - firstColumn;
            const long long row = static_cast<long long>(y) + i / width - firstRow;
            if (column < 0 || row < 0 || column >= map.width || row >= map.height) {
                continue;
            }
            gids[static_cast<std::size_t>(row * map.width + column)] = gid;
        }
    }
    return reader.ErrorCount() == before;
}

// Fills one tile layer in three stages: the size is checked against the limits, the data is
// decoded to raw GIDs, and each GID becomes a cell with its tile, world rectangle and shapes. An
// early return leaves the layer part filled, but by then an error is in the list, so the map will
// not be handed out.
void ReadTileLayer(Loading& loading, const Json& json, TiledLayer& layer) {
    TiledJsonReader& reader = loading.reader;
    const TiledMap& map = loading.map;
    const std::string place = layer.Place();
    const std::size_t before = reader.ErrorCount();
    const bool chunked = TiledJsonReader::Find(json, "chunks") != nullptr;
    if (chunked && !map.infinite) {
        reader.Error(place, "chunks belong to infinite maps, and this map is not infinite");
        return;
    }
    if (map.infinite) {
        // Every layer of an infinite map shares the grid that holds all the chunks.
        layer.width = map.width;
        layer.height = map.height;
    } else {
        layer.width = reader.RequireInt(json, "width", place, 1);
        layer.height = reader.RequireInt(json, "height", place, 1);
    }
    const std::string encoding = reader.String(json, "encoding", place, "csv");
    const std::string compression = reader.String(json, "compression", place);
    // Stops before the size is used, since the numbers may be fallbacks and not what the map says.
    if (reader.ErrorCount() != before) {
        return;
    }
    const long long cellCount = static_cast<long long>(layer.width) * layer.height;
    // The limit is 8388608 cells, so a layer of 4096 x 2048 just passes.
    if (cellCount > kMaxCells) {
        reader.Error(place, std::to_string(layer.width) + " x " + std::to_string(layer.height) +
                                " cells is more than the " + std::to_string(kMaxCells) +
                                " we load");
        return;
    }
    // Added up before anything is allocated, so many layers that each keep to the limit cannot
    // exceed it together. In an infinite map each tile layer counts with the full grid, however
    // few tiles it has.
    loading.cells += cellCount;
    if (loading.cells > kMaxCells) {
        reader.Error(place, "the map's tile layers hold more than the " +
                                std::to_string(kMaxCells) + " cells we load");
        return;
    }
    const auto count = static_cast<std::size_t>(cellCount);
    std::vector<std::uint32_t> gids;
    if (map.infinite) {
        gids.assign(count, 0);
        if (!ReadChunks(loading, json, encoding, compression, place, gids)) {
            return;
        }
    } else {
        const Json* data = TiledJsonReader::Find(json, "data");
        if (data == nullptr) {
            reader.Error(place, "\"data\" is missing");
            return;
        }
        if (!DecodeGids(reader, *data, encoding, compression, count, place, gids)) {
            return;
        }
    }

    const float tileWidth = static_cast<float>(map.tileWidth);
    const float tileHeight = static_cast<float>(map.tileHeight);
    const TiledPoint cellSize{tileWidth / map.pixelsPerUnit, tileHeight / map.pixelsPerUnit};
    // The first bad cell's place and problem are kept for the message after the loop; further ones
    // are only counted.
    std::size_t badCells = 0;
    std::string badPlace;
    std::string badProblem;
    std::string problem;
    // Terrain repeats a few GIDs over and over: look each run up once.
    std::uint32_t lastRaw = 0;
    bool lastOk = true;
    TiledTileRef lastTile;
    std::vector<TiledShape> runShapes;
    // Kept apart from runShapes.size(): a run without shapes leaves the old buffers in place for
    // reuse, and a 0 here says that what they hold is not this run's.
    std::size_t runShapeCount = 0;
    layer.cells.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Entry 45 of a layer 20 wide is column 5 of row 2.
        const int column = static_cast<int>(i % static_cast<std::size_t>(layer.width));
        const int row = static_cast<int>(i / static_cast<std::size_t>(layer.width));
        TiledCell& cell = layer.cells[i];
        const TiledPoint topLeft{
            map.origin.x + static_cast<float>(column) * tileWidth + layer.offset.x,
            map.origin.y + static_cast<float>(row) * tileHeight + layer.offset.y};
        // A world rectangle starts at its bottom-left corner, which in pixels is one tile height
        // below the top. In a map 10 rows high with 16-pixel tiles, 16 pixels per unit and no
        // offsets, the cell at column 3, row 9 has its bottom at pixel y 160 and gets world (3,
        // 0).
        const TiledPoint bottomLeft = map.ToWorld({topLeft.x, topLeft.y + tileHeight});
        cell.world = {bottomLeft.x, bottomLeft.y, cellSize.x, cellSize.y};
        // Raw values are compared with their flag bits on, because a flipped tile needs its own
        // reference and its own shapes even when the GID is the same.
        if (gids[i] != lastRaw || i == 0) {
            lastRaw = gids[i];
            lastOk = ResolveGid(map, loading.mapTilesets, lastRaw, lastTile, problem);
            runShapeCount = 0;
            if (lastOk && !lastTile.Empty()) {
                const TiledTileset& tileset =
                    map.tilesets[static_cast<std::size_t>(lastTile.tileset)];
                if (const TiledTile* tile = tileset.FindTile(lastTile.tileId)) {
                    MakeRunShapes(map, tileset, *tile, lastTile, runShapes);
                    runShapeCount = runShapes.size();
                }
            }
        }
        // `lastOk` and `problem` hold for the whole run, so every cell of a bad run is counted.
        // Such a cell keeps its world rectangle but gets no tile.
        if (!lastOk) {
            if (badCells++ == 0) {
                badPlace =
                    place + " cell (" + std::to_string(column) + ", " + std::to_string(row) + ")";
                badProblem = problem;
            }
            continue;
        }
        cell.tile = lastTile;
        if (runShapeCount == 0) {
            continue;
        }
        // Tested before the shapes are added, so the list does not grow past the limit. After the
        // clear, cells that already have a range point past the end of the list, and ShapesOf
        // answers those with an empty span.
        if (layer.shapes.size() + runShapeCount > kMaxShapesPerLayer) {
            reader.Error(place, "more than " + std::to_string(kMaxShapesPerLayer) +
                                    " collision shapes in one layer");
            layer.shapes.clear();
            return;
        }
        // The run's shapes are relative to the cell's top-left corner: with that corner at world
        // (3, 5), a point at (0, -1) lands at (3, 4).
        const TiledPoint origin = map.ToWorld(topLeft);
        // Taken before the loop appends anything, so it is the index of this cell's first shape.
        cell.firstShape = static_cast<int>(layer.shapes.size());
        cell.shapeCount = static_cast<int>(runShapeCount);
        for (std::size_t k = 0; k < runShapeCount; ++k) {
            const TiledShape& relative = runShapes[k];
            TiledShape& shape = layer.shapes.emplace_back();
            shape.kind = relative.kind;
            shape.source = relative.source;
            shape.points.reserve(relative.points.size());
            for (const TiledPoint& point : relative.points) {
                shape.points.push_back({origin.x + point.x, origin.y + point.y});
            }
        }
    }
    // One line per layer: a wrong tileset would otherwise flood the list.
    if (badCells > 0 && loading.tilesetsOk) {
        // The count includes the cell that is named: 5 bad cells read as "and 4 more cells".
        if (badCells > 1) {
            badProblem += " (and " + std::to_string(badCells - 1) + " more cells in this layer)";
        }
        reader.Error(badPlace, badProblem);
    }
}

bool ReadLayerKind(TiledJsonReader& reader, const Json& json, const std::string& place,
                   TiledLayerKind& out) {
    const std::size_t before = reader.ErrorCount();
    const std::string kind = reader.String(json, "type", place);
    // A "type" of the wrong type has been reported by String and reads as empty; without this
    // return it would be called missing too.
    if (reader.ErrorCount() != before) {
        return false;
    }
    if (kind == "tilelayer") {
        out = TiledLayerKind::Tile;
    } else if (kind == "objectgroup") {
        out = TiledLayerKind::Object;
    } else if (kind == "imagelayer") {
        out = TiledLayerKind::Image;
    } else if (kind == "group") {
        out = TiledLayerKind::Group;
    } else if (kind.empty()) {
        reader.Error(place, "\"type\" is missing");
        return false;
    } else {
        reader.Error(place, "unknown layer type " + Quote(kind));
        return false;
    }
    return true;
}

// Appends the layers of `list` to map.layers and goes into groups by calling itself. What the
// groups contribute arrives already combined in `inherited`, so a layer joins it with its own
// values just once, however deep it sits. A layer whose kind cannot be read is left out, and so is
// everything inside it.
void ReadLayers(Loading& loading, const Json& list, const Inherited& inherited, int depth) {
    TiledJsonReader& reader = loading.reader;
    TiledMap& map = loading.map;
    const std::string parentPlace =
        inherited.parent < 0 ? std::string("map") : "layer " + Quote(inherited.name);
    if (depth > kMaxGroupDepth) {
        reader.Error(parentPlace, "groups nest deeper than " + std::to_string(kMaxGroupDepth));
        return;
    }
    for (const Json& json : list) {
        if (!json.is_object()) {
            reader.Error(parentPlace,
                         "a layer is " + TiledJsonReader::Describe(json) + ", expected an object");
            continue;
        }
        TiledLayer layer;
        const std::string name = reader.String(json, "name", parentPlace);
        layer.name = inherited.name.empty() ? name : inherited.name + "/" + name;
        layer.parent = inherited.parent;
        const std::string place = layer.Place();
        if (!ReadLayerKind(reader, json, place, layer.kind)) {
            continue;
        }
        layer.id = reader.IntAtLeast(json, "id", place, 0, 0);
        layer.type = reader.String(json, "class", place);
        const TiledPoint ownOffset{reader.Float(json, "offsetx", place),
                                   reader.Float(json, "offsety", place)};
        layer.offset = {inherited.offset.x + ownOffset.x, inherited.offset.y + ownOffset.y};
        // The offset is a distance, so only the sign of y changes and the map's height plays no
        // part: (16, 32) at 16 pixels per unit becomes (1, -2).
        layer.worldOffset = {layer.offset.x / map.pixelsPerUnit,
                             -layer.offset.y / map.pixelsPerUnit};
        // A missing factor reads as 1 and leaves the group's value alone; 0.5 inside a group of
        // 0.5 gives 0.25.
        layer.opacity = inherited.opacity * reader.Float(json, "opacity", place, 1.0f);
        layer.visible = inherited.visible && reader.Bool(json, "visible", place, true);
        layer.parallax = {inherited.parallax.x * reader.Float(json, "parallaxx", place, 1.0f),
                          inherited.parallax.y * reader.Float(json, "parallaxy", place, 1.0f)};
        // White is the neutral factor, so a layer without a "tintcolor" takes over its group's
        // tint unchanged.
        TiledColor tint = TiledColor::White();
        reader.Color(json, "tintcolor", place, tint);
        layer.tint = {inherited.tint.r * tint.r, inherited.tint.g * tint.g,
                      inherited.tint.b * tint.b, inherited.tint.a * tint.a};
        TiledPropertyReader::Read(reader, json, place, layer.properties);
        CollectLinks(loading, layer.properties, place);

        switch (layer.kind) {
            case TiledLayerKind::Tile:
                ReadTileLayer(loading, json, layer);
                break;
            case TiledLayerKind::Object:
                ReadObjectLayer(loading, json, layer);
                break;
            case TiledLayerKind::Image:
                ReadImageLayer(loading, json, layer);
                break;
            case TiledLayerKind::Group: {
                // Gathered before the layer is moved into the list. The list's current size is the
                // index the group is about to get, and the name and combined values are copied
                // while the layer still has them. A copy also stays valid when the recursion grows
                // map.layers and its storage moves.
                const Inherited children{static_cast<int>(map.layers.size()),
                                         layer.name,
                                         layer.offset,
                                         layer.opacity,
                                         layer.visible,
                                         layer.parallax,
                                         layer.tint};
                map.layers.push_back(std::move(layer));
                if (const Json* inner = reader.Array(json, "layers", place)) {
                    ReadLayers(loading, *inner, children, depth + 1);
                }
                // The group is in the list already; leaving the switch normally would add the
                // emptied layer a second time, after its children.
                continue;
            }
        }
        map.layers.push_back(std::move(layer));
    }
}

std::string ReadVersion(TiledJsonReader& reader, const Json& json) {
    // Tiled wrote the format version as a number before 1.6 and as a string since.
    const Json* version = TiledJsonReader::Find(json, "version");
    if (version == nullptr) {
        return {};
    }
    if (version->is_string()) {
        return version->get<std::string>();
    }
    if (version->is_number()) {
        // dump() gives the number as JSON text, so 1.5 becomes "1.5".
        return version->dump();
    }
    reader.Error("map",
                 "\"version\" is " + TiledJsonReader::Describe(*version) + ", expected a string");
    return {};
}

// Has to run after the map's properties are read and before its layers, whose positions are
// divided by the result. The tile width sets the default for both axes: a 16 x 32 tile is then 1
// unit wide and 2 units high. A property with a bad type or value is reported and leaves that
// default in place.
void ReadPixelsPerUnit(Loading& loading) {
    TiledMap& map = loading.map;
    // One tile is one world unit unless the map says otherwise.
    map.pixelsPerUnit = static_cast<float>(map.tileWidth);
    const TiledProperty* property = map.properties.Find(TiledMap::kPixelsPerUnitProperty);
    if (property == nullptr) {
        return;
    }
    const std::string mismatch = property->Mismatch(TiledPropertyType::Float);
    if (!mismatch.empty()) {
        loading.reader.Error("map", mismatch);
        return;
    }
    const double value = property->floatValue;
    // Written as !(value > 0.0) so that NaN fails it too. The second test looks at the float,
    // because a double such as 1e300 is finite but does not fit the float that stores the scale.
    if (!(value > 0.0) || !std::isfinite(static_cast<float>(value))) {
        // A stream shows -2.5 as "-2.5", where std::to_string would give "-2.500000".
        std::ostringstream shown;
        shown << value;
        loading.reader.Error("map", "property " + Quote(property->name) + " is " + shown.str() +
                                        ", expected a number above 0");
        return;
    }
    map.pixelsPerUnit = static_cast<float>(value);
}

// The tiles an infinite map fills, in its own tile coordinates.
struct ChunkBounds {
    // False until the first tile is found; the edges mean nothing before that.
    bool any = false;
    // The left and top edges are themselves part of the area: columns -3 to 4 give left -3 and
    // right 5, so right - left is the width, 8.
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;  // one past the last column
    std::int64_t bottom = 0;
};

// A chunk's GIDs read without a word: a chunk that does not read is reported later, when its
// layer is read, and holds no tiles until then.
bool PeekChunk(const Json& layer, const Json& chunk, std::size_t count,
               std::vector<std::uint32_t>& gids) {
    // Goes by the form of the data and not by the name of the encoding: an array is taken as GIDs,
    // a string as base64. After a false return `gids` must not be used, as the buffer is shared
    // between chunks and may still hold another one's values.
    const Json* data = TiledJsonReader::Find(chunk, "data");
    const Json* encoding = TiledJsonReader::Find(layer, "encoding");
    const Json* compression = TiledJsonReader::Find(layer, "compression");
    if (data == nullptr || (encoding != nullptr && !encoding->is_string()) ||
        (compression != nullptr && !compression->is_string())) {
        return false;
    }
    if (data->is_array()) {
        if (data->size() != count) {
            return false;
        }
        gids.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const Json& value = (*data)[i];
            // An entry that is no GID counts as empty here and does not spoil the chunk, so the
            // bounds still take in its other tiles.
            gids[i] = value.is_number_unsigned() && value.get<std::uint64_t>() <=
                                                        std::numeric_limits<std::uint32_t>::max()
                          ? static_cast<std::uint32_t>(value.get<std::uint64_t>())
                          : 0;
        }
        return true;
    }
    std::string problem;
    return data->is_string() &&
           TiledDataDecoder::Decode(data->get_ref<const std::string&>(),
                                    compression ? compression->get<std::string>() : "", count, gids,
                                    problem);
}

// The tiles that the chunks of every tile layer (groups included) fill. Empty cells do not
// count: the editor pads chunks to 16 x 16 when it saves, and a re-saved map must not move.
void AddChunks(const Json& layers, int depth, ChunkBounds& bounds) {
    if (!layers.is_array() || depth > kMaxGroupDepth) {
        return;
    }
    // Accepts only whole numbers within the range of int, the type ReadChunks uses for the same
    // fields. That range also keeps width * height within 64 bits.
    const auto whole = [](const Json& chunk, std::string_view key, std::int64_t& out) {
        const Json* value = TiledJsonReader::Find(chunk, key);
        if (value == nullptr || !value->is_number_integer() ||
            value->get<std::int64_t>() < std::numeric_limits<int>::min() ||
            value->get<std::int64_t>() > std::numeric_limits<int>::max()) {
            return false;
        }
        out = value->get<std::int64_t>();
        return true;
    };
    // One buffer serves all the chunks at this level; PeekChunk resizes it as needed.
    std::vector<std::uint32_t> gids;
    for (const Json& layer : layers) {
        // A group has "layers" and an infinite map's tile layer has "chunks", so looking for the
        // fields is enough and the layer's type need not be read.
        if (const Json* inner = TiledJsonReader::Find(layer, "layers")) {
            AddChunks(*inner, depth + 1, bounds);
        }
        const Json* chunks = TiledJsonReader::Find(layer, "chunks");
        if (chunks == nullptr || !chunks->is_array()) {
            continue;
        }
        for (const Json& chunk : *chunks) {
            std::int64_t x = 0, y = 0, width = 0, height = 0;
            // The size is tested before PeekChunk, so no buffer is made for a chunk above the cell
            // limit. Faulty chunks are passed over in silence, because ReadChunks comes to them
            // later and reports them.
            if (!whole(chunk, "x", x) || !whole(chunk, "y", y) || !whole(chunk, "width", width) ||
                !whole(chunk, "height", height) || width < 1 || height < 1 ||
                width * height > kMaxCells ||
                !PeekChunk(layer, chunk, static_cast<std::size_t>(width * height), gids)) {
                continue;
            }
            for (std::int64_t i = 0; i < width * height; ++i) {
                // The flags are masked off first, so a value with nothing but flag bits counts as
                // empty, just as it does in ResolveGid.
                if ((gids[static_cast<std::size_t>(i)] & ~TiledTileRef::kFlagBits) == 0) {
                    continue;
                }
                // Entry 35 of a 16-wide chunk at (-16, 0) is column -13, row 2.
                const std::int64_t column = x + i % width;
                const std::int64_t row = y + i / width;
                // The first tile sets all four edges. Growing from the zeros instead would draw
                // tile (0, 0) into the grid of a map that lies far away from it.
                if (!bounds.any) {
                    bounds = {true, column, row, column + 1, row + 1};
                    continue;
                }
                bounds.left = std::min(bounds.left, column);
                bounds.top = std::min(bounds.top, row);
                bounds.right = std::max(bounds.right, column + 1);
                bounds.bottom = std::max(bounds.bottom, row + 1);
            }
        }
    }
}

// An infinite map's grid is the smallest that holds its tiles, so everything after the header
// reads it like any other map; objects keep their place through the map's origin.
void FitGridToChunks(Loading& loading, const Json& json) {
    TiledMap& map = loading.map;
    ChunkBounds bounds;
    if (const Json* layers = TiledJsonReader::Find(json, "layers")) {
        AddChunks(*layers, 1, bounds);
    }
    if (!bounds.any) {
        return;  // no tiles at all: the size the editor wrote will do
    }
    const std::int64_t width = bounds.right - bounds.left;
    const std::int64_t height = bounds.bottom - bounds.top;
    // Two tiles far apart can span a huge grid with very little data behind it. The error reported
    // here makes ReadHeader stop the load.
    if (width * height > kMaxCells) {
        loading.reader.Error("map", "its tiles span " + std::to_string(width) + " x " +
                                        std::to_string(height) + " tiles, more than the " +
                                        std::to_string(kMaxCells) + " we load");
        return;
    }
    map.width = static_cast<int>(width);
    map.height = static_cast<int>(height);
    // Tiles in columns -5 to 19 of 16 pixels give a width of 25 and an origin x of -80, so ToWorld
    // puts pixel -80 at world x 0. The first column and row are kept in tiles as well, for
    // ReadChunks to subtract.
    map.origin = {static_cast<float>(bounds.left * map.tileWidth),
                  static_cast<float>(bounds.top * map.tileHeight)};
    loading.firstColumn = static_cast<int>(bounds.left);
    loading.firstRow = static_cast<int>(bounds.top);
}

// Header problems make everything after them meaningless, so they stop the load.
bool ReadHeader(Loading& loading, const Json& json) {
    TiledJsonReader& reader = loading.reader;
    TiledMap& map = loading.map;
    // Only a file that is no map at all returns at once. Other problems are gathered so one load
    // shows them together, and this count decides the result at the end.
    const std::size_t before = reader.ErrorCount();
    if (!json.is_object()) {
        reader.Error("map", "is " + TiledJsonReader::Describe(json) + ", expected an object");
        return false;
    }
    // A missing "type" passes as "map"; a different one, such as "tileset", is refused before its
    // fields are held to a map's rules.
    const std::string kind = reader.String(json, "type", "map", "map");
    if (kind != "map") {
        reader.Error("map", "is a " + Quote(kind) + " file, not a map");
        return false;
    }
    if (TiledJsonReader::Find(json, "orientation") == nullptr) {
        reader.Error("map", "\"orientation\" is missing");
    } else {
        map.orientation = reader.String(json, "orientation", "map");
        // An orientation of the wrong type has just been reported, so it is not called unsupported
        // as well.
        if (reader.ErrorCount() == before && map.orientation != "orthogonal") {
            reader.Error("map", "orientation " + Quote(map.orientation) +
                                    " is not supported; only \"orthogonal\" maps are");
        }
    }
    map.infinite = reader.Bool(json, "infinite", "map");
    map.width = reader.RequireInt(json, "width", "map", 1);
    map.height = reader.RequireInt(json, "height", "map", 1);
    map.tileWidth = reader.RequireInt(json, "tilewidth", "map", 1);
    map.tileHeight = reader.RequireInt(json, "tileheight", "map", 1);
    // Waits until nothing in the header has failed, because the origin is worked out from the tile
    // sizes. It replaces the width and height just read, which is why the cell limit is tested
    // after it.
    if (map.infinite && reader.ErrorCount() == before) {
        FitGridToChunks(loading, json);
    }
    if (reader.ErrorCount() == before &&
        static_cast<long long>(map.width) * map.height > kMaxCells) {
        reader.Error("map", std::to_string(map.width) + " x " + std::to_string(map.height) +
                                " tiles is more than the " + std::to_string(kMaxCells) +
                                " we load");
    }
    return reader.ErrorCount() == before;
}

// Ids for the objects that came without one, after every id the map uses, in map order.
void GiveMissingIds(Loading& loading) {
    // With "nextobjectid" 5 and ids 3 and 9 in use, numbering starts at 10: two objects without an
    // id get 10 and 11, and nextObjectId becomes 12.
    TiledMap& map = loading.map;
    // 64-bit: a hostile map may use the largest id there is.
    std::int64_t next = std::max(map.nextObjectId, 1);
    if (!loading.objectIds.empty()) {
        // The header's number alone is not enough, as the map may use an id at or above it. The
        // last key of the sorted map is the largest id.
        next = std::max<std::int64_t>(next, std::int64_t{loading.objectIds.rbegin()->first} + 1);
    }
    for (TiledLayer& layer : map.layers) {
        for (TiledObject& object : layer.objects) {
            if (object.id != 0) {
                continue;
            }
            if (next > std::numeric_limits<int>::max()) {
                loading.reader.Error(layer.Place() + " " + object.Place(),
                                     "has no id, and none is left to give it");
                continue;
            }
            object.id = static_cast<int>(next++);
        }
    }
    // Never lowered below what the map gave, and held at the largest int when the ids have run
    // out.
    map.nextObjectId = static_cast<int>(std::min<std::int64_t>(
        std::max<std::int64_t>(map.nextObjectId, next), std::numeric_limits<int>::max()));
}

// Runs the whole read on the parsed JSON. Once the header has passed, the steps go on in spite of
// errors so that one load lists as many as it can; Parse then discards the map if there were any.
void ReadMap(Loading& loading, const Json& json) {
    TiledJsonReader& reader = loading.reader;
    TiledMap& map = loading.map;
    if (!ReadHeader(loading, json)) {
        return;
    }
    map.renderOrder = reader.String(json, "renderorder", "map", "right-down");
    map.tiledVersion = reader.String(json, "tiledversion", "map");
    map.version = ReadVersion(reader, json);
    map.type = reader.String(json, "class", "map");
    map.nextLayerId = reader.IntAtLeast(json, "nextlayerid", "map", 0, 0);
    map.nextObjectId = reader.IntAtLeast(json, "nextobjectid", "map", 0, 0);
    map.hasBackgroundColor = reader.Color(json, "backgroundcolor", "map", map.backgroundColor);
    map.parallaxOrigin = {reader.Float(json, "parallaxoriginx", "map"),
                          reader.Float(json, "parallaxoriginy", "map")};
    TiledPropertyReader::Read(reader, json, "map", map.properties);
    CollectLinks(loading, map.properties, "map");
    ReadPixelsPerUnit(loading);

    ReadTilesets(loading, json);
    if (const Json* layers = reader.Array(json, "layers", "map")) {
        // The top level inherits neutral values: no parent, no offset, full opacity, visible,
        // white tint.
        ReadLayers(loading, *layers, Inherited{}, 0);
    }
    GiveMissingIds(loading);
    // Comes last because a link may point to an object in a later layer. objectIds has only ids
    // written in the map, so an id just made up by GiveMissingIds does not satisfy a link that
    // happens to carry the same number.
    for (const PendingLink& link : loading.links) {
        if (loading.objectIds.find(link.target) == loading.objectIds.end()) {
            reader.Error(link.place, "property " + Quote(link.property) + " links to object " +
                                         std::to_string(link.target) + ", which is not in the map");
        }
    }
}

}  // namespace

TiledMapLoader::Result TiledMapLoader::Load(const std::string& path) {
    std::string text;
    std::string problem;
    if (!TiledJsonReader::ReadFile(path, text, problem)) {
        // Parsing is not reached, so this result carries a single error and no map.
        Result result;
        result.errors.push_back(path + ": file: " + problem);
        return result;
    }
    return Parse(text, path);
}

TiledMapLoader::Result TiledMapLoader::Parse(std::string_view text, const std::string& path) {
    Result result;
    try {
        Json json;
        if (!TiledJsonReader::Parse(text, path, result.errors, json)) {
            return result;
        }
        TiledMap map;
        map.path = path;
        // A map names files in the content folders. A map of the player's from elsewhere may
        // also name files beside its own folder, as a Tiled project keeps maps, tilesets and
        // images in sibling folders.
        std::vector<std::string> folders = Resources::Roots();
        // Made absolute first, so that a bare file name also has a folder to compare with the
        // content folders.
        const std::filesystem::path own = std::filesystem::absolute(path).parent_path();
        const bool inContent = std::any_of(folders.begin(), folders.end(), [&](const auto& root) {
            return Resources::IsInside(own.string(), root);
        });
        if (!inContent) {
            // For a map in "cave/levels" outside the content folders, "cave" is added, so the map
            // can name "../tilesets/rock.tsj". A folder that has no parent is added itself.
            folders.push_back(own.has_parent_path() ? own.parent_path().string() : own.string());
        }
        // The reader and Loading keep references to result.errors and to the map, so both are
        // declared before them, and the map is moved out only when reading is over.
        TiledJsonReader reader(path, result.errors, std::move(folders));
        Loading loading{result.errors, reader, map};
        ReadMap(loading, json);
        // A single error is enough to hold the map back, so a caller gets either a complete map or
        // none.
        if (result.errors.empty()) {
            result.map = std::move(map);
        }
    } catch (const std::exception& error) {
        // Only a fault of ours or running out of memory gets here; still no exception escapes.
        result.errors.push_back(path + ": map: internal error while loading: " + error.what());
        result.map.reset();
    }
    return result;
}

}  // namespace df
