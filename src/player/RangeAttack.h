#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace df {

class BouncingBullet;
class GameObject;

// The hero's dart thrower: spends one dart of the persisted stock per accepted shot, at most
// one shot per fireRate, and launches a pooled dart from the fire point.
class RangeAttack : public Component {
  public:
    Ref<GameObject> FirePoint;
    float fireDelay = 0;
    float fireRate = 0;
    bool inverseDirection = false;
    Ref<BouncingBullet> bouncingBullet;
    float nextFire = 0;
    AudioClipPtr soundAttack;

    // True when a dart was launched; `power` does not change darts.
    bool Fire(bool power);

    static void Reflect(Reflector<RangeAttack>& r);

  private:
    Routine LaunchCo(float delay);
};

}  // namespace df
