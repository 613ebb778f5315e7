#pragma once

#include <vector>

#include "common/ITraceable.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"

namespace df {

// Moves its object along a path of waypoints without carrying anything (spear traps). It can
// wait for Play(), wait a start delay, then travel one way, ping-pong or in a circuit.
class SimplePathedMoving : public Component, public ITraceable {
  public:
    static constexpr float kManualCheckInterval = 0.1f;

    bool use = true;
    bool manualControl = false;
    bool _manualControl = false;
    float delayOnStart = 0;
    AudioClipPtr soundWhenMoveNextTarget;
    float playSoundWhenPlayerInRange = 8;
    std::vector<Vector3> localWaypoints;
    std::vector<Vector3> globalWaypoints;
    float speed = 1;
    bool cyclic = false;
    bool loop = false;
    float waitTime = 0.5f;
    float easeAmount = 0;
    int fromWaypointIndex = 0;
    float percentBetweenWaypoints = 0;
    float nextMoveTime = 0;
    bool isPlaying = false;

    void Start() override;
    void LateUpdate() override;

    void Init(float _delay, float _speed, const std::vector<Vector3>& _localWaypoints, bool _loop);
    void Play();

    TraceGroup traceGroup() const override { return TraceGroup::Object; }
    void WriteTrace(nlohmann::ordered_json& entry) const override;

    static void Reflect(Reflector<SimplePathedMoving>& r);

  private:
    Routine StartCo();
    Vector3 CalculateMovement();
    bool HeroInRange() const;

    bool finished_ = false;
};

}  // namespace df
