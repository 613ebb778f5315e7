#pragma once

#include "common/ICanTakeDamage.h"
#include "platform/audio/AudioClip.h"
#include "player/Projectile.h"

namespace df {

// A straight or homing shot with a lifetime; it ends at the first thing it touches and can
// itself be shot down.
class SimpleProjectile : public Projectile, public ICanTakeDamage {
  public:
    Ref<GameObject> DestroyEffect;
    float timeToLive = 2;
    float timeLiveCounter = 0;
    Ref<GameObject> newBulletEffect;
    AudioClipPtr soundHitEnemy;
    float soundHitEnemyVolume = 0.5f;
    AudioClipPtr soundHitNothing;
    float soundHitNothingVolume = 0.5f;
    bool isDestroy = false;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    void TakeDamage(int damage, Vector2 force, GameObject* instigator, Vector3 hitPoint) override;

    static void Reflect(Reflector<SimpleProjectile>& r);

  protected:
    void OnCollideTakeDamage(const RaycastHit2D& hit, ICanTakeDamage& victim) override;
    void OnCollideOther(const RaycastHit2D& hit) override;

  private:
    static constexpr float kArrivedDistance = 0.1f;
    // The shake of a hit landed by one of the hero's own shots.
    static constexpr float kHeroHitShakeTime = 0.1f;
    static constexpr float kHeroHitShakeSpeed = 60;
    static constexpr float kHeroHitShakeSize = 1.5f;
    static constexpr const char* kPlatformLayer = "Platform";

    void DestroyProjectile();
    void SearchTarget();
};

}  // namespace df
