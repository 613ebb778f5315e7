#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace df {

// Ends a short-lived object some time after each activation: a pooled one is only
// deactivated, so the pool can hand it out again.
class AutoDestroy : public Component {
  public:
    bool onlyDisactive = false;
    float destroyAfterTime = 3;

    void OnEnable() override;

    static void Reflect(Reflector<AutoDestroy>& r);

  private:
    Routine DestroyCo();
};

}  // namespace df
