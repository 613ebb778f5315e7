#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace df {

class GameObject;

enum class CheckTargetType : int { LookAHead = 0, Circle = 1, Box = 2 };

// The sensor that finds a target in front of an enemy: a fan of lines, a circle or a box.
class CheckTargetHelper : public Component {
  public:
    CheckTargetType checkTargetType = CheckTargetType::LookAHead;
    LayerMask targetLayer;
    Ref<GameObject> checkPoint;
    float detectDistance = 5;
    float width = 5;
    int numberLineCheck = 5;
    float radius = 3;
    Vector2 circleOffset;
    Vector2 size{5, 2};
    Vector2 boxOffset;
    int dir = 1;
    Vector3 limitUp;

    // `direction` +1 looks right, -1 left. The object of the target found, or null.
    GameObject* CheckTarget(int direction);
    // The fan at another reach; true as soon as one line hits.
    bool CheckTargetManual(int direction, float customDistance);

    static void Reflect(Reflector<CheckTargetHelper>& r);

  private:
    // Fills limitUp and returns the fan's up axis.
    Vector3 FanTop(int direction, float distance);
    Vector3 FanEnd(Vector3 up, int line) const;
    void EnsureCheckPoint();
};

}  // namespace df

DF_ENUM_NAMES(df::CheckTargetType, LookAHead, Circle, Box);
