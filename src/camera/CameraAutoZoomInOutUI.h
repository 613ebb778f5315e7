#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace df {

class Camera;

// A menu camera that breathes: its size swings between minSize and maxSize for ever.
class CameraAutoZoomInOutUI : public Component {
  public:
    float speed = 1;
    float minSize = 4;
    float maxSize = 5;
    Ref<Camera> camera;

    void Start() override;

    static void Reflect(Reflector<CameraAutoZoomInOutUI>& r);

  private:
    Routine BreatheCo();
};

}  // namespace df
