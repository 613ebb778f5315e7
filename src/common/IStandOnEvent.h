#pragma once

namespace df {

class GameObject;

// Called every frame on the object under a standing hero or sliding box.
class IStandOnEvent {
  public:
    virtual ~IStandOnEvent() = default;
    virtual void StandOnEvent(GameObject* instigator) = 0;
};

}  // namespace df
