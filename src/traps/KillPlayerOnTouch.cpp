/*
 * Handles each trigger entry with tests that run from the widest to the narrowest: anything at
 * all, then a hero, then an enemy. The first one that applies settles the outcome.
 */
#include "traps/KillPlayerOnTouch.h"

#include "common/ICanTakeDamage.h"
#include "platform/core/GameObject.h"
#include "platform/physics2d/Collider2D.h"
#include "player/Player.h"
#include "session/GameManager.h"

namespace df {

void KillPlayerOnTouch::Reflect(Reflector<KillPlayerOnTouch>& r) {
    r.Field("killEnemies", &KillPlayerOnTouch::killEnemies);
    r.Field("killAnything", &KillPlayerOnTouch::killAnything);
}

void KillPlayerOnTouch::OnTriggerEnter2D(Collider2D* other) {
    if (!other) {
        return;
    }
    GameObject* o = other->gameObject();
    // Tested before the hero, so with this flag set a hero is switched off like any other object
    // and GameOver is not called.
    if (killAnything) {
        o->SetActive(false);
        return;
    }
    if (Player* hero = o->GetComponent<Player>()) {
        const bool passesThrough = hero->GodMode && hero->godObstacles == GodObstacles::Through;
        if (passesThrough || !hero->isPlaying()) {
            return;
        }
        if (GameManager::Instance) {
            GameManager::Instance->GameOver(false);
        }
        return;
    }
    if (killEnemies && o->GetComponent<ICanTakeDamage>()) {
        o->SetActive(false);
    }
}

DF_REGISTER_COMPONENT(KillPlayerOnTouch);

}  // namespace df
