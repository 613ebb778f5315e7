#pragma once

#include "common/IListener.h"
#include "common/ITraceable.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

namespace df {

class Rigidbody2D;

// A physics rock that is put back on a respawn and held still while the level is halted.
class FallingObj : public Component, public IListener, public ITraceable {
  public:
    Vector2 originalPos;
    Ref<Rigidbody2D> rig;
    bool isFalling = false;

    void Start() override;

    void IOnRespawn() override;
    void IOnStopMovingOn() override;
    void IOnStopMovingOff() override;

    TraceGroup traceGroup() const override { return TraceGroup::Object; }
    void WriteTrace(nlohmann::ordered_json& entry) const override;

    static void Reflect(Reflector<FallingObj>& r);
};

}  // namespace df
