/*
 * Hands the key over on touch: a collider entering the trigger is matched against the player held
 * by the game manager, and on a match the key flag is set there and the key removes itself.
 */
#include "items/KeyItem.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/Collider2D.h"
#include "player/Player.h"
#include "session/GameManager.h"
#include "sound/SoundManager.h"

namespace df {

void KeyItem::Reflect(Reflector<KeyItem>& r) {
    r.Field("sound", &KeyItem::sound);
    r.Field("effect", &KeyItem::effect);
}

void KeyItem::OnTriggerEnter2D(Collider2D* other) {
    GameManager* manager = GameManager::Instance;
    // Also turns away contacts once the key is marked for destruction, so sound and effect happen
    // once.
    if (!other || !manager || !manager->Player || gameObject()->isDestroying()) {
        return;
    }
    // The hero's box and its trigger area both touch the key; the first one takes it.
    if (other->gameObject() != manager->Player->gameObject()) {
        return;
    }
    if (effect) {
        Engine::Current().Instantiate(*effect, transform()->position(), Quaternion::identity());
    }
    SoundManager::PlaySfx(sound);
    manager->SetIsHasKey(true);
    Engine::Current().Destroy(gameObject());
}

DF_REGISTER_COMPONENT(KeyItem);

}  // namespace df
