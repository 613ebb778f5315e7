/*
 * Fills a TiledTileset from its JSON body and checks that it hangs together. Read takes the
 * tileset's own fields first, works out counts that are not given, then reads the tiles with their
 * animations and collision shapes, sorts them, and only then runs the checks that need the whole
 * list. Problems go to the shared TiledJsonReader and reading mostly carries on, so one pass can
 * report several. Success is judged at the end by whether the reader's error count grew.
 */
#include "platform/tiled/TiledTilesetReader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string_view>
#include <utility>

#include "platform/tiled/TiledGeometry.h"
#include "platform/tiled/TiledImageSize.h"
#include "platform/tiled/TiledObjectReader.h"
#include "platform/tiled/TiledPropertyReader.h"

namespace df {
namespace {

using Json = TiledJsonReader::Json;

// The spelling must match exactly. "unspecified" is also the default Read passes for an absent
// key, so that case goes through this table as well.
constexpr std::array<std::pair<std::string_view, TiledAlignment>, 10> kAlignments{{
    {"unspecified", TiledAlignment::Unspecified},
    {"topleft", TiledAlignment::TopLeft},
    {"top", TiledAlignment::Top},
    {"topright", TiledAlignment::TopRight},
    {"left", TiledAlignment::Left},
    {"center", TiledAlignment::Center},
    {"right", TiledAlignment::Right},
    {"bottomleft", TiledAlignment::BottomLeft},
    {"bottom", TiledAlignment::Bottom},
    {"bottomright", TiledAlignment::BottomRight},
}};

// Turns a collision object into a shape in the tile's pixel frame; false (reported) when it is
// a kind we cannot collide with.
bool MakeShape(TiledJsonReader& reader, const TiledObject& object, std::string_view place,
               TiledShape& out) {
    // Points are relative to the object's own position, so the turn comes first and the move
    // second; the other way round would swing the object about the tile's corner. Unrotated, an
    // object at (10, 4) puts its local point (16, 8) at (26, 12).
    const auto placed = [&](TiledPoint local) {
        const TiledPoint turned = TiledGeometry::Rotate(local, object.rotation);
        return TiledPoint{object.x + turned.x, object.y + turned.y};
    };
    // Polygon points are appended below, so anything already in the shape has to go first.
    out.points.clear();
    switch (object.shape) {
        case TiledObjectShape::Rectangle:
            if (object.width <= 0.0f || object.height <= 0.0f) {
                reader.Error(place, "a collision rectangle needs a width and a height above 0");
                return false;
            }
            out.kind = TiledShapeKind::Polygon;
            // The corners run top-left, top-right, bottom-right, bottom-left before rotation, so
            // neighbours in the list share an edge.
            out.points = {placed({0.0f, 0.0f}), placed({object.width, 0.0f}),
                          placed({object.width, object.height}), placed({0.0f, object.height})};
            return true;
        case TiledObjectShape::Polygon:
        // Both kinds carry their points in the same form; only the kind tells later code whether
        // the outline is closed.
        case TiledObjectShape::Polyline:
            out.kind = object.shape == TiledObjectShape::Polygon ? TiledShapeKind::Polygon
                                                                 : TiledShapeKind::Polyline;
            for (const TiledPoint& point : object.points) {
                out.points.push_back(placed(point));
            }
            return true;
        case TiledObjectShape::Ellipse:
            reader.Error(place, "collision ellipses are not supported; draw a polygon instead");
            return false;
        case TiledObjectShape::Point:
            reader.Error(place, "collision points are not supported; draw a rectangle or polygon");
            return false;
        case TiledObjectShape::Tile:
        case TiledObjectShape::Text:
            reader.Error(place, "only rectangles, polygons and polylines can be collision shapes");
            return false;
    }
    // Each case above returns, so only a value without a case gets here.
    return false;
}

// Stands in for the GID resolver that TiledObjectReader's context takes. It ignores the GID,
// leaves the tile reference alone and supplies only the reason for refusing.
bool RefuseGids(std::uint32_t, TiledTileRef&, std::string& problem) {
    problem = "tile objects cannot be collision shapes";
    return false;
}

// Appends to `collision` and `collisionShapes` in step: an object that is skipped enters neither
// list, so both keep the same length and order.
void ReadCollision(TiledJsonReader& reader, const Json& group, std::string_view tilePlace,
                   TiledTile& tile) {
    const std::string place = std::string(tilePlace) + " collision";
    const Json* objects = reader.Array(group, "objects", place);
    if (objects == nullptr) {
        return;
    }
    const TiledObjectReader::GidResolver resolve = RefuseGids;
    const TiledObjectReader::Context context{reader, resolve, place, {}};
    // The group itself may be moved in the editor; its objects move with it.
    const TiledPoint groupOffset{
        reader.Float(group, "offsetx", place) + reader.Float(group, "x", place),
        reader.Float(group, "offsety", place) + reader.Float(group, "y", place)};
    for (const Json& json : *objects) {
        TiledObject object;
        // One bad object does not end the loop; the ones after it are still read and reported on.
        if (!TiledObjectReader::Read(context, json, nullptr, object)) {
            continue;
        }
        const std::string objectPlace = TiledObjectReader::Place(context, object);
        if (TiledJsonReader::Find(json, "template") != nullptr) {
            reader.Error(objectPlace, "templates cannot be collision shapes");
            continue;
        }
        // This has to happen before MakeShape, which places the points from object.x and object.y.
        // The stored object and its shape then agree on the tile's frame.
        object.x += groupOffset.x;
        object.y += groupOffset.y;
        TiledShape shape;
        if (!MakeShape(reader, object, objectPlace, shape)) {
            continue;
        }
        // Taken before the push, the size is the index the object is about to get: 0 for the first
        // one kept.
        shape.source = static_cast<int>(tile.collision.size());
        tile.collision.push_back(std::move(object));
        tile.collisionShapes.push_back(std::move(shape));
    }
}

// Frame ids are only required to be 0 or more here. Whether they name a tile of this tileset is
// checked at the end of Read, because a frame may point to a tile that comes later in the file.
void ReadAnimation(TiledJsonReader& reader, const Json& frames, std::string_view place,
                   TiledTile& tile) {
    const std::string framePlace = std::string(place) + " animation";
    for (const Json& entry : frames) {
        if (!entry.is_object()) {
            reader.Error(framePlace, "a frame is " + TiledJsonReader::Describe(entry) +
                                         ", expected {\"tileid\", \"duration\"}");
            continue;
        }
        TiledFrame frame;
        frame.tileId = reader.RequireInt(entry, "tileid", framePlace, 0);
        frame.durationMs = reader.RequireInt(entry, "duration", framePlace, 0);
        tile.animation.push_back(frame);
    }
}

// The caller must have set tile.id already, since every message about the tile is placed by it.
void ReadTile(TiledJsonReader& reader, const Json& json, const std::string& tilesetPlace,
              TiledTile& tile) {
    const std::string place = tilesetPlace + " tile " + std::to_string(tile.id);
    // Tiled 1.9 wrote "class" where the versions before and after write "type".
    tile.type = reader.String(json, "type", place);
    // An absent and an empty "type" are treated alike; when both keys hold text, "type" wins.
    if (tile.type.empty()) {
        tile.type = reader.String(json, "class", place);
    }
    tile.probability = reader.Float(json, "probability", place, 1.0f);
    TiledPropertyReader::Read(reader, json, place, tile.properties);
    if (const Json* frames = reader.Array(json, "animation", place)) {
        ReadAnimation(reader, *frames, place, tile);
    }
    if (const Json* group = reader.Object(json, "objectgroup", place)) {
        ReadCollision(reader, *group, place, tile);
    }
    if (TiledJsonReader::Find(json, "image") != nullptr) {
        const std::string image = reader.String(json, "image", place);
        // An empty path is kept empty instead of being resolved, so that Read can still tell that
        // a collection tile has no image.
        tile.image = image.empty() ? image : reader.ResolveInside(image, place);
        tile.imageWidth = reader.IntAtLeast(json, "imagewidth", place, 0, 0);
        tile.imageHeight = reader.IntAtLeast(json, "imageheight", place, 0, 0);
    }
    // The sub-rectangle is read whether or not the tile has an image. A width or height of 0 makes
    // TileSize use the image's own.
    tile.subX = reader.IntAtLeast(json, "x", place, 0, 0);
    tile.subY = reader.IntAtLeast(json, "y", place, 0, 0);
    tile.subWidth = reader.IntAtLeast(json, "width", place, 0, 0);
    tile.subHeight = reader.IntAtLeast(json, "height", place, 0, 0);
}

// Tiled before 1.0 wrote neither the image's size nor "columns" and "tilecount"; the editor
// works them out from the image, and so do we.
// False when it reported that it cannot.
bool CompleteOldTileset(TiledJsonReader& reader, const Json& json, std::string_view place,
                        TiledTileset& out) {
    // Asks whether the key is there, not whether its value is 0: a written 0 is left alone here
    // and reported by Read, while a missing key is filled in.
    const bool noColumns = TiledJsonReader::Find(json, "columns") == nullptr;
    const bool noCount = TiledJsonReader::Find(json, "tilecount") == nullptr;
    if (!noColumns && !noCount) {
        return true;
    }
    // The image file is opened only when the tileset does not give both of its dimensions.
    if (out.imageWidth <= 0 || out.imageHeight <= 0) {
        std::string problem;
        std::error_code error;
        // With an error code, exists does not throw; a lookup that fails gives false and is
        // reported like a missing file.
        if (!std::filesystem::exists(out.image, error)) {
            problem = "does not exist";
        } else if (TiledImageSize::Read(out.image, out.imageWidth, out.imageHeight, problem)) {
            // The text doubles as the outcome below, so after a successful read it must be empty.
            problem.clear();
        }
        if (!problem.empty()) {
            reader.Error(place, "image " + out.image + " " + problem +
                                    ", and the tileset does not say how many tiles it has");
            return false;
        }
    }
    // 64-bit: a hostile margin or spacing must not overflow.
    const auto fit = [&](int image, int tile) {
        // The last tile has no gap after it, so one spacing is added to the room before dividing.
        // An image of 100 with margin 1, spacing 2 and tiles of 16 has room 100 - 2 + 2 = 100, and
        // 100 / 18 gives 5 tiles. The clamp turns an image smaller than its margins into 0 tiles.
        const std::int64_t room = std::int64_t{image} - 2 * std::int64_t{out.margin} + out.spacing;
        return std::clamp<std::int64_t>(room / (std::int64_t{tile} + out.spacing), 0,
                                        std::numeric_limits<int>::max());
    };
    const std::int64_t rows = fit(out.imageHeight, out.tileHeight);
    // Columns must be settled before the count, which multiplies them by the rows. A value the
    // file gives is kept, so only the missing one is derived.
    if (noColumns) {
        out.columns = static_cast<int>(fit(out.imageWidth, out.tileWidth));
    }
    if (noCount) {
        // `rows` is 64-bit, so the product is too; two factors within int cannot overflow it, and
        // the result is then capped to int.
        out.tileCount = static_cast<int>(
            std::min<std::int64_t>(out.columns * rows, std::numeric_limits<int>::max()));
    }
    return true;
}

}  // namespace

bool TiledTilesetReader::Read(TiledJsonReader& reader, const Json& json,
                              std::string_view unnamedPlace, TiledTileset& out) {
    // The reader is shared and may already hold errors from elsewhere, so only those added from
    // here on count against this tileset.
    const std::size_t before = reader.ErrorCount();
    std::string place(unnamedPlace);
    if (!json.is_object()) {
        reader.Error(place, "is " + TiledJsonReader::Describe(json) + ", expected an object");
        return false;
    }
    out.name = reader.String(json, "name", place);
    if (!out.name.empty()) {
        // Once the name is known it replaces the caller's place in all later messages.
        place = "tileset " + TiledJsonReader::Quote(out.name);
    }
    // A missing "type" counts as a tileset, so a body that does not state its kind is accepted.
    const std::string kind = reader.String(json, "type", place, "tileset");
    if (kind != "tileset") {
        reader.Error(place, "is a " + TiledJsonReader::Quote(kind) + " file, not a tileset");
        return false;
    }
    out.type = reader.String(json, "class", place);
    out.tileWidth = reader.RequireInt(json, "tilewidth", place, 1);
    out.tileHeight = reader.RequireInt(json, "tileheight", place, 1);
    // 0 stands for "not given" here; for an image tileset CompleteOldTileset may fill it in before
    // the tiles are read.
    out.tileCount = reader.IntAtLeast(json, "tilecount", place, 0, 0);
    out.columns = reader.IntAtLeast(json, "columns", place, 0, 0);
    out.margin = reader.IntAtLeast(json, "margin", place, 0, 0);
    out.spacing = reader.IntAtLeast(json, "spacing", place, 0, 0);
    const std::string image = reader.String(json, "image", place);
    // An empty image must stay empty, because that is how IsCollection recognises a collection.
    out.image = image.empty() ? image : reader.ResolveInside(image, place);
    out.imageWidth = reader.IntAtLeast(json, "imagewidth", place, 0, 0);
    out.imageHeight = reader.IntAtLeast(json, "imageheight", place, 0, 0);
    out.hasTransparentColor = reader.Color(json, "transparentcolor", place, out.transparentColor);
    if (const Json* offset = reader.Object(json, "tileoffset", place)) {
        out.tileOffset = {reader.Float(*offset, "x", place), reader.Float(*offset, "y", place)};
    }
    const std::string alignment = reader.String(json, "objectalignment", place, "unspecified");
    const auto found = std::find_if(kAlignments.begin(), kAlignments.end(),
                                    [&](const auto& entry) { return entry.first == alignment; });
    if (found == kAlignments.end()) {
        reader.Error(place, "unknown \"objectalignment\" " + TiledJsonReader::Quote(alignment));
    } else {
        out.objectAlignment = found->second;
    }
    // Scaling tiles to the map's grid would scale their collision shapes too; we draw and
    // collide at the tile's own size.
    if (reader.String(json, "tilerendersize", place, "tile") == "grid") {
        reader.Error(place, "\"tilerendersize\" \"grid\" is not supported; use \"tile\"");
    }
    // A collection has no grid to complete. When completing fails it has already reported why, and
    // `counted` keeps the next check from reporting the same tileset again.
    const bool counted = out.image.empty() || CompleteOldTileset(reader, json, place, out);
    if (counted && !out.image.empty() && (out.columns <= 0 || out.tileCount <= 0)) {
        reader.Error(place, "an image tileset needs \"columns\" and \"tilecount\" above 0");
    }
    TiledPropertyReader::Read(reader, json, place, out.properties);

    if (const Json* tiles = reader.Array(json, "tiles", place)) {
        for (const Json& entry : *tiles) {
            if (!entry.is_object()) {
                reader.Error(place, "a tile is " + TiledJsonReader::Describe(entry) +
                                        ", expected an object");
                continue;
            }
            const std::size_t tileErrors = reader.ErrorCount();
            TiledTile tile;
            tile.id = reader.RequireInt(entry, "id", place, 0);
            // The id names the tile in messages and orders the list, so an entry whose id was
            // reported is dropped whole.
            if (reader.ErrorCount() != tileErrors) {
                continue;
            }
            // Collections are exempt because their ids may have gaps and run past the count. With
            // a count of 0 the tileset was already reported, and checking would only add an error
            // for each tile.
            if (!out.image.empty() && out.tileCount > 0 && tile.id >= out.tileCount) {
                reader.Error(place, "tile " + std::to_string(tile.id) + " is past the last tile (" +
                                        std::to_string(out.tileCount) + " tiles)");
                continue;
            }
            ReadTile(reader, entry, place, tile);
            out.tiles.push_back(std::move(tile));
        }
    }
    // FindTile's binary search depends on this order, and the checks below rely on it too.
    std::stable_sort(out.tiles.begin(), out.tiles.end(),
                     [](const TiledTile& a, const TiledTile& b) { return a.id < b.id; });
    // Sorting put equal ids side by side, so comparing neighbours finds them; an id present three
    // times is reported twice.
    for (std::size_t i = 1; i < out.tiles.size(); ++i) {
        if (out.tiles[i].id == out.tiles[i - 1].id) {
            reader.Error(place, "tile " + std::to_string(out.tiles[i].id) + " appears twice");
        }
    }
    if (out.image.empty()) {
        for (const TiledTile& tile : out.tiles) {
            if (tile.image.empty()) {
                reader.Error(place + " tile " + std::to_string(tile.id),
                             "a tile of an image collection needs an \"image\"");
            }
        }
    }
    for (const TiledTile& tile : out.tiles) {
        for (const TiledFrame& frame : tile.animation) {
            // This must follow the sort, since HasTile searches the sorted list of a collection.
            // In a grid of 4 tiles, frame 3 passes and frame 4 is reported.
            if (!out.HasTile(frame.tileId)) {
                reader.Error(
                    place + " tile " + std::to_string(tile.id) + " animation",
                    "frame tile " + std::to_string(frame.tileId) + " is not in the tileset");
            }
        }
    }
    // On false, `out` still holds whatever was read.
    return reader.ErrorCount() == before;
}

}  // namespace df
