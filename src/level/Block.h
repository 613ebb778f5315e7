#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"

namespace df {

// A block the hero can strike from below. Hidden blocks (tag "HiddenBox") stay out of the way
// until they are revealed.
class Block : public Component {
  public:
    bool isShowed = false;

    virtual void BoxHit();

    static void Reflect(Reflector<Block>& r);
};

}  // namespace df
