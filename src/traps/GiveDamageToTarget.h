#pragma once

#include <cstdint>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector2.h"

namespace df {

class Collider2D;
class GameObject;

enum class DEALDAMAGETOPLAYER : std::int32_t { Contact = 0, FallTo = 1 };

// A damaging area for anything on `targetLayer`: one hit, then again every `damageRate`
// while the target stays (or only once per activation without `repeatDamage`).
class GiveDamageToTarget : public Component {
  public:
    DEALDAMAGETOPLAYER deadDamageToPlayer = DEALDAMAGETOPLAYER::Contact;
    Ref<GameObject> Owner;
    int Damage = 20;
    LayerMask targetLayer;
    Vector2 pushTargetForce;
    bool repeatDamage = true;
    float damageRate = 0.1f;
    bool isWorked = false;

    void OnEnable() override;
    void OnTriggerStay2D(Collider2D* other) override;

    static void Reflect(Reflector<GiveDamageToTarget>& r);

  private:
    Routine DamageCo(Ref<Collider2D> other);
};

}  // namespace df

DF_ENUM_NAMES(df::DEALDAMAGETOPLAYER, Contact, FallTo);
