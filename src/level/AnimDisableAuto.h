#pragma once

#include <string>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/render/SpriteRef.h"

namespace df {

class Animator;
class SpriteRenderer;

// A one-shot effect that switches itself off when its clip has played, at a random size and
// with a random picture each time; being only deactivated, a pool can hand it out again.
class AnimDisableAuto : public Component {
  public:
    Ref<Animator> anim;
    std::string clipName = "clipTrigger";
    Vector2 minScale{0.5f, 0.5f};
    Vector2 maxScale{1, 1};
    std::vector<SpriteRef> RandomSprite;
    Ref<SpriteRenderer> SpriteRandom;
    Vector3 oriSize;

    void Awake() override;
    void OnEnable() override;
    void Disable();

    static void Reflect(Reflector<AnimDisableAuto>& r);
};

}  // namespace df
