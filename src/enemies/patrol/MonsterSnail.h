#pragma once

#include "enemies/patrol/EnemyAI.h"

namespace df {

class Animator;

// A walker that hides in its shell on the hit before its last, and comes out after a while
// with all its hits back.
class MonsterSnail : public EnemyAI {
  public:
    static constexpr float kShakeLead = 1;
    static constexpr float kDeathLaunchSpeed = 5;

    Ref<Animator> anim;
    float timeBackToAlive = 3;

    void Start() override;
    void HitEvent() override;
    void Dead() override;
    void OnRespawn() override;

    static void Reflect(Reflector<MonsterSnail>& r);

  private:
    Routine BackToAliveCo(float time);
};

}  // namespace df
