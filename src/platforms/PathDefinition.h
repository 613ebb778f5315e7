#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"

namespace df {

// Marks an object whose children are the waypoints of a path; it does nothing itself.
class PathDefinition : public Component {
  public:
    static void Reflect(Reflector<PathDefinition>& /*r*/) {}
};

}  // namespace df
