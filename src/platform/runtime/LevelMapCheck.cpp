/*
 * Checks one map by loading it, building it with the placer and then counting its start points. A
 * map that fails to load ends the check at once, since the later steps need the parsed map. After
 * that nothing stops early: placer errors, start point errors and, for files that count as levels,
 * design errors all collect in the caller's list, so one run reports them together.
 */
#include "platform/runtime/LevelMapCheck.h"

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneLoader.h"
#include "platform/maps/TiledMapPlacer.h"
#include "platform/runtime/LevelDesignCheck.h"
#include "platform/tiled/TiledMap.h"
#include "platform/tiled/TiledMapLoader.h"

namespace df {
namespace {

constexpr const char* kCollisionProperty = "collision";

// The objects whose template is a start point, by how messages name them. A level of ours
// places only our templates: the types the placer lets pass as another game's are errors here.
std::vector<std::string> StartPoints(const TiledMap& map, std::vector<std::string>& errors) {
    std::vector<std::string> found;
    for (const TiledLayer& layer : map.layers) {
        // Types on a layer whose collision property is true are neither counted as start points
        // nor reported as foreign.
        if (layer.kind != TiledLayerKind::Object || layer.properties.GetBool(kCollisionProperty)) {
            continue;
        }
        for (const TiledObject& o : layer.objects) {
            if (o.type.empty()) {
                continue;
            }
            if (TiledMapPlacer::IsForeignType(o.type)) {
                errors.push_back(map.Message(o.Place(), "type \"" + o.type +
                                                            "\" names no template (a level's "
                                                            "types are paths like "
                                                            "\"templates/items/Coin\")"));
                continue;
            }
            std::vector<std::string> ignored;  // the placer has reported a missing template
            // The template may be null, in which case the object is passed over here.
            const GameObject* t = Resources::LoadTemplate(o.type, ignored);
            if (t && t->CompareTag(LevelMapCheck::kStartPointTag)) {
                found.push_back(o.Place());
            }
        }
    }
    return found;
}

}  // namespace

void LevelMapCheck::Run(const std::string& file, std::vector<std::string>& errors) {
    TiledMapLoader::Result loaded = TiledMapLoader::Load(file);
    if (!loaded.Ok()) {
        errors.insert(errors.end(), loaded.errors.begin(), loaded.errors.end());
        return;
    }
    const TiledMap& map = *loaded.map;
    LoadedFile placed;
    // The built content is dropped when Run returns; the call is made for the errors it appends.
    TiledMapPlacer::Build(map, Resources::TemplateKey(file), placed, errors);

    const std::vector<std::string> starts = StartPoints(map, errors);
    if (starts.empty()) {
        errors.push_back(map.Message("map", std::string("has no ") + kStartPointTag +
                                                " (an object whose template is tagged \"" +
                                                kStartPointTag + "\")"));
    } else if (starts.size() > 1) {
        std::string list;
        for (const std::string& s : starts) {
            // The separator goes before each place but the first, so places A and B read "A, B".
            list += (list.empty() ? "" : ", ") + s;
        }
        errors.push_back(map.Message("map", "has " + std::to_string(starts.size()) + " " +
                                                kStartPointTag + "s (" + list +
                                                "); a level needs exactly one"));
    }
    if (LevelDesignCheck::IsLevel(file)) {
        LevelDesignCheck::Run(map, errors);
    }
}

}  // namespace df
