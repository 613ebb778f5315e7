#pragma once

#include <string>
#include <vector>

#include "platform/tiled/TiledPoint.h"
#include "platform/tiled/TiledProperties.h"
#include "platform/tiled/TiledText.h"
#include "platform/tiled/TiledTileRef.h"

namespace df {

enum class TiledObjectShape { Rectangle, Point, Ellipse, Polygon, Polyline, Tile, Text };

// One object of an object layer (or of a tile's collision group), with a template already
// merged in.
struct TiledObject {
    int id = 0;
    std::string name;
    std::string type;  // "type" or, as Tiled 1.9 wrote it, "class"
    TiledObjectShape shape = TiledObjectShape::Rectangle;
    bool visible = true;

    // As the editor has them: pixels, y down, relative to the layer (layer offset not applied).
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float rotation = 0.0f;           // degrees, clockwise on screen, about (x, y)
    std::vector<TiledPoint> points;  // polygon and polyline points, relative to (x, y)

    TiledTileRef tile;         // Tile objects
    TiledText text;            // Text objects
    std::string templatePath;  // the template it was placed from (resolved), or empty
    TiledProperties properties;

    // World units (y up), layer offset applied. Not set for a tile's collision objects.
    // (x, y) itself: the top-left corner of rectangles, ellipses and text, the tileset's
    // alignment point of tile objects (bottom-left by default), the point of a point, the
    // origin of polygon points.
    TiledPoint anchor;
    // The middle of the object's box, rotation applied; of the bounds of polygon points.
    TiledPoint center;
    TiledPoint size;             // width and height in world units
    float worldRotation = 0.0f;  // degrees counter-clockwise about the anchor
    // Polygon and polyline points; the four corners of rectangles, tiles and text (counter-
    // clockwise); empty for points and ellipses.
    std::vector<TiledPoint> worldPoints;

    // How messages name it: object 12 "Coin".
    std::string Place() const;
};

}  // namespace df
