#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class Collider2D;
class MonsterFish;

// The area that sets its fish leaping the first time the hero enters it; it goes away then.
class MonsterFishDetect : public Component {
  public:
    Ref<MonsterFish> monster;

    void OnTriggerEnter2D(Collider2D* other) override;

    static void Reflect(Reflector<MonsterFishDetect>& r);

  private:
    bool fired_ = false;
};

}  // namespace df
