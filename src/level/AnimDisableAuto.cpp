/*
 * Dresses and times an effect at each activation: OnEnable looks up the clip length, schedules
 * Disable after it, then draws a new scale and sprite. Awake must have stored the original scale
 * first, since its z is reused.
 */
#include "level/AnimDisableAuto.h"

#include "level/AnimationHelper.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/SpriteRenderer.h"

namespace df {

void AnimDisableAuto::Reflect(Reflector<AnimDisableAuto>& r) {
    r.Field("anim", &AnimDisableAuto::anim);
    r.Field("clipName", &AnimDisableAuto::clipName);
    r.Field("minScale", &AnimDisableAuto::minScale);
    r.Field("maxScale", &AnimDisableAuto::maxScale);
    r.Field("RandomSprite", &AnimDisableAuto::RandomSprite);
    r.Field("SpriteRandom", &AnimDisableAuto::SpriteRandom);
    r.Operation("Disable", &AnimDisableAuto::Disable);
}

void AnimDisableAuto::Awake() {
    oriSize = transform()->localScale();
}

void AnimDisableAuto::OnEnable() {
    if (!anim) {
        anim = GetComponent<Animator>();
    }
    // A timer left from an earlier activation could otherwise switch the object off before the new
    // clip ends.
    CancelInvoke();
    // Without an animator or controller the length is 0, so Disable is due at once.
    Invoke("Disable", &AnimDisableAuto::Disable,
           AnimationHelper::getAnimationLength(anim, clipName));
    transform()->SetLocalScale(
        {Random::Range(minScale.x, maxScale.x), Random::Range(minScale.y, maxScale.y), oriSize.z});
    if (SpriteRandom && !RandomSprite.empty()) {
        SpriteRandom->SetSprite(Random::Pick(RandomSprite));
    }
}

void AnimDisableAuto::Disable() {
    gameObject()->SetActive(false);
}

DF_REGISTER_COMPONENT(AnimDisableAuto);

}  // namespace df
