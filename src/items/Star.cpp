/*
 * Moves its object a step towards the hero each frame, and leaves it in place while there is no
 * player.
 */
#include "items/Star.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "player/Player.h"
#include "session/GameManager.h"

namespace df {

void Star::Reflect(Reflector<Star>& r) {
    r.Field("speed", &Star::speed);
}

void Star::Update() {
    if (!GameManager::Instance || !GameManager::Instance->Player) {
        return;
    }
    const Vector3 hero = GameManager::Instance->Player->transform()->position();
    // At speed 2, a 0.02 second frame moves up to 0.04 units per Star, so three Stars give 0.12.
    transform()->SetPosition(
        Vector3::MoveTowards(transform()->position(), hero, speed * Time::deltaTime()));
}

DF_REGISTER_COMPONENT(Star);

}  // namespace df
