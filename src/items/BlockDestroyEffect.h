#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

namespace df {

// A debris piece thrown out of a broken box: it flies and spins, starts to collide a moment
// later, and fades away at the end of its life.
class BlockDestroyEffect : public Component {
  public:
    Vector2 forceMin;
    Vector2 forceMax;
    float torqueMin = 100;
    float torqueMax = 1000;
    float timeToLive = 2;
    float delayToCollision = 0.1f;
    Color color;
    float alpha = 1;

    void Start() override;
    void Update() override;

    static void Reflect(Reflector<BlockDestroyEffect>& r);

  private:
    // Share of the way to transparent per frame, and the alpha at which the piece goes.
    static constexpr float kFadeStep = 0.05f;
    static constexpr float kGoneAlpha = 0.05f;
};

}  // namespace df
