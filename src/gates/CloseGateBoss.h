#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Ref.h"

namespace df {

class Collider2D;
class GameObject;

// A gate that slides shut behind the hero as he enters a boss arena, and stays shut.
class CloseGateBoss : public Component {
  public:
    enum class MoveType : int { Up2Down = 0, Down2Up = 1 };

    // Per frame, not per second: the gate's pace is tied to the fixed frame rate.
    static constexpr float kStepPerFrame = 0.1f;

    AudioClipPtr sound;
    MoveType moveType = MoveType::Up2Down;
    bool active = false;
    Ref<GameObject> TheGate;
    float topLocalPos = 3;
    float bottomLocalPos = -3;
    bool openManual = false;

    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    void SetManual();
    void ActiveTheGate();

    static void Reflect(Reflector<CloseGateBoss>& r);
};

}  // namespace df

DF_ENUM_NAMES(df::CloseGateBoss::MoveType, Up2Down, Down2Up);
