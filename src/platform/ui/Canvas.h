#pragma once

#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"

namespace df::ui {

// The root of a UI tree: a 1280 x 720 canvas that the render module's letterbox scales onto
// the window. Canvases draw in ascending sort order, equal ones in hierarchy order; a canvas
// below another canvas is laid out and drawn as part of the outer one.
class Canvas : public Component {
  public:
    static constexpr float kReferenceWidth = 1280;
    static constexpr float kReferenceHeight = 720;

    int sortOrder = 0;

    ~Canvas() override;
    void OnEnable() override;
    void OnDisable() override;

    // No enabled canvas above it.
    bool isRootCanvas() const;
    // Every active, enabled canvas, in no particular order.
    static const std::vector<Canvas*>& Enabled();

    static void Reflect(Reflector<Canvas>& r);

  private:
    void Unlist();
};

}  // namespace df::ui
