/*
 * Decides whether an object may take input from the groups on it and its ancestors, and registers
 * the group's fields.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace df::ui {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        for (const CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            // One enabled group with interactable off is enough to refuse; a nested group cannot
            // allow it again.
            if (g->enabled() && !g->interactable) {
                return false;
            }
        }
    }
    return true;
}

void CanvasGroup::Reflect(Reflector<CanvasGroup>& r) {
    r.Field("alpha", &CanvasGroup::alpha);
    r.Field("interactable", &CanvasGroup::interactable);
    r.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

DF_REGISTER_COMPONENT(CanvasGroup);

}  // namespace df::ui
