#pragma once

namespace df {

class GameObject;

// Enemies that can be shocked; `damage` is health lost per frame while shocked.
class ICanShock {
  public:
    virtual ~ICanShock() = default;
    virtual void Shoking(float damage, GameObject* instigator) = 0;
};

}  // namespace df
