#include "ui/KeyUI.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "session/GameManager.h"

namespace df {

void KeyUI::Reflect(Reflector<KeyUI>& r) {
    r.Field("anim", &KeyUI::anim);
    r.Operation("Get", &KeyUI::Get);
    r.Operation("Used", &KeyUI::Used);
}

void KeyUI::Awake() {
    Instance = this;
    anim = GetComponent<Animator>();
    // The session sits below the menus: it says when the key comes and goes.
    keySubscription_ = GameManager::keyChangedEvent.Subscribe([this](bool has) {
        if (has) {
            Get();
        } else {
            Used();
        }
    });
}

void KeyUI::OnDestroy() {
    GameManager::keyChangedEvent.Unsubscribe(keySubscription_);
}

// The animator starts over each time the display comes back, so it is told again whether
// the key is held.
void KeyUI::OnEnable() {
    if (anim && GameManager::Instance) {
        anim->SetBool("got", GameManager::Instance->isHasKey());
    }
}

void KeyUI::Get() {
    if (anim) {
        anim->SetBool("get", true);
    }
}

void KeyUI::Used() {
    if (anim) {
        anim->SetTrigger("use");
        anim->SetBool("get", false);
        anim->SetBool("got", false);
    }
}

DF_REGISTER_COMPONENT(KeyUI);

}  // namespace df
