/*
 * Keeps a pool of clones per template, keyed by the template's instance ID: one map holds the
 * clones, the other the index of the next one to hand out. Preload fills both maps, NextObject
 * walks them and Unload clears them together. The static functions forward to the current instance
 * and do nothing, or return nullptr, when there is none or the template is null. A template has to
 * be preloaded before its clones can be requested.
 */
#include "pool/SpawnSystemHelper.h"

#include <algorithm>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace df {
namespace {

// The ID is included because pools are keyed by it and two templates may share a name.
std::string Describe(const GameObject& o) {
    return o.name() + " (ID:" + std::to_string(o.GetInstanceID()) + ")";
}

}  // namespace

void SpawnSystemHelper::Reflect(Reflector<SpawnSystemHelper>& r) {
    r.Field("objectsToPreload", &SpawnSystemHelper::objectsToPreload);
    r.Field("objectsToPreloadTimes", &SpawnSystemHelper::objectsToPreloadTimes);
    r.Field("hideObjectsInHierarchy", &SpawnSystemHelper::hideObjectsInHierarchy);
}

void SpawnSystemHelper::Awake() {
    if (instance) {
        Log::Warning("SpawnSystem: There should only be one instance of SpawnSystem per Scene!");
    }
    instance = this;
}

void SpawnSystemHelper::Start() {
    allObjectsLoaded = false;
    if (objectsToPreload.size() != objectsToPreloadTimes.size()) {
        Log::Error(gameObject()->name() + ": SpawnSystemHelper: objectsToPreload has " +
                   std::to_string(objectsToPreload.size()) + " entries but objectsToPreloadTimes " +
                   std::to_string(objectsToPreloadTimes.size()) +
                   "; only the common ones are loaded");
    }
    // The shorter list sets the limit: 5 templates with 3 counts load the first three.
    const size_t n = std::min(objectsToPreload.size(), objectsToPreloadTimes.size());
    for (size_t i = 0; i < n; ++i) {
        // An empty entry costs only itself; the entries after it are still loaded.
        if (!objectsToPreload[i]) {
            Log::Error(gameObject()->name() + ": SpawnSystemHelper: objectsToPreload[" +
                       std::to_string(i) + "] is empty");
            continue;
        }
        Preload(*objectsToPreload[i], objectsToPreloadTimes[i]);
    }
    // Says that the pass is over, not that each entry succeeded: it is set after logged errors
    // too.
    allObjectsLoaded = true;
}

void SpawnSystemHelper::OnDestroy() {
    // An older pool destroyed after a newer one took over must not clear the newer one's
    // registration.
    if (instance.get() == this) {
        instance.Reset();
    }
}

// Without a position the clone appears wherever it was last left, which for an unused one is the
// parking spot.
GameObject* SpawnSystemHelper::GetNextObject(const GameObject* sourceObj, bool activateObject) {
    if (!instance || !sourceObj) {
        return nullptr;
    }
    return instance->NextObject(*sourceObj, activateObject, nullptr);
}

GameObject* SpawnSystemHelper::GetNextObject(const GameObject* sourceObj, bool activateObject,
                                             Vector2 pos) {
    if (!instance || !sourceObj) {
        return nullptr;
    }
    return instance->NextObject(*sourceObj, activateObject, &pos);
}

void SpawnSystemHelper::PreloadObject(const GameObject* sourceObj, int poolSize) {
    if (instance && sourceObj) {
        instance->Preload(*sourceObj, poolSize);
    }
}

void SpawnSystemHelper::UnloadObjects(const GameObject* sourceObj) {
    if (instance && sourceObj) {
        instance->Unload(*sourceObj);
    }
}

bool SpawnSystemHelper::AllObjectsLoaded() {
    return instance && instance->allObjectsLoaded;
}

GameObject* SpawnSystemHelper::NextObject(const GameObject& sourceObj, bool activateObject,
                                          const Vector2* pos) {
    const int id = sourceObj.GetInstanceID();
    // The cursor entry is the mark of a preloaded template. Testing it first also keeps the
    // operator[] below from creating an empty pool for an unknown one.
    auto cursor = poolCursors.find(id);
    if (cursor == poolCursors.end()) {
        Log::Error("[SpawnSystem.GetNextPoolObject()] Object hasn't been preloaded: " +
                   Describe(sourceObj));
        return nullptr;
    }
    std::vector<Ref<GameObject>>& clones = instantiatedObjects[id];
    if (clones.empty()) {
        return nullptr;  // preloaded with a size of 0
    }
    const int c = cursor->second;
    // Three clones come out as 0, 1, 2, 0. The cursor moves on before the clone is checked, so a
    // destroyed clone costs one call and does not block the rotation.
    cursor->second = c + 1 >= static_cast<int>(clones.size()) ? 0 : c + 1;
    GameObject* clone = clones[static_cast<size_t>(c)].get();
    if (!clone) {
        return nullptr;  // destroyed by someone else; the slot stays empty
    }
    // Placed before activation, so that code run on enabling already sees the new position.
    if (pos) {
        clone->transform().SetPosition({pos->x, pos->y, 0});
    }
    if (activateObject) {
        clone->SetActive(true);
    }
    return clone;
}

// Calling this again for the same template adds clones to its pool and leaves the cursor where it
// is, because try_emplace does not overwrite. A size of 0 or less registers the template without
// clones.
void SpawnSystemHelper::Preload(const GameObject& sourceObj, int poolSize) {
    const int id = sourceObj.GetInstanceID();
    std::vector<Ref<GameObject>>& clones = instantiatedObjects[id];
    poolCursors.try_emplace(id, 0);
    // hideObjectsInHierarchy only matters to an editor's listing, which this engine has not.
    for (int i = 0; i < poolSize; ++i) {
        // Clones start at y = 100 with the template's rotation and are switched off at once.
        GameObject* clone = Engine::Current().Instantiate(sourceObj, {0, kParkingHeight, 0},
                                                          sourceObj.transform().rotation());
        clone->SetActive(false);
        clones.emplace_back(clone);
    }
}

void SpawnSystemHelper::Unload(const GameObject& sourceObj) {
    const int id = sourceObj.GetInstanceID();
    auto it = instantiatedObjects.find(id);
    if (it == instantiatedObjects.end()) {
        Log::Warning(
            "[SpawnSystem.removeObjectsFromPool()] There aren't any preloaded object for: " +
            Describe(sourceObj));
        return;
    }
    std::vector<Ref<GameObject>>& clones = it->second;
    while (!clones.empty()) {
        // A slot is empty when its clone was destroyed elsewhere. Clones still in play are
        // destroyed along with the idle ones.
        if (GameObject* clone = clones.back().get()) {
            Engine::Current().Destroy(clone);
        }
        clones.pop_back();
    }
    instantiatedObjects.erase(it);
    // The cursor goes with the clones, so a later request is reported as not preloaded.
    poolCursors.erase(id);
}

DF_REGISTER_COMPONENT(SpawnSystemHelper);

}  // namespace df
