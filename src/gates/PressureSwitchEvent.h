#pragma once

#include <string>

#include "common/IStandOnEvent.h"
#include "common/ITraceable.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace df {

class Animator;
class GameObject;

// A switch pressed by standing on it. Pressing and releasing send named messages to another
// object and slide a target between its off and on positions. The hero releases it by leaving
// the ground; a box keeps it pressed for good.
class PressureSwitchEvent : public Component, public IStandOnEvent, public ITraceable {
  public:
    bool moveTarget = false;
    Ref<GameObject> target;
    Vector2 localActive{0, 0};
    Vector2 localDisactive{1, 1};
    Vector3 targetA;
    Vector3 targetD;
    float moveSpeedA = 1;
    float moveSpeedD = 3;
    float movePercent = 0;
    Ref<GameObject> targetObject;
    std::string eventOnMessage = "On";
    std::string eventOffMessage = "Off";
    AudioClipPtr soundOn;
    AudioClipPtr soundOff;
    Ref<Animator> anim;
    bool state = false;

    void Start() override;
    void Update() override;
    void StandOnEvent(GameObject* instigator) override;

    TraceGroup traceGroup() const override { return TraceGroup::Object; }
    void WriteTrace(nlohmann::ordered_json& entry) const override;

    static void Reflect(Reflector<PressureSwitchEvent>& r);

  private:
    Routine PressCo(bool byHero);
    void Deliver(const std::string& message);
};

}  // namespace df
