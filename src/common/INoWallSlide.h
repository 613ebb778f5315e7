#pragma once

namespace df {

// A body the hero never slides on, though it stops him like a wall: bridges and boxes that
// move under their own gravity. Their folder sits above the hero's.
class INoWallSlide {
  public:
    virtual ~INoWallSlide() = default;
};

}  // namespace df
