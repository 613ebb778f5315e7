#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class Projectile;

// A one-shot emitter: on becoming active it fires a ring of pooled shots, evenly spread from
// straight right counter-clockwise, and switches itself off.
class SpreadBullet : public Component {
  public:
    int numberBullet = 10;
    int damagePerBullet = 50;
    Ref<Projectile> projectile;
    float bulletSpeed = 5;

    void OnEnable() override;

    static void Reflect(Reflector<SpreadBullet>& r);

  private:
    static constexpr float kFullTurn = 360;
};

}  // namespace df
