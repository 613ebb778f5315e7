#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Ref.h"

namespace df {

class GameObject;

// Clones the one of three effect templates its instance chose and keeps it on this object: as
// a child, or following this object (or another target).
class EffectChooseHelper : public Component {
  public:
    enum class EffectType { Effect1 = 0, Effect2 = 1, Effect3 = 2 };

    bool setFxAsChild = false;
    Ref<GameObject> followTarget;
    float autoDestroy = 0;  // seconds; 0 keeps it
    EffectType effectChoose = EffectType::Effect1;
    Ref<GameObject> Effect1;
    Ref<GameObject> Effect2;
    Ref<GameObject> Effect3;
    bool scaleWithPlayer = false;

    void Start() override;

    static void Reflect(Reflector<EffectChooseHelper>& r);
};

}  // namespace df

DF_ENUM_NAMES(df::EffectChooseHelper::EffectType, Effect1, Effect2, Effect3);
