/*
 * Passes a timed speed boost to the hero on touch. The toucher is recognised by its Player
 * component, but the boost goes to the player held by the game manager, whose SpeedBoost gets the
 * factor, the duration and the shadow switch.
 */
#include "items/SpeedItem.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/Collider2D.h"
#include "player/Player.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"

namespace df {

void SpeedItem::Reflect(Reflector<SpeedItem>& r) {
    r.Field("mulSpeed", &SpeedItem::mulSpeed);
    r.Field("time", &SpeedItem::time);
    r.Field("Effect", &SpeedItem::Effect);
    r.Field("sound", &SpeedItem::sound);
    r.Field("allowShadowEffect", &SpeedItem::allowShadowEffect);
    r.Field("soundVolume", &SpeedItem::soundVolume);
}

void SpeedItem::OnTriggerEnter2D(Collider2D* other) {
    // The hero's box and its trigger area both touch the item; the first one takes it.
    if (!other || gameObject()->isDestroying() || !other->gameObject()->GetComponent<Player>()) {
        return;
    }
    SoundManager::PlaySfx(sound, soundVolume);
    // With no manager or player registered the boost is skipped, while the sound, effect and
    // removal still happen.
    if (GameManager::Instance && GameManager::Instance->Player) {
        GameManager::Instance->Player->SpeedBoost(mulSpeed, time, allowShadowEffect);
    }
    if (Effect) {
        Engine::Current().Instantiate(*Effect, transform()->position(), transform()->rotation());
    }
    Engine::Current().Destroy(gameObject());
}

DF_REGISTER_COMPONENT(SpeedItem);

}  // namespace df
