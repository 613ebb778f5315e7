#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace df {

class Enemy;
class GameObject;

// A walking bomb: once armed it watches for the hero, then blinks for a fuse and blows up
// together with its enemy.
class EnemyBomberAttack : public Component {
  public:
    LayerMask targetPlayer;
    Ref<GameObject> checkPoint;
    float checkRadius = 2;
    Ref<GameObject> enemyBomb;
    int damageMax = 100;
    float damageRadius = 5;
    bool allowCheckTarget = false;
    float delayBlowUp = 1;
    AudioClipPtr soundActiveBomb;
    bool isBlowingUp = false;
    bool isBlewUp = false;
    Ref<Enemy> ownerEnemy;

    void Start() override;
    void Update() override;

    // Arms the trigger test.
    void Attack();
    // The explosion; only the first call counts.
    void BlowUp();

    static void Reflect(Reflector<EnemyBomberAttack>& r);

  private:
    Routine BlowUpCo();
};

}  // namespace df
