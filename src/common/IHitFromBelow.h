#pragma once

namespace df {

// Something the hero strikes with his head when he jumps into it from below.
class IHitFromBelow {
  public:
    virtual ~IHitFromBelow() = default;
    virtual void BoxHit() = 0;
};

}  // namespace df
