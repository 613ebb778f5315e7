/*
 * Pays out a scroll on touch and records it by ID. Contact with the playing hero leads to Collect,
 * which stores the scroll, raises the event, adds coins and lives and destroys the object; IPlay
 * leads to CheckCollected, which removes a scroll whose ID is already recorded and pays nothing.
 * Both paths raise collectedEvent, and its second argument tells them apart.
 */
#include "items/ScrollItem.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "player/Player.h"
#include "pool/SpawnSystemHelper.h"
#include "sound/SoundManager.h"
#include "values/DefaultValue.h"
#include "values/GlobalValue.h"

namespace df {
namespace {

constexpr const char* kGameModeClass = "GameMode";

// The game-mode settings object lives with the menus; asked by class name so the scroll does
// not depend on it.
bool GameModePresent() {
    bool found = false;
    Engine::Current().VisitActive([&](GameObject* o) {
        for (const auto& c : o->components()) {
            if (c->classInfo().name == kGameModeClass && !o->isDestroying()) {
                found = true;
            }
        }
        return !found;
    });
    return found;
}

}  // namespace

void ScrollItem::Reflect(Reflector<ScrollItem>& r) {
    r.Field("ID", &ScrollItem::ID);
    r.Field("sound", &ScrollItem::sound);
    r.Field("effect", &ScrollItem::effect);
    r.Field("giveLive", &ScrollItem::giveLive);
    r.Field("giveCoin", &ScrollItem::giveCoin);
    r.Operation("Collect", &ScrollItem::Collect);
    r.Operation("CheckCollected", &ScrollItem::CheckCollected);
}

void ScrollItem::OnTriggerEnter2D(Collider2D* other) {
    if (Player::IsPlayingHero(other)) {
        Collect();
    }
}

void ScrollItem::Collect() {
    if (isCollected) {
        return;
    }
    // Set before the rewards, so a further touch or call before the object is gone pays nothing.
    isCollected = true;
    // Without DefaultValue the count and the record stay unchanged, yet coins and lives are still
    // given.
    if (DefaultValue::Instance) {
        GlobalValue::SetScroll(GlobalValue::Scroll() + 1);
        GlobalValue::SetScrollLevelAte(ID);
    }
    SoundManager::PlaySfx(sound);
    if (effect) {
        if (GameObject* fx = SpawnSystemHelper::GetNextObject(effect.get(), true)) {
            fx->transform().SetPosition(transform()->position());
        }
    }
    collectedEvent.Raise(ID, false);
    GlobalValue::AddSavedCoins(giveCoin);
    GlobalValue::AddSaveLives(giveLive);
    Engine::Current().Destroy(gameObject());
}

void ScrollItem::CheckCollected() {
    // Without a game-mode object the record is not consulted, and the scroll stays.
    if (!GameModePresent() || !GlobalValue::IsScrollLevelAte(ID)) {
        return;
    }
    collectedEvent.Raise(ID, true);
    Engine::Current().Destroy(gameObject());
}

DF_REGISTER_COMPONENT(ScrollItem);

}  // namespace df
