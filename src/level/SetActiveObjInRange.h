#pragma once

#include <string>
#include <vector>

#include "common/IListener.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class GameObject;

// Keeps only the objects near the hero active, so a long level runs only its nearby part.
class SetActiveObjInRange : public Component, public IListener {
  public:
    static constexpr float kCheckInterval = 0.3f;

    float distanceActiveContainer = 20;
    // Empty: every active descendant, found when it first runs.
    std::vector<Ref<GameObject>> listGameObjects;
    // On a level root, the object layers (as the map names them) whose pieces it keeps; the
    // terrain and the layers themselves are never switched off.
    std::vector<std::string> childrenOfLayers;

    void Start() override;
    void IPlay() override;
    void IGameOver() override;
    void IOnRespawn() override;
    void CheckDistance();

    static void Reflect(Reflector<SetActiveObjInRange>& r);

  private:
    void FillList();

    bool filledItself_ = false;
    // Beside each listed object: whether it is off because this switched it off.
    std::vector<bool> asleep_;
};

}  // namespace df
