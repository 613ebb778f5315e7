#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace df {

class Animator;

// A vent that flares every fireRate seconds and burns the hero standing in it, once a flame.
class FlameFire : public Component {
  public:
    float fireRate = 3;
    int damageToPlayer = 50;
    Ref<Animator> anim;
    bool isFiring = false;

    void Start() override;
    void OnTriggerStay2D(Collider2D* other) override;

    void Fire();
    // The flame animation's closing event.
    void Stopped();

    static void Reflect(Reflector<FlameFire>& r);

  private:
    Routine FireCo();
};

}  // namespace df
