#pragma once

namespace df {

class GameObject;

// Enemies that can be frozen stiff for a while.
class ICanFreeze {
  public:
    virtual ~ICanFreeze() = default;
    virtual void Freeze(GameObject* instigator) = 0;
};

}  // namespace df
