#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

namespace df {

class HealthBarEnemyNew;
class Transform;

// The floating bar of the small enemies that keep their own health outside `Enemy`.
class CreatureHealth {
  public:
    // A new bar bound to `owner` at `offset`; null when the bar template is missing.
    static HealthBarEnemyNew* CreateBar(Transform* owner, Vector2 offset);
    static void Show(const Ref<HealthBarEnemyNew>& bar, float current, float full);
    // The bar mirrors with its owner; depth 0 keeps it flat.
    static void MirrorWith(const Ref<HealthBarEnemyNew>& bar, const Transform* owner);
};

}  // namespace df
