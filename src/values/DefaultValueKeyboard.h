#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/KeyCode.h"
#include "platform/core/Ref.h"

namespace df {

// Fallback key bindings for a level scene opened on its own, without the menus' DefaultValue.
class DefaultValueKeyboard : public Component {
  public:
    static inline Ref<DefaultValueKeyboard> Instance;

    KeyCode keyMoveLeft;
    KeyCode keyMoveRight;
    KeyCode keyMoveDown;
    KeyCode keyJump;
    KeyCode keyNormalBullet;
    KeyCode keyPause;

    void Awake() override;

    static void Reflect(Reflector<DefaultValueKeyboard>& r);
};

}  // namespace df
