#pragma once

#include <cstdint>

#include "common/INoWallSlide.h"
#include "common/IStandOnEvent.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"

namespace df {

class GameObject;

// A plank that shakes when stood on and drops `delayFalling` later; an `AfterTime` plank
// comes back on its own.
class Bridge : public Component, public IStandOnEvent, public INoWallSlide {
  public:
    enum class RespawnType : std::int32_t { PlayerDead = 0, AfterTime = 1 };

    RespawnType respawnType = RespawnType::PlayerDead;
    float delayRespawn = 1;
    float delayFalling = 0.5f;
    AudioClipPtr soundBridge;
    bool isWorking = false;
    Vector3 oriPos;

    void Start() override;
    void StandOnEvent(GameObject* /*instigator*/) override { Work(); }
    void Work();
    void RespawnPos();

    static void Reflect(Reflector<Bridge>& r);

  private:
    Routine FallCo(float delay);
};

}  // namespace df

DF_ENUM_NAMES(df::Bridge::RespawnType, PlayerDead, AfterTime);
