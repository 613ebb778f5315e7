#pragma once

#include "platform/core/Color.h"
#include "platform/core/Ref.h"

namespace df {

// The full-screen fade as the pieces below the menus' folder reach it (a boss's death, a
// dialog that ends the level). The overlay enters itself as `current` when it wakes.
class IScreenFade {
  public:
    static inline Ref<IScreenFade> current;

    virtual ~IScreenFade() = default;
    virtual void Show(float timer, Color color) = 0;
    virtual void Show(float timer) = 0;
    virtual void Hide(float timer) = 0;
};

}  // namespace df
