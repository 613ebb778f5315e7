/*
 * Starts the linked bird's chase when the hero enters, unless the bird is dead or has chasePlayer
 * off; nothing here ends the chase, so leaving the area does not stop it.
 */
#include "enemies/patrol/BirdDetectPlayerHelper.h"

#include "enemies/patrol/BirdAI.h"
#include "platform/core/GameObject.h"
#include "platform/physics2d/Collider2D.h"
#include "player/Player.h"

namespace df {

void BirdDetectPlayerHelper::Reflect(Reflector<BirdDetectPlayerHelper>& r) {
    r.Field("bird", &BirdDetectPlayerHelper::bird);
}

void BirdDetectPlayerHelper::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !other->gameObject()->GetComponent<Player>()) {
        return;
    }
    if (bird && !bird->isDead && bird->chasePlayer) {
        bird->isChasing = true;
    }
}

DF_REGISTER_COMPONENT(BirdDetectPlayerHelper);

}  // namespace df
