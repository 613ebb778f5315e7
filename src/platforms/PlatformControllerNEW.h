#pragma once

#include <vector>

#include "common/IListener.h"
#include "common/ITraceable.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/render/SpriteRef.h"
#include "platforms/PassengerCarrier.h"

namespace df {

class AudioSource;
class GameObject;

// The level's moving platform: travels its waypoints (from child objects or offsets) one way,
// ping-pong or in a circuit, waits at each, carries what stands on it and pushes what is in
// its way. It can start late, travel only while carrying, follow a target, face its direction
// of travel, and be halted by the level events or a switch.
class PlatformControllerNEW : public PassengerCarrier, public IListener, public ITraceable {
  public:
    // After the hero and the enemies have moved; the camera follows later still.
    static constexpr int kLateUpdatePriority = 50;
    static constexpr float kLookPause = 0.1f;

    bool moveWhenPlayer = false;
    bool autoMove = true;
    bool isLoop = true;
    bool lookAtNextPoint = false;
    float lookAtOffset = 0;
    float speedLook = 1;
    bool isReverseMoving = false;
    Ref<GameObject> followTarget;
    float delayStart = 0;
    Ref<GameObject> Paths;
    std::vector<Ref<GameObject>> objectLocalWaypoints;
    std::vector<Vector3> localWaypoints;
    std::vector<Vector3> globalWaypoints;
    float speed = 3;
    bool cyclic = false;
    float waitTime = 1;
    float easeAmount = 0;
    AudioClipPtr soundEndPoint;
    Ref<AudioSource> ASource;
    bool drawLine = false;
    float lineWidth = 0.2f;
    SpriteRef lineMat;
    float offsetLineZ = -1;
    int fromWaypointIndex = 0;
    int toWaypointIndex = 0;
    float percentBetweenWaypoints = 0;
    float oldPercent = 0;
    float nextMoveTime = 0;
    bool isStop = true;
    bool isManualControl = false;
    bool lookTempStop = false;

    bool isFinishedWays() const { return isFinishedWays_; }
    bool allowMoving() const { return allowMoving_; }
    void SetAllowMoving(bool allow) { allowMoving_ = allow; }

    void Start() override;
    void LateUpdate() override;

    void Play();
    void AllowLookAgain();

    void IOnStopMovingOn() override { isStop = true; }
    void IOnStopMovingOff() override { isStop = false; }

    TraceGroup traceGroup() const override { return TraceGroup::Object; }
    void WriteTrace(nlohmann::ordered_json& entry) const override;

    static void Reflect(Reflector<PlatformControllerNEW>& r);

  private:
    // This frame's displacement; `arrived` tells that the current waypoint is reached, which
    // is booked only if the platform really moves this frame.
    Vector3 CalculatePlatformMovement(bool& arrived);
    void ArriveAtWaypoint();
    void Look();
    void DrawPath();

    bool isFinishedWays_ = false;
    bool allowMoving_ = true;
};

}  // namespace df
