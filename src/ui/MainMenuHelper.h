#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class GameObject;

// Opens and closes a help panel of the home screen.
class MainMenuHelper : public Component {
  public:
    Ref<GameObject> Helper;

    void ShowHelper();
    void HideHelper();

    static void Reflect(Reflector<MainMenuHelper>& r);
};

}  // namespace df
