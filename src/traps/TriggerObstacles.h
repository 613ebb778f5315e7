#pragma once

#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Ref.h"
#include "player/TriggerEvent.h"

namespace df {

class GameObject;

// Hidden obstacles that wake up (once) when the hero touches this trigger.
class TriggerObstacles : public TriggerEvent {
  public:
    std::vector<Ref<GameObject>> targets;
    bool disableTargetOnStart = true;
    std::vector<Ref<Component>> listMono;
    bool isWorked = false;

    void Awake() override;
    void OnContactPlayer() override;

    static void Reflect(Reflector<TriggerObstacles>& r);
};

}  // namespace df
