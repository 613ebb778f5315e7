#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"

namespace df {

// Where positional sounds are heard from; the main camera carries one. With several, the
// first active one in hierarchy order hears.
class AudioListener : public Component {
  public:
    static void Reflect(Reflector<AudioListener>&) {}
};

}  // namespace df
