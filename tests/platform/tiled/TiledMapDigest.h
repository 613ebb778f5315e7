/*
 * Turns a loaded TiledMap into a single JSON value, so that two maps can be compared with one
 * equality check. Of walks the map from the top: its own fields, then the tilesets with their
 * tiles, then the layers with their cells and objects. The private helpers each convert one kind
 * of value and call one another for nested parts. Nothing is kept between calls. A field added to
 * the map types is compared only once it is written here as well.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/tiled/TiledMap.h"

namespace df {

// Everything a loaded map says that reaches the level, as JSON, for tests that compare two
// loads of one level: a map saved in both formats, or re-saved by the editor. Left out are
// what a save changes without changing the level: the editor's version, the next free ids,
// the names of the tileset and template files (the same level names other files in each
// format; what they hold is compared instead) and the order of custom properties, which the
// editor sorts.
class TiledMapDigest {
  public:
    using Json = nlohmann::json;

    static Json Of(const TiledMap& map) {
        Json out;
        out["orientation"] = map.orientation;
        out["renderOrder"] = map.renderOrder;
        out["type"] = map.type;
        out["size"] = {map.width, map.height, map.tileWidth, map.tileHeight};
        out["pixelsPerUnit"] = Round(map.pixelsPerUnit);
        out["infinite"] = map.infinite;
        out["origin"] = Point(map.origin);
        // Null stands for no colour, which keeps a map without a background apart from one whose
        // background is black or fully transparent.
        out["background"] = map.hasBackgroundColor ? Color(map.backgroundColor) : Json();
        out["parallaxOrigin"] = Point(map.parallaxOrigin);
        out["properties"] = Properties(map.properties);
        // The first push_back turns the missing entry into an array. With no tilesets the key
        // stays absent, which still compares equal between two such maps.
        for (const TiledTileset& tileset : map.tilesets) {
            out["tilesets"].push_back(Tileset(tileset));
        }
        for (const TiledLayer& layer : map.layers) {
            out["layers"].push_back(Layer(layer));
        }
        return out;
    }

  private:
    // Both formats write decimal text; a thousandth of a pixel is far below anything drawn.
    static double Round(double value) { return std::round(value * 1000.0) / 1000.0; }
    // The braced list becomes a JSON array, [x, y]. Rounding to three decimals makes 1.50004 and
    // 1.5 both 1.5, so small differences in the written text do not count.
    static Json Point(const TiledPoint& p) { return {Round(p.x), Round(p.y)}; }
    static Json Color(const TiledColor& c) {
        return {Round(c.r), Round(c.g), Round(c.b), Round(c.a)};
    }
    static Json Points(const std::vector<TiledPoint>& points) {
        // Starts as an array so that an empty list gives [] and not null.
        Json out = Json::array();
        for (const TiledPoint& p : points) {
            out.push_back(Point(p));
        }
        return out;
    }

    // Converts one property without its name, which the caller uses as the key. Class properties
    // recurse through their members, to whatever depth they are nested.
    static Json Property(const TiledProperty& p) {
        Json out;
        out["type"] = TiledProperty::TypeName(p.type);
        out["propertyType"] = p.propertyType;
        // There is no default branch: a property type without a case here would get no "value",
        // and two maps that differ only in that value would compare equal.
        switch (p.type) {
            case TiledPropertyType::String:
                out["value"] = p.stringValue;
                break;
            case TiledPropertyType::File:
                out["value"] = p.path;
                break;
            case TiledPropertyType::Int:
            // An object reference is compared by the id it holds, so both maps must number their
            // objects alike.
            case TiledPropertyType::Object:
                out["value"] = p.intValue;
                break;
            case TiledPropertyType::Float:
                out["value"] = Round(p.floatValue);
                break;
            case TiledPropertyType::Bool:
                out["value"] = p.boolValue;
                break;
            case TiledPropertyType::Color:
                out["value"] = Color(p.colorValue);
                break;
            case TiledPropertyType::Class: {
                // Keyed by member name, so the order of members does not matter. A class without
                // members gives {}.
                Json members = Json::object();
                for (const TiledProperty& member : p.members) {
                    members[member.name] = Property(member);
                }
                out["value"] = members;
                break;
            }
        }
        return out;
    }

    static Json Properties(const TiledProperties& properties) {
        Json out = Json::object();  // keyed, so sorted by name
        for (const TiledProperty& p : properties.items) {
            // If a name occurs twice, the later property replaces the earlier one.
            out[p.name] = Property(p);
        }
        return out;
    }

    // Holds the GID as well as the tileset and the id within it, so two maps that number their
    // tilesets differently do not compare equal even if they show the same tiles.
    static Json Tile(const TiledTileRef& ref) {
        return {ref.gid,          ref.flipHorizontal, ref.flipVertical, ref.flipDiagonal,
                ref.rotateHex120, ref.tileset,        ref.tileId};
    }

    static Json Shape(const TiledShape& shape) {
        return {shape.kind == TiledShapeKind::Polygon ? "polygon" : "polyline",
                Points(shape.points), shape.source};
    }

    static Json Object(const TiledObject& o) {
        Json out;
        out["id"] = o.id;
        out["name"] = o.name;
        out["type"] = o.type;
        // Enums are written as numbers, so a failed comparison shows a number here. Reordering the
        // enum does no harm as long as both digests come from the same build.
        out["shape"] = static_cast<int>(o.shape);
        out["visible"] = o.visible;
        out["box"] = {Round(o.x), Round(o.y), Round(o.width), Round(o.height), Round(o.rotation)};
        out["points"] = Points(o.points);
        out["tile"] = Tile(o.tile);
        out["text"] = {o.text.text,         o.text.fontFamily, o.text.pixelSize, o.text.wrap,
                       Color(o.text.color), o.text.bold,       o.text.italic,    o.text.underline,
                       o.text.strikeout,    o.text.kerning,    o.text.hAlign,    o.text.vAlign};
        out["fromTemplate"] = !o.templatePath.empty();
        out["properties"] = Properties(o.properties);
        // The placement in world units is written beside the box and points above, so a conversion
        // that goes wrong for one format shows up even where the stored numbers agree.
        out["world"] = {Point(o.anchor), Point(o.center), Point(o.size), Round(o.worldRotation),
                        Points(o.worldPoints)};
        return out;
    }

    // Leaves out the tileset's source path but keeps its image path. Tiles are listed in their
    // stored order, so the same tiles in another order count as a difference.
    static Json Tileset(const TiledTileset& t) {
        Json out;
        out["name"] = t.name;
        out["type"] = t.type;
        out["firstGid"] = t.firstGid;
        out["grid"] = {t.tileWidth, t.tileHeight, t.tileCount, t.columns, t.margin, t.spacing};
        out["image"] = {t.image, t.imageWidth, t.imageHeight};
        out["transparent"] = t.hasTransparentColor ? Color(t.transparentColor) : Json();
        out["tileOffset"] = Point(t.tileOffset);
        out["objectAlignment"] = static_cast<int>(t.objectAlignment);
        out["properties"] = Properties(t.properties);
        out["tiles"] = Json::array();
        for (const TiledTile& tile : t.tiles) {
            Json entry;
            entry["id"] = tile.id;
            entry["type"] = tile.type;
            entry["probability"] = Round(tile.probability);
            entry["properties"] = Properties(tile.properties);
            // A tile without frames gets no "animation" key. A frame of tile 5 lasting 200 ms is
            // written as [5, 200]. The two collision lists below work the same way.
            for (const TiledFrame& frame : tile.animation) {
                entry["animation"].push_back({frame.tileId, frame.durationMs});
            }
            for (const TiledShape& shape : tile.collisionShapes) {
                entry["collision"].push_back(Shape(shape));
            }
            // The objects behind the collision shapes are compared too, which catches differences
            // in names, types or properties that the shapes do not carry.
            for (const TiledObject& object : tile.collision) {
                entry["collisionObjects"].push_back(Object(object));
            }
            entry["image"] = {tile.image, tile.imageWidth, tile.imageHeight, tile.subX,
                              tile.subY,  tile.subWidth,   tile.subHeight};
            out["tiles"].push_back(entry);
        }
        return out;
    }

    static Json Layer(const TiledLayer& l) {
        Json out;
        out["kind"] = static_cast<int>(l.kind);
        out["id"] = l.id;
        out["name"] = l.name;
        out["type"] = l.type;
        // Layers are a flat list, so this link and the order of the list are what record the
        // nesting of groups.
        out["parent"] = l.parent;
        out["properties"] = Properties(l.properties);
        out["look"] = {Point(l.offset), Point(l.worldOffset), Round(l.opacity),
                       l.visible,       Point(l.parallax),    Color(l.tint)};
        out["size"] = {l.width, l.height};
        out["cells"] = Json::array();
        // Cells are written in stored order, empty ones included, so a tile's index in the list
        // gives its position and a tile that moved shows up as a difference.
        for (const TiledCell& cell : l.cells) {
            Json shapes = Json::array();
            // Shapes are fetched through the layer, as ShapesOf is its method, and are written
            // with the cell they belong to.
            for (const TiledShape& shape : l.ShapesOf(cell)) {
                shapes.push_back(Shape(shape));
            }
            out["cells"].push_back({Tile(cell.tile),
                                    {Round(cell.world.x), Round(cell.world.y),
                                     Round(cell.world.width), Round(cell.world.height)},
                                    shapes});
        }
        out["objects"] = Json::array();
        for (const TiledObject& o : l.objects) {
            out["objects"].push_back(Object(o));
        }
        out["drawOrder"] = l.drawOrder;
        // Null when the layer has no colour, as for the map's background. The transparent colour
        // in the image entry follows the same rule.
        out["color"] = l.hasColor ? Color(l.color) : Json();
        out["image"] = {l.image,       l.imageWidth,
                        l.imageHeight, l.repeatX,
                        l.repeatY,     l.hasTransparentColor ? Color(l.transparentColor) : Json()};
        return out;
    }
};

}  // namespace df
