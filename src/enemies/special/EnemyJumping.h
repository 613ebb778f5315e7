#pragma once

#include "enemies/Enemy.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector2.h"

namespace df {

// An enemy that hops along, resting between hops and turning only at walls; it lands dead
// still. The hop starts from its animation.
class EnemyJumping : public Enemy {
  public:
    Vector2 jumpForce{6, 8};
    bool moveRightFirst = true;
    AudioClipPtr jumpSound;
    Vector2 direction{1, 0};
    float waitMin = 1;
    float waitMax = 2;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void Die() override;

    // Animation event: the hop starts.
    void AnimJump();

    static void Reflect(Reflector<EnemyJumping>& r);

  private:
    Routine JumpCo();
};

}  // namespace df
