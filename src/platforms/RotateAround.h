#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"

namespace df {

// Spins its object about its own depth axis by a fixed angle every frame.
class RotateAround : public Component {
  public:
    enum class Type { Clk = 0, CClk = 1 };

    Type rotateType = Type::Clk;
    float speed = 0.5f;  // degrees per frame, not per second

    void Update() override;

    static void Reflect(Reflector<RotateAround>& r);
};

}  // namespace df

DF_ENUM_NAMES(df::RotateAround::Type, Clk, CClk);
