#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Ref.h"

namespace df {

class GameObject;

// Shows the one of three prepared effects that its instance chose, hiding the other two.
class EffectChoose : public Component {
  public:
    enum class Type { Effect1 = 0, Effect2 = 1, Effect3 = 2 };

    Type effectType = Type::Effect1;
    Ref<GameObject> FX1;
    Ref<GameObject> FX2;
    Ref<GameObject> FX3;

    void Start() override;

    static void Reflect(Reflector<EffectChoose>& r);
};

}  // namespace df

DF_ENUM_NAMES(df::EffectChoose::Type, Effect1, Effect2, Effect3);
