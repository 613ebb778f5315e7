/*
 * Shields the clip look-up, so a null animator or one without a controller yields 0.
 */
#include "level/AnimationHelper.h"

#include "platform/animation/Animator.h"

namespace df {

float AnimationHelper::getAnimationLength(const Animator* anim, const std::string& clipName) {
    if (!anim || !anim->controller) {
        return 0;
    }
    return anim->GetClipLength(clipName);
}

}  // namespace df
