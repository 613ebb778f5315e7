/*
 * Switches the shared Magnet on when something carrying a Player component enters the trigger; the
 * pull itself and its timing run in Magnet, so they outlast this item.
 */
#include "items/MagnetItem.h"

#include "items/Magnet.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/Collider2D.h"
#include "player/Player.h"
#include "sound/SoundManager.h"

namespace df {

void MagnetItem::Reflect(Reflector<MagnetItem>& r) {
    r.Field("timeUse", &MagnetItem::timeUse);
    r.Field("Effect", &MagnetItem::Effect);
    r.Field("sound", &MagnetItem::sound);
    r.Field("soundVolume", &MagnetItem::soundVolume);
}

void MagnetItem::OnTriggerEnter2D(Collider2D* other) {
    // The hero's box and its trigger area both touch the item; the first one takes it.
    if (!other || gameObject()->isDestroying() || !other->gameObject()->GetComponent<Player>()) {
        return;
    }
    SoundManager::PlaySfx(sound, soundVolume);
    if (Effect) {
        Engine::Current().Instantiate(*Effect, transform()->position(), transform()->rotation());
    }
    // The item is used up whether or not a magnet exists; with one already working, the time
    // restarts at timeUse instead of adding up.
    if (Magnet::Instance) {
        Magnet::Instance->ActiveMagnet(timeUse);
    }
    Engine::Current().Destroy(gameObject());
}

DF_REGISTER_COMPONENT(MagnetItem);

}  // namespace df
