#pragma once

#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace df {

namespace ui {
class Slider;
class Text;
}  // namespace ui

// The opening scene: the home screen loads behind a short pause, its bar filling meanwhile.
class FlashScene : public Component {
  public:
    std::string sceneLoad = "scene name";
    float delay = 2;
    Ref<ui::Slider> slider;
    Ref<ui::Text> progressText;

    void Start() override;

    static void Reflect(Reflector<FlashScene>& r);

  private:
    Routine OpenCo();
};

}  // namespace df
