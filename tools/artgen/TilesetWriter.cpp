/*
 * Checks a painted tileset against its packed sheet and turns it into a Tiled JSON tileset. Check
 * compares grid, names, collision shapes and art, and reports problems through
 * SheetValidator::Fail. ToJson builds the document from the same tiles, and Write saves it.
 * Neither ToJson nor Write validates anything, so Check belongs before them, and all three need
 * the same column count. The index in the tile vector links everything: it is the frame index in
 * the sheet, the grid cell in the image and the id in the JSON.
 */
#include "TilesetWriter.h"

#include "Shape.h"
#include "SheetValidator.h"
#include "SheetWriter.h"

namespace df::artgen {

using nlohmann::ordered_json;

namespace {

// Slack for outlines, grass blades and bevels that the art draws around a shape's edge.
constexpr int kEdgeSlack = 3;
// Allowed share of drawn pixels well outside the shape, and of clear pixels well inside.
constexpr float kMaxStray = 0.02f;

// Rasterises the polygon at tile size so that it can be compared with the image pixel by pixel.
Shape CollisionMask(const Tile& t) {
    Shape s(TilesetWriter::kTile, TilesetWriter::kTile);
    s.Polygon(t.collision);
    return s;
}

// Takes the shape by value and widens it one dilation at a time, leaving the caller's mask intact
// for Shrink.
Shape Grow(Shape s, int times) {
    for (int i = 0; i < times; ++i) {
        s = s.Dilated();
    }
    return s;
}

Shape Shrink(Shape s, int times) {
    for (int i = 0; i < times; ++i) {
        s = s.Eroded();
    }
    return s;
}

ordered_json Property(const std::string& name, const std::string& type, ordered_json value) {
    // A braced list of pairs that start with a string becomes a JSON object in this library. The
    // type text has to agree with the value passed, since nothing here compares them.
    return ordered_json{{"name", name}, {"type", type}, {"value", std::move(value)}};
}

}  // namespace

const char* TilesetWriter::TypeName(TileKind kind) {
    switch (kind) {
        case TileKind::Solid:
            return "Solid";
        case TileKind::Slope:
            return "Slope";
        case TileKind::Through:
            return "Through";
        case TileKind::Hazard:
            return "Hazard";
        case TileKind::Liquid:
            return "Liquid";
        // A kind added to the enum lands here and is exported as Decoration until it gets its own
        // case.
        default:
            return "Decoration";
    }
}

void TilesetWriter::Check(const Sheet& sheet, const std::vector<Tile>& tiles, int columns) {
    // columns must not be zero, as it is the divisor here and below. The equal sizes also make it
    // valid to index sheet.frames with a tile index in the loop.
    if (tiles.size() != sheet.frames.size() || tiles.size() % static_cast<size_t>(columns) != 0) {
        SheetValidator::Fail(sheet, "tileset must fill whole rows of " + std::to_string(columns) +
                                        " tiles, has " + std::to_string(tiles.size()));
    }
    // For 48 tiles in 8 columns the atlas must measure 256x192.
    if (sheet.atlas.Width() != columns * kTile ||
        sheet.atlas.Height() != static_cast<int>(tiles.size()) / columns * kTile) {
        SheetValidator::Fail(sheet, "tileset image is not a whole grid of 32x32 tiles");
    }
    for (size_t i = 0; i < tiles.size(); ++i) {
        const Tile& t = tiles[i];
        const SheetFrame& f = sheet.frames[i];
        const std::string where = "tile " + std::to_string(i) + " '" + t.name + "': ";
        // Row-major placement: with 8 columns, tile 13 is in column 5, row 1, so its frame must
        // start at x 160, y 32.
        const int col = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        if (f.name != t.name || f.rect.x != col * kTile || f.rect.y != row * kTile ||
            f.rect.w != kTile || f.rect.h != kTile) {
            SheetValidator::Fail(sheet, where + "is not at its grid cell");
        }
        const bool needsShape = t.kind != TileKind::Decoration;
        // Fails on either mismatch: a decoration with a polygon, or another kind without one.
        if (needsShape != !t.collision.empty()) {
            SheetValidator::Fail(sheet, where + (needsShape ? "needs a collision shape"
                                                            : "decoration must not collide"));
        }
        for (int id : t.animation) {
            if (id < 0 || id >= static_cast<int>(tiles.size())) {
                SheetValidator::Fail(sheet, where + "animation frame is not a tile");
            }
        }
        // Hazards and liquids skip the art comparison, because their boxes need not follow the
        // drawing. The spikes' box, for example, starts below the tips.
        if (t.kind != TileKind::Solid && t.kind != TileKind::Slope && t.kind != TileKind::Through) {
            continue;
        }
        const Shape shape = CollisionMask(t);
        // The two masks leave a tolerance band around the edge. Pixels inside the band may be
        // drawn or clear, and only those beyond it on either side are counted.
        const Shape outside = Grow(shape, kEdgeSlack);
        const Shape inside = Shrink(shape, kEdgeSlack);
        int stray = 0;
        int drawn = 0;
        int holes = 0;
        int core = 0;
        for (int y = 0; y < kTile; ++y) {
            for (int x = 0; x < kTile; ++x) {
                const bool opaque = t.image.IsOpaque(x, y);
                drawn += opaque ? 1 : 0;
                stray += (opaque && !outside.Has(x, y)) ? 1 : 0;
                core += inside.Has(x, y) ? 1 : 0;
                holes += (inside.Has(x, y) && !opaque) ? 1 : 0;
            }
        }
        // A one-way platform's body may hang below its thin top, and that is all.
        if (t.kind == TileKind::Through) {
            stray = 0;
        }
        // The limits are relative: with 1024 drawn pixels, 20 strays pass and 21 fail. Multiplying
        // instead of dividing avoids a division by zero when nothing is drawn or when a thin shape
        // shrinks to nothing, in which case holes and core are both 0 and that half passes.
        if (static_cast<float>(stray) > kMaxStray * static_cast<float>(drawn) ||
            static_cast<float>(holes) > kMaxStray * static_cast<float>(core)) {
            SheetValidator::Fail(sheet, where + "collision shape does not match the art (" +
                                            std::to_string(stray) + " drawn pixels outside, " +
                                            std::to_string(holes) + " clear pixels inside)");
        }
    }
}

ordered_json TilesetWriter::ToJson(const Sheet& sheet, const std::vector<Tile>& tiles,
                                   int columns) {
    ordered_json tileList = ordered_json::array();
    for (size_t i = 0; i < tiles.size(); ++i) {
        const Tile& t = tiles[i];
        ordered_json tile;
        // Must equal the vector index, because animation frames refer to tiles by it.
        tile["id"] = static_cast<int>(i);
        tile["type"] = TypeName(t.kind);
        ordered_json props = ordered_json::array();
        props.push_back(Property("name", "string", t.name));
        if (t.kind == TileKind::Through) {
            props.push_back(Property("oneWay", "bool", true));
        }
        if (!t.liquid.empty()) {
            props.push_back(Property("liquid", "string", t.liquid));
        }
        // Lava is a Liquid by kind, so its name is what marks it as harmful. Such a tile carries
        // both the liquid and the hazard property.
        if (t.kind == TileKind::Hazard || t.liquid == "lava") {
            props.push_back(Property("hazard", "bool", true));
        }
        tile["properties"] = std::move(props);
        if (!t.collision.empty()) {
            ordered_json object;
            object["id"] = 1;
            object["name"] = "";
            object["type"] = TypeName(t.kind);
            object["visible"] = true;
            object["rotation"] = 0;
            if (t.collisionIsRect) {
                // Points 0 and 2 are opposite corners in RectPolygon's order. The spikes give (2,
                // 16) and (30, 32), hence a 28x16 rectangle at (2, 16).
                const Vec2 a = t.collision[0];
                const Vec2 b = t.collision[2];
                object["x"] = a.x;
                object["y"] = a.y;
                object["width"] = b.x - a.x;
                object["height"] = b.y - a.y;
            } else {
                // Polygon points are relative to the object's position, so an origin of 0, 0 lets
                // the tile-pixel coordinates go out unchanged.
                object["x"] = 0;
                object["y"] = 0;
                object["width"] = 0;
                object["height"] = 0;
                ordered_json points = ordered_json::array();
                for (const Vec2& p : t.collision) {
                    points.push_back(ordered_json{{"x", p.x}, {"y", p.y}});
                }
                object["polygon"] = std::move(points);
            }
            tile["objectgroup"] = ordered_json{{"type", "objectgroup"},
                                               {"name", ""},
                                               {"draworder", "index"},
                                               {"id", 2},
                                               {"opacity", 1},
                                               {"visible", true},
                                               {"x", 0},
                                               {"y", 0},
                                               {"objects", ordered_json::array({object})}};
        }
        // Still tiles get no animation key. All frames of a tile share one duration, in
        // milliseconds.
        if (!t.animation.empty()) {
            ordered_json frames = ordered_json::array();
            for (int id : t.animation) {
                frames.push_back(ordered_json{{"tileid", id}, {"duration", t.animationFrameMs}});
            }
            tile["animation"] = std::move(frames);
        }
        tileList.push_back(std::move(tile));
    }
    // ordered_json keeps insertion order, so the order of these assignments is the order of keys
    // in the file.
    ordered_json out;
    out["type"] = "tileset";
    out["version"] = "1.10";
    out["tiledversion"] = "1.10.2";
    out["name"] = sheet.name;
    out["tilewidth"] = kTile;
    out["tileheight"] = kTile;
    out["spacing"] = 0;
    out["margin"] = 0;
    out["columns"] = columns;
    out["tilecount"] = static_cast<int>(tiles.size());
    // A bare file name, so the image is expected beside the tileset file.
    out["image"] = sheet.name + ".png";
    out["imagewidth"] = sheet.atlas.Width();
    out["imageheight"] = sheet.atlas.Height();
    out["tiles"] = std::move(tileList);
    return out;
}

void TilesetWriter::Write(const Sheet& sheet, const std::vector<Tile>& tiles, int columns,
                          const std::string& dir) {
    // Writes only the JSON. The image it names has to be saved to the same directory separately.
    SheetWriter::WriteJson(dir + "/" + sheet.name + ".tsj", ToJson(sheet, tiles, columns));
}

}  // namespace df::artgen
