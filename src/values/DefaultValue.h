#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/KeyCode.h"
#include "platform/core/Ref.h"

namespace df {

// The designer's starting values and key bindings; its presence means the game was entered
// through its menus. It survives scene changes once started.
class DefaultValue : public Component {
  public:
    static inline Ref<DefaultValue> Instance;

    int defaultLives = 3;
    int defaultCoin = 100;
    int normalBulletLimited = 6;
    bool defaultBulletMax = false;
    int defaultBullet = 0;
    int livePrice = 10;
    int bulletPrice = 10;
    KeyCode keyMoveLeft;
    KeyCode keyMoveRight;
    KeyCode keyMoveDown;
    KeyCode keyJump;
    KeyCode keyNormalBullet;
    KeyCode keyPause;

    void Awake() override;
    void Start() override;

    static void Reflect(Reflector<DefaultValue>& r);
};

}  // namespace df
