#pragma once

#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"

namespace df {

// A button that opens a scene that is not a level.
class OpenScene : public Component {
  public:
    std::string sceneName = "scene name";

    void Open();

    static void Reflect(Reflector<OpenScene>& r);
};

}  // namespace df
