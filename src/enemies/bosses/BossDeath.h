#pragma once

#include "platform/audio/AudioClip.h"

namespace df {

class Animator;
class GameObject;
class SpriteRenderer;

// The death the Desert and Lava bosses share; what their bodies do in between is their own.
class BossDeath {
  public:
    // Seconds a boss that is not the level's lies dead before it goes.
    static constexpr float kRemoveDelay = 2;

    // The flash stops, the death sound and animation play and the hit boxes go, so that darts
    // pass through the body from now on.
    static void Begin(GameObject& boss, SpriteRenderer* image, Animator* anim,
                      const AudioClipPtr& deadSound);

    // The level's boss wins the level (true); any other drops what it carries and the caller
    // removes it after kRemoveDelay.
    static bool WinOrDrop(GameObject& boss, bool isBoss);

    // The death effect where the boss lay, and the boss gone.
    static void Remove(GameObject& boss, const GameObject* deadFX);
};

}  // namespace df
