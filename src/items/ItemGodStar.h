#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"

namespace df {

// Marks the invulnerability star. The hero reacts to the "GodItem" tag; this carries nothing.
class ItemGodStar : public Component {
  public:
    static void Reflect(Reflector<ItemGodStar>& r);
};

}  // namespace df
