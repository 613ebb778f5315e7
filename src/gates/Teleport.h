#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace df {

class GameObject;

// A pair of ends: walking into the point at one end sends the hero to the other.
class Teleport : public Component {
  public:
    static constexpr float kSameEnd = 0.00001f;

    Ref<GameObject> position1;
    Ref<GameObject> position2;
    float teleportTimer = 1.2f;
    AudioClipPtr sound;

    void TeleportPlayer(Vector3 currentPos);

    static void Reflect(Reflector<Teleport>& r);
};

}  // namespace df
