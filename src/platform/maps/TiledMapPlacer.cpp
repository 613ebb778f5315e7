/*
 * Builds a tree of template game objects from a Tiled map: one root with a child for each tile or
 * object layer. Tile layers become tilemaps and merged terrain outlines, object layers marked for
 * collision become polygon colliders, and other object layers place templates or decorations.
 * Property overrides are applied only after all layers are built, because they may link to objects
 * placed later. Problems are gathered in one error list while building goes on, and the result
 * counts as good only if that list did not grow. The loader is registered for the map extensions
 * during static initialisation, so maps load through the same route as other templates.
 */
#include "platform/maps/TiledMapPlacer.h"

#include <filesystem>
#include <map>
#include <set>

#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneLoader.h"
#include "platform/maps/TilesetSprites.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/EdgeCollider2D.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/physics2d/TileTerrainBuilder.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TilemapRenderer.h"
#include "platform/tiled/TiledMap.h"
#include "platform/tiled/TiledMapLoader.h"

namespace df {
namespace fs = std::filesystem;
namespace {

constexpr const char* kCollisionProperty = "collision";
constexpr const char* kPhysicsLayerProperty = "physicsLayer";
constexpr const char* kSortingLayerProperty = "sortingLayer";
constexpr const char* kRootProperty = "root";
// Used when a collision layer sets no physicsLayer property.
constexpr const char* kDefaultPhysicsLayer = "Ground";
// One-way shapes go on this layer whatever physicsLayer the map layer names.
constexpr const char* kOneWayLayer = "Platform";
// Serves twice: as the tile or object type that marks a shape one-way, and as the tag put on the
// terrain piece made from it.
constexpr const char* kOneWayTag = "Through";
constexpr const char* kOneWayProperty = "oneWay";

Vector2 ToVec(const TiledPoint& p) {
    return {p.x, p.y};
}

// A tile property value as the JSON a field reads; strings that hold JSON stand for vectors,
// lists and colours.
nlohmann::json PropertyJson(const TiledProperty& p) {
    switch (p.type) {
        case TiledPropertyType::Int:
            return p.intValue;
        case TiledPropertyType::Float:
            return p.floatValue;
        case TiledPropertyType::Bool:
            return p.boolValue;
        case TiledPropertyType::Color:
            // A colour becomes the array [r, g, b, a].
            return nlohmann::json::array(
                {p.colorValue.r, p.colorValue.g, p.colorValue.b, p.colorValue.a});
        case TiledPropertyType::Object: {
            // Tiled uses object id 0 for "no object", so it becomes a null link.
            if (p.intValue == 0) {
                return nullptr;
            }
            // Appended rather than "#" + ...: GCC 12 at -O3 takes that form for an overlapping
            // copy (a false -Wrestrict).
            std::string ref = "#";
            // Object 12 becomes "#12"; the resolver in Build skips the first character and reads
            // the number back.
            ref += std::to_string(p.intValue);
            return ref;
        }
        case TiledPropertyType::String:
        case TiledPropertyType::File: {
            const std::string& s = p.stringValue;
            if (!s.empty() && (s.front() == '[' || s.front() == '{')) {
                // Parsing without exceptions lets text that merely starts with a bracket stay
                // text: "[1, 2]" becomes an array, while "[draft" is returned as the string
                // itself.
                nlohmann::json j = nlohmann::json::parse(s, nullptr, false);
                if (!j.is_discarded()) {
                    return j;
                }
            }
            return s;
        }
        case TiledPropertyType::Class:
            return nullptr;
    }
    return nullptr;
}

// "Class.field" properties as an overrides object.
nlohmann::json Overrides(const TiledProperties& props) {
    nlohmann::json o = nlohmann::json::object();
    for (const TiledProperty& p : props.items) {
        // Only names with a dot are overrides. Plain ones such as "collision" or "sortingLayer"
        // are settings read elsewhere in the placer and must not reach ApplyOverrides.
        if (p.name.find('.') != std::string::npos) {
            o[p.name] = PropertyJson(p);
        }
    }
    return o;
}

// A cell whose tile has no entry gives a null tile, which counts as solid.
bool IsOneWay(const TiledTile* tile) {
    return tile && (tile->type == kOneWayTag || tile->properties.GetBool(kOneWayProperty));
}

// Faces drawn as objects are one-way by the same marks as tiles, and land on the same layer.
bool IsOneWay(const TiledObject& object) {
    return object.type == kOneWayTag || object.properties.GetBool(kOneWayProperty);
}

// Hazards and liquids are areas for their own objects, not ground.
bool IsArea(const TiledTile* tile) {
    return tile &&
           (tile->properties.GetBool("hazard") || !tile->properties.GetString("liquid").empty());
}

// The parent takes ownership; the returned pointer is only borrowed, for filling the child in. It
// is read before the move, which empties `child`.
GameObject* AddChild(GameObject& parent, const std::string& name) {
    auto child = GameObject::CreateTemplate(name);
    GameObject* raw = child.get();
    parent.AdoptTemplateChild(std::move(child));
    return raw;
}

// An unknown name is recorded and layer 0 stands in, so the build can go on and report further
// problems. The recorded error still makes Build return false.
int LayerByName(const std::string& name, const TiledMap& map, const TiledLayer& layer,
                std::vector<std::string>& errors) {
    const int l = LayerMask::NameToLayer(name);
    if (l < 0) {
        errors.push_back(map.Message(layer.Place(), "unknown physics layer \"" + name + "\""));
        return 0;
    }
    return l;
}

// Makes one child with a polygon collider for a single shape. An empty tag leaves the child's tag
// untouched.
void AddTerrainShape(GameObject& parent, const std::vector<Vector2>& points, int layer,
                     const std::string& tag, int index) {
    GameObject* piece = AddChild(parent, "Terrain " + std::to_string(index));
    piece->SetLayer(layer);
    if (!tag.empty()) {
        piece->SetTag(tag);
    }
    piece->AddComponent<PolygonCollider2D>()->SetPoints(points);
}

// Drawing and collision are independent here: an invisible layer still gets its colliders, and a
// visible one without the collision property is only drawn.
void BuildTileLayer(const TiledMap& map, const TiledLayer& layer, int order, GameObject& root,
                    TilesetSprites& sprites, std::vector<std::string>& errors) {
    GameObject* obj = AddChild(root, layer.name);
    // The offset sits on the layer object, so cells and terrain below it are given relative to the
    // layer.
    obj->transform().SetLocalPosition({layer.worldOffset.x, layer.worldOffset.y, 0});
    if (layer.visible) {
        auto* tiles = obj->AddComponent<TilemapRenderer>();
        tiles->sortingLayerName = layer.properties.GetString(kSortingLayerProperty, "Default");
        tiles->sortingOrder = order;
        tiles->color =
            Color(layer.tint.r, layer.tint.g, layer.tint.b, layer.tint.a * layer.opacity);
        // Cell size in world units: a 32-pixel tile at 16 pixels per unit gives 2. The casts keep
        // fractions, so 8 pixels at 16 gives 0.5.
        tiles->cellSize = {static_cast<float>(map.tileWidth) / map.pixelsPerUnit,
                           static_cast<float>(map.tileHeight) / map.pixelsPerUnit};
        tiles->columns = layer.width;
        // Maps a tile's gid to its palette number. Numbers start at 1 because 0 marks an empty
        // cell: gids 7, 7, empty, 3 give cells 1, 1, 0, 2 and a palette of two sprites.
        std::map<std::uint32_t, int> paletteIndex;
        bool warnedFlip = false;
        tiles->cells.reserve(layer.cells.size());
        for (const TiledCell& cell : layer.cells) {
            if (cell.tile.Empty()) {
                // Empty cells must still be pushed, since a cell's place in the grid follows from
                // its index and the column count.
                tiles->cells.push_back(0);
                continue;
            }
            // Warns once for the layer, not for each flipped cell.
            if ((cell.tile.flipHorizontal || cell.tile.flipVertical || cell.tile.flipDiagonal) &&
                !warnedFlip) {
                Log::Warning(map.Message(layer.Place(), "flipped tiles are drawn unflipped"));
                warnedFlip = true;
            }
            // The number is worked out before the sprite is pushed, so it matches the slot the
            // sprite is about to take. For a gid already present, emplace changes nothing and the
            // earlier number is used.
            auto [it, added] =
                paletteIndex.emplace(cell.tile.gid, static_cast<int>(tiles->palette.size()) + 1);
            if (added) {
                tiles->palette.push_back(sprites.Get(cell.tile, errors));
            }
            tiles->cells.push_back(it->second);
        }
    }
    if (!layer.properties.GetBool(kCollisionProperty)) {
        return;
    }
    const int ground =
        LayerByName(layer.properties.GetString(kPhysicsLayerProperty, kDefaultPhysicsLayer), map,
                    layer, errors);
    // Looked up even if the layer has no one-way tiles, so a project without this physics layer
    // gets an error for every collision layer.
    const int oneWay = LayerByName(kOneWayLayer, map, layer, errors);
    // Merged outlines, so nothing sliding over a row of tiles catches on the seams between them.
    const Vector2 cellSize{static_cast<float>(map.tileWidth) / map.pixelsPerUnit,
                           static_cast<float>(map.tileHeight) / map.pixelsPerUnit};
    // The origin is zero because the layer object already carries the offset.
    TileTerrainBuilder builder(Vector2::zero(), cellSize);
    for (size_t i = 0; i < layer.cells.size(); ++i) {
        const TiledCell& cell = layer.cells[i];
        if (cell.tile.Empty() || cell.shapeCount == 0) {
            continue;
        }
        const TiledTile* tile = map.TileOf(cell.tile);
        if (IsArea(tile)) {
            continue;
        }
        // Cells run row by row from the top, while world y points up, so the row is flipped. With
        // width 10 and height 6, cell 23 is column 3 in row 2 from the top, which is row 3 from
        // the bottom.
        const int column = static_cast<int>(i) % layer.width;
        const int rowFromBottom = layer.height - 1 - static_cast<int>(i) / layer.width;
        const Vector2 cellOrigin{static_cast<float>(column) * cellSize.x,
                                 static_cast<float>(rowFromBottom) * cellSize.y};
        for (const TiledShape& shape : layer.ShapesOf(cell)) {
            // Only closed shapes with an area can form terrain; others are passed over without an
            // error.
            if (shape.kind != TiledShapeKind::Polygon || shape.points.size() < 3) {
                continue;
            }
            // Shape points include the layer offset, so that and the cell's origin are taken off
            // before dividing by the cell size. With cells 2 wide and no offset, x = 7 in column 3
            // is 7 - 6 = 1, or 0.5 of the cell.
            std::vector<Vector2> pts;
            for (const TiledPoint& p : shape.points) {
                // In cell units; the layer object sits at the layer offset.
                const Vector2 local =
                    ToVec(p) - Vector2(layer.worldOffset.x, layer.worldOffset.y) - cellOrigin;
                pts.push_back({local.x / cellSize.x, local.y / cellSize.y});
            }
            std::string problem;
            // A rejected polygon is reported with its column and its row counted from the bottom;
            // the remaining shapes are still added.
            if (!builder.AddCellPolygon(column, rowFromBottom, pts, IsOneWay(tile), &problem)) {
                errors.push_back(map.Message(layer.Place(), "cell " + std::to_string(column) + "," +
                                                                std::to_string(rowFromBottom) +
                                                                ": " + problem));
            }
        }
    }
    int index = 0;
    for (const TileTerrainOutline& outline : builder.Build()) {
        GameObject* piece = AddChild(*obj, "Terrain " + std::to_string(index++));
        piece->SetLayer(outline.oneWay ? oneWay : ground);
        if (outline.oneWay) {
            piece->SetTag(kOneWayTag);
        }
        // Solid ground inside, air in the holes: a ray that starts in the ground meets it.
        auto* chain = piece->AddComponent<EdgeCollider2D>();
        chain->SetPoints(outline.ClosedChain());
        chain->SetSolid(true);
    }
}

// Unlike tile terrain, these shapes are not merged: each object becomes its own child collider.
// The layer object is given no offset, because the points are already in world space. Nothing is
// drawn.
void BuildCollisionLayer(const TiledMap& map, const TiledLayer& layer, GameObject& root,
                         std::vector<std::string>& errors) {
    GameObject* obj = AddChild(root, layer.name);
    const int ground =
        LayerByName(layer.properties.GetString(kPhysicsLayerProperty, kDefaultPhysicsLayer), map,
                    layer, errors);
    const int oneWay = LayerByName(kOneWayLayer, map, layer, errors);
    int index = 0;
    for (const TiledObject& o : layer.objects) {
        // A polyline is refused however many points it has, since it encloses no area.
        if (o.worldPoints.size() < 3 || o.shape == TiledObjectShape::Polyline) {
            errors.push_back(
                map.Message(o.Place(), "collision objects must be rectangles or polygons"));
            continue;
        }
        std::vector<Vector2> pts;
        for (const TiledPoint& p : o.worldPoints) {
            pts.push_back(ToVec(p));
        }
        const bool through = IsOneWay(o);
        AddTerrainShape(*obj, pts, through ? oneWay : ground, through ? kOneWayTag : "", index++);
    }
}

// Pairs a placed copy with the map object it came from, for the later id and override passes. Both
// pointers are borrowed: the tree owns the object and the map owns the source, so the pair is good
// only while Build runs.
struct PlacedObject {
    GameObject* object;
    const TiledObject* source;
};

// A tile object that places no template is scenery: its tile drawn over the object's box, as
// the editor shows it.
void PlaceDecoration(const TiledLayer& layer, int order, const TiledObject& o, GameObject& group,
                     TilesetSprites& sprites, std::vector<std::string>& errors) {
    // Fetched before the visibility test, so a sprite error is reported for hidden decorations
    // too.
    SpriteRef sprite = sprites.Get(o.tile, errors);
    if (!sprite || !layer.visible || !o.visible) {
        return;
    }
    GameObject* piece =
        AddChild(group, o.name.empty() ? "Decoration " + std::to_string(o.id) : o.name);
    piece->transform().SetLocalPosition({o.center.x, o.center.y, 0});
    if (o.worldRotation != 0) {
        piece->transform().SetLocalEulerAngles({0, 0, o.worldRotation});
    }
    const Vector2 shown = sprite.sprite->worldSize();
    // Stretches the sprite to the box drawn in the editor: a sprite 2 by 1 units in a 4 by 4 box
    // gets scale 2, 4. The test avoids dividing by zero.
    if (shown.x > 0 && shown.y > 0) {
        piece->transform().SetLocalScale({o.size.x / shown.x, o.size.y / shown.y, 1});
    }
    auto* renderer = piece->AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprite);
    // Horizontal and vertical flips are honoured here, unlike in tile layers, which only warn
    // about them.
    renderer->flipX = o.tile.flipHorizontal;
    renderer->flipY = o.tile.flipVertical;
    renderer->sortingLayerName = layer.properties.GetString(kSortingLayerProperty, "Default");
    renderer->sortingOrder = order;
    renderer->color = Color(layer.tint.r, layer.tint.g, layer.tint.b, layer.tint.a * layer.opacity);
}

// Objects with no type or a foreign one become decorations if they are tiles and are otherwise
// ignored. The rest must name a template; one that fails is reported and skipped, and the others
// are still placed. Successes are added to `placed` for Build to finish.
void PlaceObjects(const TiledMap& map, const TiledLayer& layer, int order, GameObject& root,
                  TilesetSprites& sprites, std::vector<PlacedObject>& placed,
                  std::vector<std::string>& errors) {
    GameObject* group = AddChild(root, layer.name);
    std::set<std::string> foreign;
    for (const TiledObject& o : layer.objects) {
        const bool ours = !o.type.empty() && !TiledMapPlacer::IsForeignType(o.type);
        if (!ours) {
            // insert() succeeds only the first time, so each foreign type is warned about once in
            // a layer.
            if (!o.type.empty() && foreign.insert(o.type).second) {
                Log::Warning(map.Message(layer.Place(), "type \"" + o.type +
                                                            "\" is not one of our templates; its "
                                                            "objects are left as notes"));
            }
            if (o.shape == TiledObjectShape::Tile) {
                PlaceDecoration(layer, order, o, *group, sprites, errors);
            }
            continue;  // other shapes are notes and guides in the editor
        }
        if (!Resources::IsContentPath(o.type)) {
            errors.push_back(map.Message(o.Place(), "type " + Resources::OutsideMessage(o.type)));
            continue;
        }
        std::vector<std::string> templateErrors;
        const GameObject* t = Resources::LoadTemplate(o.type, templateErrors);
        if (!t) {
            errors.push_back(map.Message(
                o.Place(), "type \"" + o.type + "\" names no template" +
                               (templateErrors.empty() ? "" : ": " + templateErrors.front())));
            continue;
        }
        // The loaded template is only borrowed, so changes for this object are made to a copy.
        std::unique_ptr<GameObject> copy = SceneLoader::CopyTemplate(*t);
        GameObject* raw = copy.get();
        group->AdoptTemplateChild(std::move(copy));
        if (!o.name.empty()) {
            raw->SetName(o.name);
        }
        raw->SetOrigin(raw->templateName(), o.id);
        // Areas and tile objects are placed by their centre, anything else by its anchor point. A
        // rectangle with no width or height counts as a point and leaves the template's box size
        // alone.
        const bool area = o.shape == TiledObjectShape::Rectangle && o.size.x > 0 && o.size.y > 0;
        const TiledPoint at = area || o.shape == TiledObjectShape::Tile ? o.center : o.anchor;
        // Tiled has no depth for objects, so the template's own z is kept.
        raw->transform().SetLocalPosition({at.x, at.y, raw->transform().localPosition().z});
        if (o.worldRotation != 0) {
            raw->transform().SetLocalEulerAngles({0, 0, o.worldRotation});
        }
        // A rectangle sizes the box of the template it places (dead zones, trigger areas).
        if (area) {
            if (auto* box = raw->GetComponent<BoxCollider2D>()) {
                box->SetSize({o.size.x, o.size.y});
            }
        }
        // The address of `o` stays valid because it refers to an element of the map's layer, not
        // to a copy.
        placed.push_back({raw, &o});
    }
}

}  // namespace

