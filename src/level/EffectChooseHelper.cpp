/*
 * Everything happens once in Start: an optional timed removal is booked, the template is picked
 * and cloned at this object's position with the template's own rotation, and the clone is mirrored
 * if asked. It is then attached either by parenting or by a FollowObject added to it.
 */
#include "level/EffectChooseHelper.h"

#include "level/FollowObject.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "player/Player.h"
#include "session/GameManager.h"

namespace df {

void EffectChooseHelper::Reflect(Reflector<EffectChooseHelper>& r) {
    r.Field("setFxAsChild", &EffectChooseHelper::setFxAsChild);
    r.Field("followTarget", &EffectChooseHelper::followTarget);
    r.Field("autoDestroy", &EffectChooseHelper::autoDestroy);
    r.Field("effectChoose", &EffectChooseHelper::effectChoose);
    r.Field("Effect1", &EffectChooseHelper::Effect1);
    r.Field("Effect2", &EffectChooseHelper::Effect2);
    r.Field("Effect3", &EffectChooseHelper::Effect3);
    r.Field("scaleWithPlayer", &EffectChooseHelper::scaleWithPlayer);
}

void EffectChooseHelper::Start() {
    // Booked before the template check, so an instance with nothing to show is still removed.
    if (autoDestroy != 0) {
        Engine::Current().Destroy(gameObject(), autoDestroy);
    }
    const Ref<GameObject>& chosen = effectChoose == EffectType::Effect1   ? Effect1
                                    : effectChoose == EffectType::Effect2 ? Effect2
                                                                          : Effect3;
    // An instance left without the chosen template shows nothing.
    if (!chosen) {
        return;
    }
    GameObject* fx = Engine::Current().Instantiate(*chosen, transform()->position(),
                                                   chosen->transform().rotation());
    const Player* hero = GameManager::HeroOrNull();
    // A negative y scale means the hero is upside down. Negating x and turning 180 degrees about x
    // flips the effect to match: scale (1, 1, 1) at angles (0, 0, 30) becomes (-1, 1, 1) at (180,
    // 0, 30).
    if (scaleWithPlayer && hero && hero->transform()->localScale().y < 0) {
        Vector3 s = fx->transform().localScale();
        s.x = -s.x;
        fx->transform().SetLocalScale(s);
        const Vector3 e = fx->transform().eulerAngles();
        fx->transform().SetEulerAngles({e.x + 180, e.y, e.z});
    }
    if (setFxAsChild) {
        fx->transform().SetParent(transform());
    } else {
        // Init supplies a target here, so the follower does not fall back on the main camera.
        fx->AddComponent<FollowObject>()->Init(followTarget ? followTarget.get() : gameObject());
    }
}

DF_REGISTER_COMPONENT(EffectChooseHelper);

}  // namespace df
