/*
 * Checks that a map follows the design rules for a level and appends one message per problem. Run
 * first pairs the map's objects with their templates, and the checks for finish, checkpoints,
 * scrolls and pits all work from that list. The camera check reads the map's own properties and
 * compares them with the extent of each tile layer. No check stops the others, so one pass reports
 * everything. IsLevel decides from the path alone whether a file counts as a level.
 */
#include "platform/runtime/LevelDesignCheck.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/maps/TiledMapPlacer.h"
#include "platform/tiled/TiledMap.h"

namespace df {
namespace {

constexpr const char* kCollisionLayer = "collision";
constexpr const char* kOneWayType = "Through";
constexpr const char* kBossFight = "BossFight";
constexpr const char* kLimitLeft = "CameraLimits.limitLeft";
constexpr const char* kLimitRight = "CameraLimits.limitRight";
constexpr const char* kLimitDown = "CameraLimits.limitDown";
constexpr const char* kLimitUp = "CameraLimits.limitUp";
// In world units. It absorbs float rounding, so a tile edge 0.005 past a limit still passes.
constexpr float kSlack = 0.01f;

// World units with y pointing up, so down is the smaller y.
struct Box {
    float left = 0, right = 0, down = 0, up = 0;
};

// Owns nothing. The object pointer leads into the map's layers, so the map must stay alive and
// unchanged while the list is in use.
struct Placed {
    const TiledObject* object = nullptr;
    const GameObject* root = nullptr;
};

// Looks only at the components of this object, not of its children, and compares exact names, so a
// class derived from the wanted one does not match.
bool HasComponent(const GameObject& o, const char* className) {
    for (const auto& c : o.components()) {
        if (c->classInfo().name == className) {
            return true;
        }
    }
    return false;
}

// The typed objects of the map with their templates; notes and broken types are the
// placer's to report.
std::vector<Placed> PlacedObjects(const TiledMap& map) {
    std::vector<Placed> out;
    for (const TiledLayer& layer : map.layers) {
        // Objects on a collision layer are shapes of the ground, not placed templates. CheckPits
        // reads them directly.
        if (layer.kind != TiledLayerKind::Object || layer.properties.GetBool(kCollisionLayer)) {
            continue;
        }
        for (const TiledObject& o : layer.objects) {
            if (o.type.empty() || TiledMapPlacer::IsForeignType(o.type)) {
                continue;
            }
            // Collects load errors only to drop them.
            std::vector<std::string> ignored;
            if (const GameObject* t = Resources::LoadTemplate(o.type, ignored)) {
                out.push_back({&o, t});
            }
        }
    }
    return out;
}

// A point keeps the template's 1 x 1 box.
Box BoxOf(const TiledObject& o) {
    // Each axis is treated on its own. A point at x 5 spans 4.5 to 5.5.
    const float w = o.size.x > 0 ? o.size.x : 1.0f;
    const float h = o.size.y > 0 ? o.size.y : 1.0f;
    return {o.center.x - w / 2, o.center.x + w / 2, o.center.y - h / 2, o.center.y + h / 2};
}

// Ground here means something that holds the hero up from every side: a tile with a shape that is
// not one-way, a hazard or liquid.
bool IsGroundTile(const TiledMap& map, const TiledCell& cell) {
    if (cell.tile.Empty() || cell.shapeCount == 0) {
        return false;
    }
    const TiledTile* tile = map.TileOf(cell.tile);
    if (!tile) {
        return false;
    }
    return tile->type != kOneWayType && !tile->properties.GetBool("oneWay") &&
           !tile->properties.GetBool("hazard") && tile->properties.GetString("liquid").empty();
}

void CheckScrolls(const TiledMap& map, const std::vector<Placed>& placed,
                  std::vector<std::string>& errors) {
    // Sorted by id, so messages come out in the same order on each run. Scrolls with ids 1, 1 and
    // 4 give four messages: 1 is used again, 4 is out of range, and 2 and 3 are missing.
    std::map<int, std::vector<std::string>> byId;
    for (const Placed& p : placed) {
        if (!HasComponent(*p.root, LevelDesignCheck::kScrollClass)) {
            continue;
        }
        // A level's scroll says which of the three it is: the class default would make
        // every unmarked scroll the first one.
        if (!p.object->properties.Find(LevelDesignCheck::kScrollIdProperty)) {
            errors.push_back(map.Message(p.object->Place(),
                                         std::string("scroll sets no ") +
                                             LevelDesignCheck::kScrollIdProperty + " (1, 2 or 3)"));
            continue;
        }
        byId[p.object->properties.GetInt(LevelDesignCheck::kScrollIdProperty)].push_back(
            p.object->Place());
    }
    for (const auto& [id, places] : byId) {
        if (id < 1 || id > LevelDesignCheck::kScrolls) {
            errors.push_back(map.Message(places.front(),
                                         "scroll id " + std::to_string(id) + " is not 1, 2 or 3"));
        } else if (places.size() > 1) {
            // Reports only the second use, so an id found on three scrolls still gives one
            // message.
            errors.push_back(map.Message(places[1], "scroll id " + std::to_string(id) +
                                                        " is used again (first at " +
                                                        places.front() + ")"));
        }
    }
    for (int id = 1; id <= LevelDesignCheck::kScrolls; ++id) {
        if (!byId.contains(id)) {
            errors.push_back(map.Message("map", "has no scroll with id " + std::to_string(id) +
                                                    " (a level has scrolls 1, 2 and 3)"));
        }
    }
}

std::optional<Box> CameraLimits(const TiledMap& map, std::vector<std::string>& errors) {
    Box b;
    bool ok = true;
    // Goes through all four names before giving up, so a map without any of them gets four
    // messages in one run.
    for (auto [name, field] : {std::pair{kLimitLeft, &b.left}, std::pair{kLimitRight, &b.right},
                               std::pair{kLimitDown, &b.down}, std::pair{kLimitUp, &b.up}}) {
        if (!map.properties.Find(name)) {
            errors.push_back(map.Message("map", std::string("has no property ") + name));
            ok = false;
        }
        *field = map.properties.GetFloat(name);
    }
    if (!ok) {
        return std::nullopt;
    }
    return b;
}

std::string Units(float v) {
    // Rounds to two decimals and trims: 12.5 becomes 12.500000 and then 12.5, while 100 becomes
    // 100.000000, then 100. and then 100. The decimal point stops the trimming before it reaches
    // the zeros of the whole number.
    std::string s = std::to_string(std::round(v * 100) / 100);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') {
        s.pop_back();
    }
    return s;
}

// The camera never shows past its limits, so a tile outside them is never seen.
void CheckTilesInsideLimits(const TiledMap& map, const Box& limits,
                            std::vector<std::string>& errors) {
    for (const TiledLayer& layer : map.layers) {
        if (layer.kind != TiledLayerKind::Tile) {
            continue;
        }
        // Starts unset and takes the first tile as it is. Starting from a zero box would pull the
        // world's origin into the extent of a layer that lies far from it. An empty layer leaves
        // it unset and is skipped.
        std::optional<Box> extent;
        for (const TiledCell& cell : layer.cells) {
            if (cell.tile.Empty()) {
                continue;
            }
            const Box c{cell.world.x, cell.world.x + cell.world.width, cell.world.y,
                        cell.world.y + cell.world.height};
            if (!extent) {
                extent = c;
            }
            extent->left = std::min(extent->left, c.left);
            extent->right = std::max(extent->right, c.right);
            extent->down = std::min(extent->down, c.down);
            extent->up = std::max(extent->up, c.up);
        }
        if (!extent) {
            continue;
        }
        if (extent->left < limits.left - kSlack || extent->right > limits.right + kSlack ||
            extent->down < limits.down - kSlack || extent->up > limits.up + kSlack) {
            // One message per layer with its whole extent, rather than one for each tile outside.
            errors.push_back(map.Message(
                layer.Place(), "tiles reach x " + Units(extent->left) + ".." +
                                   Units(extent->right) + ", y " + Units(extent->down) + ".." +
                                   Units(extent->up) + ", beyond the camera limits x " +
                                   Units(limits.left) + ".." + Units(limits.right) + ", y " +
                                   Units(limits.down) + ".." + Units(limits.up)));
        }
    }
}

// A pit is a column whose bottom row has no ground: the hero falls out of the level there,
// and only a dead zone below brings them back.
void CheckPits(const TiledMap& map, const std::vector<Placed>& placed,
               std::vector<std::string>& errors) {
    if (map.width <= 0 || map.height <= 0) {
        return;
    }
    // Column width in world units. It also serves as the row height below, so the tests take tiles
    // to be square.
    const float tile = static_cast<float>(map.tileWidth) / map.pixelsPerUnit;
    const float bottom = 0;  // the grid's bottom-left is the world's origin
    std::vector<bool> ground(static_cast<size_t>(map.width), false);
    // A column counts as covered when its middle lies inside the span. With tiles 1 unit wide, 2.4
    // to 5 contains the middles 2.5, 3.5 and 4.5 and so covers columns 2, 3 and 4.
    auto cover = [&](float left, float right) {
        for (int col = 0; col < map.width; ++col) {
            const float mid = (static_cast<float>(col) + 0.5f) * tile;
            if (mid > left && mid < right) {
                ground[static_cast<size_t>(col)] = true;
            }
        }
    };
    for (const TiledLayer& layer : map.layers) {
        if (!layer.properties.GetBool(kCollisionLayer)) {
            continue;
        }
        if (layer.kind == TiledLayerKind::Tile) {
            for (const TiledCell& cell : layer.cells) {
                // Half a tile separates the rows without comparing floats for equality: the bottom
                // row starts at 0 and the next at one full tile.
                if (cell.world.y < bottom + tile / 2 && IsGroundTile(map, cell)) {
                    cover(cell.world.x, cell.world.x + cell.world.width);
                }
            }
        } else if (layer.kind == TiledLayerKind::Object) {
            for (const TiledObject& o : layer.objects) {
                if (o.type == kOneWayType || o.properties.GetBool("oneWay") ||
                    o.worldPoints.empty()) {
                    continue;
                }
                Box b{o.worldPoints[0].x, o.worldPoints[0].x, o.worldPoints[0].y,
                      o.worldPoints[0].y};
                for (const TiledPoint& p : o.worldPoints) {
                    b.left = std::min(b.left, p.x);
                    b.right = std::max(b.right, p.x);
                    b.down = std::min(b.down, p.y);
                }
                // Only the lowest point decides, and then the shape's full width counts as ground,
                // even where a slope rises away from the bottom row.
                if (b.down < bottom + tile / 2) {
                    cover(b.left, b.right);
                }
            }
        }
    }
    std::vector<Box> zones;
    for (const Placed& p : placed) {
        if (p.root->CompareTag(LevelDesignCheck::kDeadZoneTag)) {
            zones.push_back(BoxOf(*p.object));
        }
    }
    // Has no step of its own: ground moves on by one column, and a pit jumps to its end. With
    // ground everywhere but columns 2, 3 and 4, the pit is reported as 2..4.
    for (int col = 0; col < map.width;) {
        if (ground[static_cast<size_t>(col)]) {
            ++col;
            continue;
        }
        int end = col;
        while (end < map.width && !ground[static_cast<size_t>(end)]) {
            ++end;
        }
        // Every column of the pit needs a zone that reaches down to the map's bottom row.
        for (int c = col; c < end; ++c) {
            const float mid = (static_cast<float>(c) + 0.5f) * tile;
            // Tested column by column, so several zones side by side may share one wide pit. A
            // zone whose lower edge is a full tile or more above the bottom does not count.
            const bool caught = std::any_of(zones.begin(), zones.end(), [&](const Box& z) {
                return z.left < mid && z.right > mid && z.down < bottom + tile;
            });
            if (!caught) {
                errors.push_back(map.Message(
                    "map", "the pit at columns " + std::to_string(col) + ".." +
                               std::to_string(end - 1) + " has no DeadZone under column " +
                               std::to_string(c) + " (one reaching the bottom row)"));
                // One message per pit is enough; it names the first column without a zone.
                break;
            }
        }
        col = end;
    }
}

}  // namespace

