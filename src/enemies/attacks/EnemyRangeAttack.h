#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace df {

class GameObject;
class Projectile;

// An enemy's gun: pooled shots, aimed at the hero or straight ahead, fired in bursts. The
// enemy asks AllowAction() before its shoot animation; the animation's event calls Shoot().
class EnemyRangeAttack : public Component {
  public:
    bool allowAimPlayer = true;
    Ref<GameObject> firePoint;
    float bulletSpeed = 10;
    int damage = 30;
    Ref<Projectile> bullet;
    float shootingRate = 2;
    int multiShoot = 1;
    float multiShootRate = 0.2f;
    AudioClipPtr soundAttack;
    float lastShoot = 0;
    int multiShootCounter = 0;

    // True once the cooldown has passed; asking consumes the permission.
    bool AllowAction();
    void Shoot(bool isFacingRight);

    static void Reflect(Reflector<EnemyRangeAttack>& r);

  private:
    Routine ShootCo(bool isFacingRight);
};

}  // namespace df
