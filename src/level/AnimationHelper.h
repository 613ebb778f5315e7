#pragma once

#include <string>

namespace df {

class Animator;

// Animator look-ups that effects share.
class AnimationHelper {
  public:
    // Seconds of the first clip of that name in the animator's set; 0 without an animator, a
    // controller or such a clip.
    static float getAnimationLength(const Animator* anim, const std::string& clipName);
};

}  // namespace df
