#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace df {

class SpriteRenderer;

// The white flash every boss shows when hit.
class BossFlash {
  public:
    static constexpr float kStep = 0.2f;

    // Flashes `image` white and back, kStep each, for `seconds`, with `*flashing` true meanwhile.
    // Run it on the boss's own routines, so that it stops with the boss.
    static Routine Play(Ref<SpriteRenderer> image, float seconds, bool* flashing);
};

}  // namespace df
