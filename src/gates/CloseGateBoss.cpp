/*
 * Slides a gate to a height set relative to this object once the hero enters the trigger or
 * ActiveTheGate is called. SetManual turns the trigger off but leaves ActiveTheGate working. Once
 * active, Update moves the gate each frame, and nothing here clears the flag.
 */
#include "gates/CloseGateBoss.h"

#include "platform/core/GameObject.h"
#include "platform/core/Vector3.h"
#include "platform/physics2d/Collider2D.h"
#include "player/Player.h"
#include "sound/SoundManager.h"

namespace df {

void CloseGateBoss::Reflect(Reflector<CloseGateBoss>& r) {
    r.Field("sound", &CloseGateBoss::sound);
    r.Field("moveType", &CloseGateBoss::moveType);
    r.Field("TheGate", &CloseGateBoss::TheGate);
    r.Field("topLocalPos", &CloseGateBoss::topLocalPos);
    r.Field("bottomLocalPos", &CloseGateBoss::bottomLocalPos);
    r.Field("openManual", &CloseGateBoss::openManual);
    r.Operation("SetManual", &CloseGateBoss::SetManual);
    r.Operation("ActiveTheGate", &CloseGateBoss::ActiveTheGate);
}

void CloseGateBoss::OnTriggerEnter2D(Collider2D* other) {
    if (openManual || !other || !other->gameObject()->GetComponent<Player>()) {
        return;
    }
    ActiveTheGate();
}

void CloseGateBoss::SetManual() {
    openManual = true;
}

void CloseGateBoss::ActiveTheGate() {
    // Repeated entries must not play the sound again.
    if (active) {
        return;
    }
    active = true;
    SoundManager::PlaySfx(sound);
}

void CloseGateBoss::Update() {
    if (!active || !TheGate) {
        return;
    }
    Transform& gate = TheGate->transform();
    const float offset = moveType == MoveType::Up2Down ? bottomLocalPos : topLocalPos;
    // Only the height changes, as x is the gate's own: with this object at y 10 and bottomLocalPos
    // -3 the target is 7, and a gate starting at 13 takes about 60 frames.
    const Vector3 target(gate.position().x, transform()->position().y + offset, 0);
    Vector3 next = Vector3::MoveTowards(gate.position(), target, kStepPerFrame);
    next.z = 0;
    gate.SetPosition(next);
}

DF_REGISTER_COMPONENT(CloseGateBoss);

}  // namespace df
