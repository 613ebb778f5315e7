#pragma once

#include <vector>

#include "platform/tiled/TiledPoint.h"

namespace df {

enum class TiledShapeKind { Polygon, Polyline };

// A collision shape as a point list. Polygons are closed (the last point joins the first) and,
// in world space, wound counter-clockwise; polylines are open and keep the drawn order.
struct TiledShape {
    TiledShapeKind kind = TiledShapeKind::Polygon;
    std::vector<TiledPoint> points;
    // Index into the tile's collision objects, for their name, type and properties.
    int source = -1;
};

}  // namespace df
