#pragma once

#include "common/IListener.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "player/Projectile.h"

namespace df {

class Grenade;
class Rigidbody2D;

// A cannon's arrow, flown by physics: it kills whatever damageable thing it strikes, sticks in
// anything else for a while, and ends in an explosion either way.
class ArrowProjectile : public Projectile, public IListener {
  public:
    bool parentToHitObject = true;
    bool destroyWhenContact = false;
    Ref<GameObject> DestroyEffect;
    AudioClipPtr soundHitEnemy;
    float soundHitEnemyVolume = 0.5f;
    AudioClipPtr soundHitNothing;
    float soundHitNothingVolume = 0.5f;
    Ref<Grenade> _grenade;
    int explosionDamage = 100;
    float explosionRadius = 1;
    bool isHit = false;
    Ref<Rigidbody2D> rig;

    void OnEnable() override;
    void Update() override;

    void Init(Vector2 velocityForce, float gravityScale);

    static void Reflect(Reflector<ArrowProjectile>& r);

  protected:
    void OnCollideTakeDamage(const RaycastHit2D& hit, ICanTakeDamage& victim) override;
    void OnCollideOther(const RaycastHit2D& hit) override;

  private:
    static constexpr int kKillDamage = 2147483647;
    static constexpr float kStuckTime = 3;

    Routine DestroyCo(float delay);
};

}  // namespace df
