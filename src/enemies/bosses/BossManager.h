#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"

namespace df {

// What a dialog needs of a boss: something to start the fight.
class BossManager : public Component {
  public:
    virtual void Play() {}

    static void Reflect(Reflector<BossManager>& r);
};

}  // namespace df
