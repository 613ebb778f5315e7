#pragma once

#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace df {

class GameObject;

namespace ui {
class Image;
}

// The hero's hearts: one icon per point of health, dark for the points lost.
class HealthBar : public Component {
  public:
    Ref<GameObject> healthIcon;
    std::vector<Ref<ui::Image>> hearthIcons;
    // Canvas units between the left edges of two hearts; the icon's width plus a gap when 0.
    float iconSpacing = 0;

    void Start() override;
    void OnDestroy() override;

    void OnHealthChanged(int currentHealth);

    static void Reflect(Reflector<HealthBar>& r);

  private:
    int subscription_ = 0;
};

}  // namespace df
