#pragma once

#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/SpriteRef.h"

namespace df {

class SpriteRenderer;

// Flips through a list of pictures at a fixed rate, starting at a random moment so that
// neighbours do not move in step.
class SimpleAnimation : public Component {
  public:
    static constexpr float kMaxStartDelay = 0.1f;

    Ref<SpriteRenderer> ownerSpriteRenderer;
    float ratePerSprite = 0.1f;
    std::vector<SpriteRef> spriters;
    int currentPos = 0;

    void Start() override;
    void ChangeSprite();

    static void Reflect(Reflector<SimpleAnimation>& r);
};

}  // namespace df
