#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class Animator;

// The key icon of the in-level display: pops in when a key is picked up, goes when a gate
// uses it.
class KeyUI : public Component {
  public:
    static inline Ref<KeyUI> Instance;

    Ref<Animator> anim;

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;

    void Get();
    void Used();

    static void Reflect(Reflector<KeyUI>& r);

  private:
    int keySubscription_ = 0;
};

}  // namespace df
