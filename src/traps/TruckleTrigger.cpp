#include "traps/TruckleTrigger.h"

#include "platform/core/GameObject.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "player/Player.h"
#include "session/GameManager.h"
#include "traps/SimpleGravityObject.h"
#include "traps/TruckleController.h"

namespace df {

void TruckleTrigger::Reflect(Reflector<TruckleTrigger>& r) {
    r.Field("detectLayer", &TruckleTrigger::detectLayer);
    r.Field("pos", &TruckleTrigger::pos);
    r.Field("truckleController", &TruckleTrigger::truckleController);
    r.Field("checkSize", &TruckleTrigger::checkSize);
    r.Field("offset", &TruckleTrigger::offset);
}

void TruckleTrigger::Update() {
    const Vector3 at = transform()->position();
    // A cast of zero length is an overlap test of the box. Only the hero and loose boxes weigh
    // on it: another trigger reaching into the box must not hold the platform down whenever
    // the hero stands anywhere higher.
    const Player* hero = GameManager::HeroOrNull();
    bool occupied = false;
    bool isObject = false;
    Physics2D::OverlapBoxAll({at.x + offset.x, at.y + offset.y}, checkSize, 0, detectLayer,
                             touching_);
    for (Collider2D* touched : touching_) {
        const GameObject* o = touched->gameObject();
        if (o->GetComponent<SimpleGravityObject>()) {
            occupied = isObject = true;
            break;
        }
        if (hero && o == hero->gameObject() && hero->isGrounded() &&
            hero->transform()->position().y > at.y) {
            occupied = true;
        }
    }
    if (occupied == detected) {
        return;
    }
    detected = occupied;
    if (!truckleController) {
        return;
    }
    if (occupied) {
        truckleController->PlayerStandOn(pos == TRUCKLEPOS::RIGHT, isObject);
    } else {
        truckleController->PlayerLeave();
    }
}

DF_REGISTER_COMPONENT(TruckleTrigger);

}  // namespace df
