/*
 * Start compares effectType with each slot in turn, so exactly one test passes for the three
 * declared values and the matching object is the one switched on.
 */
#include "level/EffectChoose.h"

#include "platform/core/GameObject.h"

namespace df {

void EffectChoose::Reflect(Reflector<EffectChoose>& r) {
    r.Field("effectType", &EffectChoose::effectType);
    r.Field("FX1", &EffectChoose::FX1);
    r.Field("FX2", &EffectChoose::FX2);
    r.Field("FX3", &EffectChoose::FX3);
}

void EffectChoose::Start() {
    GameObject::SetActive(FX1, effectType == Type::Effect1);
    GameObject::SetActive(FX2, effectType == Type::Effect2);
    GameObject::SetActive(FX3, effectType == Type::Effect3);
}

DF_REGISTER_COMPONENT(EffectChoose);

}  // namespace df
