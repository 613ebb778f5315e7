#include "gates/TeleportPoint.h"

#include "gates/Teleport.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/Collider2D.h"
#include "player/Player.h"

namespace df {

void TeleportPoint::Reflect(Reflector<TeleportPoint>& r) {
    r.Field("Teleport", &TeleportPoint::Teleport);
}

void TeleportPoint::OnTriggerEnter2D(Collider2D* other) {
    if (!other || !Teleport) {
        return;
    }
    // The hero arriving here is still hidden and refused, so he is not sent straight back.
    Player* hero = other->gameObject()->GetComponent<Player>();
    if (hero && hero->isPlaying()) {
        Teleport->TeleportPlayer(transform()->position());
    }
}

DF_REGISTER_COMPONENT(TeleportPoint);

}  // namespace df
