#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/render/SpriteRef.h"

namespace df {

// A place that opens a tutorial picture the first time the hero runs into it.
class TutorialFlag : public Component {
  public:
    SpriteRef tutorialSprite;

    void OnTriggerEnter2D(Collider2D* other) override;

    static void Reflect(Reflector<TutorialFlag>& r);
};

}  // namespace df
