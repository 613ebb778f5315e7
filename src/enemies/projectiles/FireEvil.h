#pragma once

#include "common/ICanTakeDamage.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

namespace df {

// A fire creature that runs straight ahead for timeLive seconds; shot, it drops its items and
// goes back to where it started, switched off.
class FireEvil : public Component, public ICanTakeDamage {
  public:
    float speed = 5;
    float _direction = 1;
    Vector3 old_position;
    AudioClipPtr showUpSound;
    AudioClipPtr deadSound;
    float timeLive = 5;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    void TakeDamage(int damage, Vector2 force, GameObject* instigator, Vector3 hitPoint) override;

    static void Reflect(Reflector<FireEvil>& r);
};

}  // namespace df
