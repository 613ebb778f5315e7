#pragma once

#include "common/ICanTakeDamage.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class GameObject;

// Something the hero can shoot to pieces: it takes damage off its health and is removed at 0.
class SmartDamageObject : public Component, public ICanTakeDamage {
  public:
    bool canBeHit = true;
    Ref<GameObject> HurtEffect;
    Ref<GameObject> DestroyEffect;
    float health = 50;
    float currentHealth = 0;
    AudioClipPtr hurtSound;
    AudioClipPtr deadSound;
    bool isDead = false;

    void Start() override;
    void TakeDamage(int damage, Vector2 force, GameObject* instigator, Vector3 hitPoint) override;

    static void Reflect(Reflector<SmartDamageObject>& r);
};

}  // namespace df
