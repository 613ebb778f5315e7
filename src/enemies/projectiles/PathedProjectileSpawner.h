#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class GameObject;
class PathedProjectile;

// Sends a missile to its destination every fireRate seconds while the level is being played.
class PathedProjectileSpawner : public Component {
  public:
    Ref<GameObject> Destination;
    Ref<PathedProjectile> Projectile;
    Ref<GameObject> SpawnEffect;
    AudioClipPtr spawnSound;
    float spawnSoundVolume = 0.5f;
    float speed = 0;
    float fireRate = 0;
    float nextFireRate = 0;

    void Start() override;
    void Update() override;

    static void Reflect(Reflector<PathedProjectileSpawner>& r);
};

}  // namespace df
