#pragma once

#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

namespace df {

class Collider2D;
class TruckleController;

// The weight sensor on one platform of a pulley pair: tells its controller when the grounded
// hero or a loose box comes to stand on it and when it goes.
class TruckleTrigger : public Component {
  public:
    enum class TRUCKLEPOS { LEFT = 0, RIGHT = 1 };

    LayerMask detectLayer;
    TRUCKLEPOS pos = TRUCKLEPOS::LEFT;
    Ref<TruckleController> truckleController;
    Vector2 checkSize{1, 0.5f};
    Vector2 offset{0, 0};
    bool detected = false;

    void Update() override;

    static void Reflect(Reflector<TruckleTrigger>& r);

  private:
    std::vector<Collider2D*> touching_;  // kept between frames: the test runs every frame
};

}  // namespace df

DF_ENUM_NAMES(df::TruckleTrigger::TRUCKLEPOS, LEFT, RIGHT);
