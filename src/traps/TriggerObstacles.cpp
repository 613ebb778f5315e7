/*
 * Puts a set of target objects to sleep at load and wakes them at the first contact with the
 * player. Awake notes in listMono each component it switches off, and OnContactPlayer works
 * through that same list to switch them on again.
 */
#include "traps/TriggerObstacles.h"

#include "platform/core/GameObject.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/render/Drawable.h"

namespace df {
namespace {
// Only the targets' own behaviours sleep; their bodies, colliders and looks stay as placed.
bool IsBehaviour(Component* c) {
    return !dynamic_cast<Collider2D*>(c) && !dynamic_cast<Rigidbody2D*>(c) &&
           !dynamic_cast<Drawable*>(c);
}
}  // namespace

void TriggerObstacles::Reflect(Reflector<TriggerObstacles>& r) {
    r.Base<TriggerEvent>();
    r.Field("targets", &TriggerObstacles::targets);
    r.Field("disableTargetOnStart", &TriggerObstacles::disableTargetOnStart);
}

void TriggerObstacles::Awake() {
    listMono.clear();
    for (const Ref<GameObject>& target : targets) {
        if (!target) {
            continue;
        }
        for (const auto& c : target->components()) {
            if (IsBehaviour(c.get())) {
                c->SetEnabled(false);
                listMono.emplace_back(c.get());
            }
        }
        // With disableTargetOnStart false this switches the target on instead, so it stands in
        // place while its behaviours sleep.
        target->SetActive(!disableTargetOnStart);
    }
    isWorked = false;
}

void TriggerObstacles::OnContactPlayer() {
    if (isWorked) {
        return;
    }
    // Set before the waking starts and cleared only in Awake, so later contacts return early.
    isWorked = true;
    for (const Ref<GameObject>& target : targets) {
        if (target) {
            target->SetActive(true);
        }
    }
    for (const Ref<Component>& c : listMono) {
        if (c) {
            c->SetEnabled(true);
        }
    }
}

DF_REGISTER_COMPONENT(TriggerObstacles);

}  // namespace df
