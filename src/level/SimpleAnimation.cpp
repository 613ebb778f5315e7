/*
 * Start schedules ChangeSprite, and each call shows the picture at currentPos and then advances
 * it, so the index names the next picture to show.
 */
#include "level/SimpleAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/SpriteRenderer.h"

namespace df {

void SimpleAnimation::Reflect(Reflector<SimpleAnimation>& r) {
    r.Field("ownerSpriteRenderer", &SimpleAnimation::ownerSpriteRenderer);
    r.Field("ratePerSprite", &SimpleAnimation::ratePerSprite);
    r.Field("spriters", &SimpleAnimation::spriters);
    r.Operation("ChangeSprite", &SimpleAnimation::ChangeSprite);
}

void SimpleAnimation::Start() {
    if (!ownerSpriteRenderer) {
        ownerSpriteRenderer = GetComponent<SpriteRenderer>();
    }
    InvokeRepeating("ChangeSprite", &SimpleAnimation::ChangeSprite,
                    Random::Range(0.0f, kMaxStartDelay), ratePerSprite);
}

void SimpleAnimation::ChangeSprite() {
    if (spriters.empty()) {
        return;
    }
    // currentPos and the list are public and may change between calls; an index outside the list
    // starts over at 0.
    if (currentPos >= static_cast<int>(spriters.size()) || currentPos < 0) {
        currentPos = 0;
    }
    if (ownerSpriteRenderer) {
        ownerSpriteRenderer->SetSprite(spriters[static_cast<size_t>(currentPos)]);
    }
    // Wraps at the end: three pictures give 0, 1, 2, 0.
    currentPos = (currentPos + 1) % static_cast<int>(spriters.size());
}

DF_REGISTER_COMPONENT(SimpleAnimation);

}  // namespace df
