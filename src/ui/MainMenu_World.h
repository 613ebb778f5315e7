#pragma once

#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class GameObject;

// A world button of the world chooser: shut until the world is reached.
class MainMenu_World : public Component {
  public:
    int worldNumber = 0;
    Ref<GameObject> Locked;

    void Start() override;

    static void Reflect(Reflector<MainMenu_World>& r);
};

}  // namespace df
