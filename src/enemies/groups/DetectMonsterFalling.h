#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class Rigidbody2D;

// Drops a hanging creature, by letting its body fall, when the hero walks under it.
class DetectMonsterFalling : public Component {
  public:
    Ref<Rigidbody2D> monsterIV;
    AudioClipPtr soundShowUp;

    void OnTriggerEnter2D(Collider2D* other) override;

    static void Reflect(Reflector<DetectMonsterFalling>& r);
};

}  // namespace df
