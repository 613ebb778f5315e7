#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

namespace df {

class Collider2D;
class GameObject;

// Spikes, thorny bodies and stompable hazards: hurts and pushes away a hero that stays in its
// trigger area, at most once per `rateDamage`; a stompable one bounces the hero instead.
class GiveDamageToPlayer : public Component {
  public:
    bool isDestroyWhenHitPlayer = false;
    Ref<GameObject> DestroyFx;
    int DamageToPlayer = 35;
    float rateDamage = 0.2f;
    Vector2 pushPlayerBack{8, 5};
    float nextDamage = 0;
    bool canBeKillOnHead = false;
    Vector2 pushPlayerBeJumpOn{0, 6};
    int onHeadDamage = 1;
    Ref<GameObject> headPoint;

    void OnTriggerStay2D(Collider2D* other) override;

    static void Reflect(Reflector<GiveDamageToPlayer>& r);
};

}  // namespace df
