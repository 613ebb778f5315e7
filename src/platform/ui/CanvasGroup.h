#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"

namespace df {
class GameObject;
}

namespace df::ui {

// Settings for a whole subtree: its alpha multiplies everything drawn below (nested groups
// multiply), and it can make every button below inert or let pointers pass through.
class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Every enabled group on the object and above it allows interaction.
    static bool AllowsInteraction(const GameObject& object);

    static void Reflect(Reflector<CanvasGroup>& r);
};

}  // namespace df::ui
