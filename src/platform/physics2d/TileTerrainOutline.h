#pragma once

#include <vector>

#include "platform/core/Vector2.h"

namespace df {

// One merged outline of tile terrain in world units: a closed loop (the first point is not
// repeated) with the solid side on its left, so outer outlines run counter-clockwise and the
// outlines of holes clockwise.
struct TileTerrainOutline {
    std::vector<Vector2> points;
    bool oneWay = false;  // made of one-way cells only
    bool hole = false;

    // The loop with its first point repeated at the end: the points of a closed EdgeCollider2D.
    std::vector<Vector2> ClosedChain() const {
        std::vector<Vector2> chain = points;
        if (!chain.empty()) {
            chain.push_back(chain.front());
        }
        return chain;
    }
};

}  // namespace df
