#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class Projectile;

// A one-shot emitter: on becoming active it fires one pooled shot forward, or two in opposite
// directions, and switches itself off, so activating it again fires again.
class TornadoBullet : public Component {
  public:
    bool TA_twoDirection = true;
    int damagePerBullet = 50;
    Ref<Projectile> projectile;
    float bulletSpeed = 5;
    AudioClipPtr sound;

    void OnEnable() override;
    void Init(bool value, int _damagePerBullet, float _bulletSpeed);

    static void Reflect(Reflector<TornadoBullet>& r);

  private:
    static constexpr float kTwoWayStep = 180;
};

}  // namespace df
