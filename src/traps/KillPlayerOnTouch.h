#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"

namespace df {

class Collider2D;

// Instant death for a hero entering its trigger area; optionally also removes enemies, or
// anything at all.
class KillPlayerOnTouch : public Component {
  public:
    bool killEnemies = false;
    bool killAnything = false;

    void OnTriggerEnter2D(Collider2D* other) override;

    static void Reflect(Reflector<KillPlayerOnTouch>& r);
};

}  // namespace df
