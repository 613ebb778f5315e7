#pragma once

#include <string>

#include "enemies/patrol/EnemyAI.h"

namespace df {

class Animator;

// A flyer of the simple family: drifts like a walker until its detector sees the hero, then
// flies straight at the hero for the rest of its life, ignoring walls.
class BirdAI : public EnemyAI {
  public:
    static constexpr float kDeathGravity = 35;
    static constexpr float kDeathLaunchSpeed = 7;

    bool chasePlayer = true;
    float chaseSpeed = 3;
    float offsetPlayerY = 0.5f;
    float finishDistance = 0.5f;
    Ref<Animator> animator;
    std::string hitEventName = "n/a";
    std::string deadEventName = "n/a";
    bool isChasing = false;
    float _directionFace = 1;

    void Start() override;
    void LateUpdate() override;
    void HitEvent() override;
    void Dead() override;
    void OnRespawn() override;

    static void Reflect(Reflector<BirdAI>& r);

  private:
    void SetTrigger(const std::string& name);
};

}  // namespace df