bool LevelDesignCheck::IsLevel(const std::string& file) {
    const std::filesystem::path p(file);
    std::string stem = p.filename().string();
    // Cuts at the first dot, so a name with two extensions loses both.
    stem = stem.substr(0, stem.find('.'));
    if (p.parent_path().filename() != kLevelFolder || stem.rfind(kLevelPrefix, 0) != 0) {
        return false;
    }
    const std::string number = stem.substr(std::string(kLevelPrefix).size());
    // What follows the prefix must be digits and nothing else: 12 passes, while 12b or nothing at
    // all does not.
    return !number.empty() && std::all_of(number.begin(), number.end(),
                                          [](char ch) { return ch >= '0' && ch <= '9'; });
}

void LevelDesignCheck::Run(const TiledMap& map, std::vector<std::string>& errors) {
    const std::vector<Placed> placed = PlacedObjects(map);
    // A boss level ends with the boss, and its arena is one fight: no flag, no checkpoints.
    if (map.properties.GetString("LevelMapType.levelType") != kBossFight) {
        const bool finish = std::any_of(placed.begin(), placed.end(), [](const Placed& p) {
            return HasComponent(*p.root, kFinishClass);
        });
        if (!finish) {
            errors.push_back(map.Message("map", std::string("has no finish (an object whose "
                                                            "template has a ") +
                                                    kFinishClass + ")"));
        }
        // Counts by the tag on the template's root object, while the finish is recognised by a
        // component class.
        const auto checkpoints = std::count_if(placed.begin(), placed.end(), [](const Placed& p) {
            return p.root->CompareTag(kCheckpointTag);
        });
        if (checkpoints < kMinCheckpoints) {
            errors.push_back(map.Message("map", "has " + std::to_string(checkpoints) +
                                                    " checkpoint(s); a level needs at least " +
                                                    std::to_string(kMinCheckpoints)));
        }
    }
    CheckScrolls(map, placed, errors);
    // With a limit missing there is no full box to compare against, so the tile check is skipped
    // and only the missing properties are reported.
    if (const std::optional<Box> limits = CameraLimits(map, errors)) {
        CheckTilesInsideLimits(map, *limits, errors);
    }
    CheckPits(map, placed, errors);
}

}  // namespace df
