#pragma once

#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace df {

class GameObject;
class Rigidbody2D;

// Keeps enemies hidden and bodies held until the hero walks in, then shows the enemies and
// lets the bodies fall one after another.
class MonsterTriggerHelper : public Component {
  public:
    std::vector<Ref<GameObject>> Monsters;
    std::vector<Ref<Rigidbody2D>> rigidbodyObjs;
    float delayActiveRigidbody = 0.1f;
    bool isWorked = false;

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    static void Reflect(Reflector<MonsterTriggerHelper>& r);

  private:
    Routine HideCo();
    Routine ReleaseCo();
};

}  // namespace df
