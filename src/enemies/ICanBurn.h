#pragma once

namespace df {

class GameObject;

// Enemies that can be set on fire; `damage` is health lost per frame while burning.
class ICanBurn {
  public:
    virtual ~ICanBurn() = default;
    virtual void Burning(float damage, GameObject* instigator) = 0;
};

}  // namespace df
