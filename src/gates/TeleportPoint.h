#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class Teleport;

// One end of a teleport, with a trigger area: the hero walking in is sent to the other end.
class TeleportPoint : public Component {
  public:
    Ref<df::Teleport> Teleport;

    void OnTriggerEnter2D(Collider2D* other) override;

    static void Reflect(Reflector<TeleportPoint>& r);
};

}  // namespace df
