#pragma once

#include "platform/core/Ref.h"

namespace df {

// The level's warning banner as the camera reaches it; the banners live with the enemy
// groups, which the camera's folder cannot include. The overlay enters itself as `current`
// when it starts.
class IWarningBanner {
  public:
    static inline Ref<IWarningBanner> current;

    virtual ~IWarningBanner() = default;
    virtual void ShowWarning(bool show) = 0;
};

}  // namespace df
