#pragma once

#include "common/ICanTakeDamage.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"

namespace df {

// A practice target: counts the hits it takes and flashes white for a moment at each.
class DartTarget : public Component, public ICanTakeDamage {
  public:
    int hits = 0;
    float flashTime = 0.1f;

    void TakeDamage(int damage, Vector2 force, GameObject* instigator, Vector3 hitPoint) override;
    void EndFlash();

    static void Reflect(Reflector<DartTarget>& r);
};

}  // namespace df
