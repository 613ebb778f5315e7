#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace df::ui {

// A bar showing a value between a minimum and a maximum (loading and health bars). Its fill
// image shows the value as its fill amount when it has a fill method, otherwise by
// stretching its rect from the left (its right anchor follows the value).
class Slider : public Component {
  public:
    Ref<Image> fill;
    bool wholeNumbers = false;

    float value() const { return value_; }
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // 0 at the minimum, 1 at the maximum.
    float normalizedValue() const;
    // Clamped to the range (and rounded with wholeNumbers).
    void SetValue(float value);
    void SetNormalizedValue(float t);
    void SetRange(float min, float max);

    void Awake() override;

    static void Reflect(Reflector<Slider>& r);

  private:
    void Settle();

    float value_ = 0;
    float min_ = 0;
    float max_ = 1;
};

}  // namespace df::ui
