#pragma once

#include "common/ICanTakeDamage.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"

namespace df {

// A fireball thrown about by its scene setup: it turns upside down on the way down and only
// a shot puts it out.
class FireBallAI : public Component, public ICanTakeDamage {
  public:
    bool isKillByProjectile = true;
    float oldY = 0;

    void Start() override;
    void Update() override;

    void TakeDamage(int damage, Vector2 force, GameObject* instigator, Vector3 hitPoint) override;

    static void Reflect(Reflector<FireBallAI>& r);
};

}  // namespace df
