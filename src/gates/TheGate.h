#pragma once

#include "common/ITraceable.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"
#include "platform/render/SpriteRef.h"
#include "session/FloatingTextParameter.h"

namespace df {

class GameObject;
class SpriteRenderer;

// A gate that rises out of the way when the hero comes close. A locked one asks for the
// level's key and uses it up; without a key it refuses once per approach.
class TheGate : public Component, public ITraceable {
  public:
    static constexpr float kCheckInterval = 0.1f;
    static constexpr float kOpenDelay = 1;
    static constexpr float kArriveDistance = 0.01f;

    Ref<GameObject> gate;
    float speed = 2;
    float moveY = 3;
    float checkingRadius = 0.2f;
    bool isLocked = false;
    Ref<GameObject> buttonTrigger;
    Ref<SpriteRenderer> statusDoorSr;
    SpriteRef lockedSprite;
    SpriteRef openImage;
    AudioClipPtr soundOpen;
    AudioClipPtr soundLocked;
    AudioClipPtr soundUnlock;
    FloatingTextParameter lockMessage;
    FloatingTextParameter unlockMessage;
    Vector3 oriGatePos;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    // True when the gate may rise now; uses the hero's key on a locked gate.
    bool OpenGate();

    TraceGroup traceGroup() const override { return TraceGroup::Object; }
    void WriteTrace(nlohmann::ordered_json& entry) const override;

    static void Reflect(Reflector<TheGate>& r);

  private:
    Routine WatchCo();
    bool HeroInRange() const;
    void ShowHint(bool show);
    void ShowStatus();
};

}  // namespace df
