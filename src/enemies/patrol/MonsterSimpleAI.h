#pragma once

#include <string>

#include "enemies/patrol/EnemyAI.h"

namespace df {

class Animator;

// The plain walker of the simple family: dies at once on the fatal hit and tells its
// animator of hits and death through the triggers it names.
class MonsterSimpleAI : public EnemyAI {
  public:
    static constexpr const char* kNoEvent = "n/a";

    Ref<Animator> animator;
    std::string hitEventName = kNoEvent;
    std::string deadEventName = kNoEvent;

    void Start() override;
    void Update() override;
    void HitEvent() override;
    void Dead() override;
    void OnRespawn() override;

    static void Reflect(Reflector<MonsterSimpleAI>& r);
};

}  // namespace df
