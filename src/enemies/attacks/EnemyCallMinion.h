#pragma once

#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"

namespace df {

class GameObject;

// Summons minions onto the ground in front of its enemy, a few at a time, with a random
// pause between calls.
class EnemyCallMinion : public Component {
  public:
    Ref<GameObject> minion;
    LayerMask layerAsGround;
    float delayCallMin = 3;
    float delayCallMax = 6;
    float distanceMin = 1;
    float distanceMax = 3;
    int numberMinionMax = 3;
    float lastCallTime = 0;
    bool isSpawning = false;
    float delaySpawn = 0;
    std::vector<Ref<GameObject>> listEnemy;

    void Start() override;

    bool CanCallMinion() const;
    void CallMinion(bool isFacingRight);
    // Minions called so far that still exist and are active.
    int numberEnemyLive() const;

    static void Reflect(Reflector<EnemyCallMinion>& r);

  private:
    static constexpr float kProbeHeight = 1;
    static constexpr float kProbeLength = 10;
    static constexpr float kLift = 0.1f;
    static constexpr float kRetryDelay = 0.1f;
    static constexpr const char* kRetryCall = "CallMinion";
};

}  // namespace df
