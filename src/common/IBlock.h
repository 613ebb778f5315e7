#pragma once

#include "common/IHitFromBelow.h"

namespace df {

// A block of the level: struck from below, never a wall to slide on, and, while hidden,
// passable until its last hit reveals it.
class IBlock : public IHitFromBelow {
  public:
    virtual bool IsRevealed() const = 0;
};

}  // namespace df
