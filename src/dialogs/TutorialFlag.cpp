/*
 * Opens the shared tutorial panel with this flag's picture when the player's collider enters, then
 * disables the flag's own box.
 */
#include "dialogs/TutorialFlag.h"

#include "dialogs/Tutorial.h"
#include "platform/core/GameObject.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "player/Player.h"

namespace df {

void TutorialFlag::Reflect(Reflector<TutorialFlag>& r) {
    r.Field("tutorialSprite", &TutorialFlag::tutorialSprite);
}

void TutorialFlag::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !other->gameObject()->GetComponent<Player>()) {
        return;
    }
    auto* box = GetComponent<BoxCollider2D>();
    // The disabled box doubles as the mark that this picture was already shown.
    if (box && !box->enabled()) {
        return;
    }
    if (Tutorial::Instance) {
        Tutorial::Instance->Open(tutorialSprite);
    }
    if (box) {
        box->SetEnabled(false);
    }
}

DF_REGISTER_COMPONENT(TutorialFlag);

}  // namespace df
