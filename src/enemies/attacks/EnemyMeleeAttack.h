#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"

namespace df {

class GameObject;

// An enemy's melee hit: a reach test in front, and a hit circle applied once at the start of
// the attack animation's hit window.
class EnemyMeleeAttack : public Component {
  public:
    LayerMask targetPlayer;
    Ref<GameObject> checkPoint;
    Ref<GameObject> meleePoint;
    float detectDistance = 1;
    float meleeRate = 1;
    float lastShoot = 0;
    Ref<GameObject> MeleeObj;
    float meleeAttackZone = 0.7f;
    int meleeDamage = 20;
    std::vector<AudioClipPtr> soundAttacks;

    bool AllowAction() const;
    bool CheckPlayer(bool isFacingRight) const;
    // Records the attack for the cooldown.
    void Action();
    void Check4Hit();
    void EndCheck4Hit();

    static void Reflect(Reflector<EnemyMeleeAttack>& r);
};

}  // namespace df
