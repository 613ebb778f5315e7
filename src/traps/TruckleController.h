#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace df {

class GameObject;

// A pulley pair of platforms: weight on one lowers it and raises the other until the rising
// one reaches its limit; left alone, both drift back to their starting heights.
class TruckleController : public Component {
  public:
    Ref<GameObject> firstPlatform;
    Ref<GameObject> secondPlatform;
    Ref<GameObject> limitLeftPoint;
    Ref<GameObject> limitRightPoint;
    float speedHasPlayer = 2;
    float speedNoPlayer = 1;
    Vector3 originalLeftPoint;
    Vector3 originalRightPoint;
    bool isPlayerStand = false;
    bool isPlayerStandOnRight = false;
    bool isLimited = false;
    bool isObjectStandingOn = false;

    void Start() override;
    void Update() override;
    void PlayerStandOn(bool isRight, bool isObjectStand);
    void PlayerLeave();

    static void Reflect(Reflector<TruckleController>& r);

  private:
    // Moves the left platform by `left` and the right one the other way, each along its own
    // vertical axis, carrying whatever rides on them.
    void MovePair(float left);
};

}  // namespace df
