#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"

namespace df {

class GameObject;
class Grenade;

// When a thrower throws: only with the hero near, or whenever its cooldown allows.
enum class ThrowAction : int { WaitPlayerInRange = 0, ThrowAuto = 1 };

// An enemy's grenade throw on a ballistic arc; the throw animation's event calls Throw().
class EnemyThrowAttack : public Component {
  public:
    ThrowAction throwAction = ThrowAction::WaitPlayerInRange;
    float angleThrow = 60;
    float throwForce = 300;
    float addTorque = 100;
    float throwRate = 0.5f;
    Ref<GameObject> throwPosition;
    Ref<Grenade> _Grenade;
    float delayWhenContactGround = 0;
    int makeDamage = 100;
    float radius = 3;
    Ref<GameObject> fireFX;
    float lastShoot = 0;
    LayerMask targetPlayer;
    Ref<GameObject> checkPoint;
    float radiusDetectPlayer = 5;

    bool AllowAction() const;
    bool CheckPlayer() const;
    // Records the throw for the cooldown.
    void Action();
    void Throw(bool isFacingRight);

    static void Reflect(Reflector<EnemyThrowAttack>& r);

  private:
    static constexpr float kLeftAngle = 135;
};

}  // namespace df

DF_ENUM_NAMES(df::ThrowAction, WaitPlayerInRange, ThrowAuto);
