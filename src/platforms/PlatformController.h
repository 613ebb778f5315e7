#pragma once

#include <vector>

#include "common/ITraceable.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Vector3.h"
#include "platforms/PassengerCarrier.h"

namespace df {

// The plain moving platform: travels its waypoint offsets ping-pong or in a circuit from the
// start, waits at each and carries its passengers, in the normal per-frame phase.
class PlatformController : public PassengerCarrier, public ITraceable {
  public:
    std::vector<Vector3> localWaypoints;
    std::vector<Vector3> globalWaypoints;
    float speed = 0;
    bool cyclic = false;
    float waitTime = 0;
    float easeAmount = 0;
    int fromWaypointIndex = 0;
    float percentBetweenWaypoints = 0;
    float nextMoveTime = 0;

    void Start() override;
    void Update() override;

    TraceGroup traceGroup() const override { return TraceGroup::Object; }
    void WriteTrace(nlohmann::ordered_json& entry) const override;

    static void Reflect(Reflector<PlatformController>& r);

  private:
    Vector3 CalculatePlatformMovement();
};

}  // namespace df
