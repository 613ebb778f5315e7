#pragma once

#include <unordered_map>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

namespace df {

class GameObject;

// The level's object pool: clones each listed template a fixed number of times at level start
// and hands the clones out in strict rotation. A clone returns by being deactivated; nothing
// checks that it is free, so a pool that is too small recycles its oldest clone.
class SpawnSystemHelper : public Component {
  public:
    // The scene's pool; the newest one wins.
    static inline Ref<SpawnSystemHelper> instance;

    std::vector<Ref<GameObject>> objectsToPreload;
    std::vector<int> objectsToPreloadTimes;
    bool hideObjectsInHierarchy = false;
    bool allObjectsLoaded = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static GameObject* GetNextObject(const GameObject* sourceObj, bool activateObject);
    static GameObject* GetNextObject(const GameObject* sourceObj, bool activateObject, Vector2 pos);
    static void PreloadObject(const GameObject* sourceObj, int poolSize);
    static void UnloadObjects(const GameObject* sourceObj);
    static bool AllObjectsLoaded();

    static void Reflect(Reflector<SpawnSystemHelper>& r);

  private:
    static constexpr float kParkingHeight = 100;

    GameObject* NextObject(const GameObject& sourceObj, bool activateObject, const Vector2* pos);
    void Preload(const GameObject& sourceObj, int poolSize);
    void Unload(const GameObject& sourceObj);

    std::unordered_map<int, std::vector<Ref<GameObject>>> instantiatedObjects;
    std::unordered_map<int, int> poolCursors;
};

}  // namespace df
