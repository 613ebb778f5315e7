#pragma once

#include "common/ICanTakeDamage.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector2.h"

namespace df {

class GameObject;
class Rigidbody2D;

// A fish that waits in the water, then leaps out once along its attack direction and falls
// back under gravity; its detector sets it off.
class MonsterFish : public Component, public ICanTakeDamage {
  public:
    Vector2 Attackdirection;
    float AttackForce = 750;
    float delayAttack = 0.35f;
    AudioClipPtr soundAttack;
    AudioClipPtr soundDead;
    Ref<GameObject> deadFx;
    float rotation = 0;
    Ref<Rigidbody2D> rig;
    bool isDead = false;

    void Start() override;

    void Attack();
    void TakeDamage(int damage, Vector2 force, GameObject* instigator, Vector3 hitPoint) override;

    static void Reflect(Reflector<MonsterFish>& r);

  private:
    Routine WaitAndAttack(float delay);
};

}  // namespace df
