/*
 * The copy is made under the same parent, renamed to match and switched off, then held in
 * _cloneOwner until IOnRespawn uses it up.
 */
#include "level/RespawnObjGuard.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace df {

void RespawnObjGuard::Reflect(Reflector<RespawnObjGuard>& /*r*/) {}

void RespawnObjGuard::Start() {
    Transform* t = transform();
    _cloneOwner = Engine::Current().Instantiate(*gameObject(), t->position(),
                                                Quaternion::identity(), t->parent());
    _cloneOwner->SetName(gameObject()->name());
    _cloneOwner->SetActive(false);
}

void RespawnObjGuard::IOnRespawn() {
    if (!_cloneOwner) {
        return;
    }
    _cloneOwner->SetActive(true);
    // Cleared so that a second call before the object is destroyed returns early.
    _cloneOwner = nullptr;
    Engine::Current().Destroy(gameObject());
}

DF_REGISTER_COMPONENT(RespawnObjGuard);

}  // namespace df
