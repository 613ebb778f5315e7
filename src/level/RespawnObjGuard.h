#pragma once

#include "common/IListener.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class GameObject;

// Puts its object back as it was placed when the hero respawns: it keeps an inactive copy
// taken when it first ran, and on the respawn swaps itself for that copy.
class RespawnObjGuard : public Component, public IListener {
  public:
    Ref<GameObject> _cloneOwner;

    void Start() override;
    void IOnRespawn() override;

    static void Reflect(Reflector<RespawnObjGuard>& r);
};

}  // namespace df
