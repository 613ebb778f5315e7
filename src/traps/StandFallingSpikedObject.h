#pragma once

#include <cstdint>
#include <vector>

#include "common/IListener.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/EnumNames.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"
#include "platforms/PassengerCarrier.h"

namespace df {

class GameObject;

// A spiked block that shakes and drops when the hero stands on it or walks beneath it,
// carrying whatever rides on it as a moving platform does, and breaks on the ground.
class StandFallingSpikedObject : public PassengerCarrier, public IListener {
  public:
    enum class RespawnType : std::int32_t { PlayerDead = 0, AfterTime = 1 };

    // Where a fall that meets no ground ends.
    static constexpr float kFallDepth = 100;

    RespawnType respawnType = RespawnType::PlayerDead;
    float delayRespawn = 1;
    std::vector<Vector3> globalWaypoints;
    float speed = 1;
    bool cyclic = false;
    float waitTime = 0;
    float easeAmount = 0;
    bool isLoop = false;
    int fromWaypointIndex = 0;
    float percentBetweenWaypoints = 0;
    float nextMoveTime = 0;
    Ref<GameObject> destroyFX;
    bool isMoving = false;
    float fallingDelay = 1;
    float detectPlayerDistanceX = 3;
    float detectPlayerDistanceY = 5;
    AudioClipPtr soundFalling;
    AudioClipPtr soundDestroy;
    Vector3 oriPos;
    bool isWorked = false;
    bool isStop = false;

    void Start() override;
    void Update() override;

    void Work();
    void RespawnPos();

    void IOnRespawn() override { RespawnPos(); }
    void IOnStopMovingOn() override { isStop = true; }
    void IOnStopMovingOff() override { isStop = false; }

    static void Reflect(Reflector<StandFallingSpikedObject>& r);

  private:
    static constexpr float kGroundProbeRadius = 0.2f;
    static constexpr float kGroundProbeDrop = 1;

    void DetectHero();
    Routine ShakeCo();
    float Ease(float x) const;
    Vector3 CalculatePlatformMovement();
    void BreakOnGround();
};

}  // namespace df

DF_ENUM_NAMES(df::StandFallingSpikedObject::RespawnType, PlayerDead, AfterTime);