// A type with a slash is never foreign, so a misspelt "enemies/slgu" fails to load and is reported
// instead of being taken for a note. A type without one is foreign only if no template key is
// found for it.
bool TiledMapPlacer::IsForeignType(const std::string& type) {
    // Our templates are content paths; a misspelt one still has its folders and is an error.
    return type.find('/') == std::string::npos && Resources::TemplateKey(type).empty();
}

// Works in three passes: build the layers, give placed objects their ids, then apply overrides.
// `out` is filled even when errors were found, so callers must look at the return value.
bool TiledMapPlacer::Build(const TiledMap& map, const std::string& key, LoadedFile& out,
                           std::vector<std::string>& errors) {
    // The list may already hold messages from the caller, so success is judged by growth, not by
    // emptiness.
    const size_t before = errors.size();
    std::unique_ptr<GameObject> root;
    if (const TiledProperty* r = map.properties.Find(kRootProperty)) {
        std::vector<std::string> rootErrors;
        const GameObject* t = Resources::IsContentPath(r->stringValue)
                                  ? Resources::LoadTemplate(r->stringValue, rootErrors)
                                  : nullptr;
        if (!Resources::IsContentPath(r->stringValue)) {
            errors.push_back(
                map.Message("map property \"root\"", Resources::OutsideMessage(r->stringValue)));
        } else if (!t) {
            errors.push_back(map.Message("map property \"root\"",
                                         "\"" + r->stringValue + "\" names no template"));
        } else {
            root = SceneLoader::CopyTemplate(*t);
        }
    }
    // Also reached when the root property was wrong: a plain root lets the layers be built and
    // their errors reported in the same run.
    if (!root) {
        root = GameObject::CreateTemplate("Level Map");
    }
    root->SetName(fs::path(map.path).stem().string());
    // Number 0 is free for the root because Tiled numbers its objects from 1.
    root->SetInstanceID(SceneLoader::StableId(key, 0));

    TilesetSprites sprites(map);
    std::vector<PlacedObject> placed;
    // Layers later in the map draw on top. Only tile layers and placing object layers take a
    // number: tile, collision, objects gives 0, none, 1.
    int order = 0;
    for (const TiledLayer& layer : map.layers) {
        switch (layer.kind) {
            case TiledLayerKind::Tile:
                BuildTileLayer(map, layer, order++, *root, sprites, errors);
                break;
            case TiledLayerKind::Object:
                if (layer.properties.GetBool(kCollisionProperty)) {
                    BuildCollisionLayer(map, layer, *root, errors);
                } else {
                    PlaceObjects(map, layer, order++, *root, sprites, placed, errors);
                }
                break;
            // Nothing is built for these kinds, and they use up no sorting order.
            case TiledLayerKind::Image:
            case TiledLayerKind::Group:
                break;
        }
    }

    // Links between objects name Tiled object ids.
    std::map<int, GameObject*> byTiledId;
    // Only objects that placed a template are entered, so decorations and collision shapes cannot
    // be linked to.
    for (const PlacedObject& p : placed) {
        byTiledId[p.source->id] = p.object;
        p.object->SetInstanceID(SceneLoader::StableId(key, p.source->id));
    }
    // Turns "#12" into the object placed for id 12. Text without a number reads as 0, which
    // matches no placed object and so gives the error.
    auto resolve = [&](const std::string& ref, std::string& error) -> Object* {
        const int id = std::atoi(ref.c_str() + 1);
        auto it = byTiledId.find(id);
        if (it == byTiledId.end()) {
            error = "links to object " + std::to_string(id) + ", which places no template";
            return nullptr;
        }
        return it->second;
    };
    // Must follow the loop above: with all ids known, an object can link to one that comes later
    // in the map.
    for (const PlacedObject& p : placed) {
        const nlohmann::json overrides = Overrides(p.source->properties);
        if (!overrides.empty()) {
            SceneLoader::ApplyOverrides(*p.object, overrides, map.path, p.source->Place(), errors,
                                        resolve);
        }
    }
    // Dotted properties on the map itself override fields of the root and may link to placed
    // objects too.
    const nlohmann::json rootOverrides = Overrides(map.properties);
    if (!rootOverrides.empty()) {
        SceneLoader::ApplyOverrides(*root, rootOverrides, map.path, "map properties", errors,
                                    resolve);
    }
    out.path = map.path;
    // The raw pointer has to be taken before the next line moves the root away.
    out.ids[0] = root.get();
    out.roots.push_back(std::move(root));
    return errors.size() == before;
}

// A map that does not parse stops here with the loader's errors, and `out` is left untouched.
bool TiledMapPlacer::Load(const std::string& file, const std::string& key, LoadedFile& out,
                          std::vector<std::string>& errors) {
    TiledMapLoader::Result r = TiledMapLoader::Load(file);
    if (!r.Ok()) {
        errors.insert(errors.end(), r.errors.begin(), r.errors.end());
        return false;
    }
    return Build(*r.map, key, out, errors);
}

namespace {
// The constant exists for its initialiser, which registers Load for each map extension; its value
// is not read.
const bool kRegistered [[maybe_unused]] = [] {
    for (const char* extension : TiledMapPlacer::kExtensions) {
        Resources::AddTemplateLoader(extension, &TiledMapPlacer::Load);
    }
    return true;
}();
}  // namespace

}  // namespace df
