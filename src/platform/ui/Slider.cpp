/*
 * Keeps a value inside its range and mirrors it in the fill image; the setters and Awake all end
 * in Settle, which repairs the value before it updates the image.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace df::ui {

float Slider::normalizedValue() const {
    // An empty range yields 0 instead of a division by zero.
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0;
}

void Slider::SetValue(float value) {
    value_ = value;
    Settle();
}

void Slider::SetNormalizedValue(float t) {
    SetValue(min_ + (max_ - min_) * t);
}

void Slider::SetRange(float min, float max) {
    min_ = min;
    max_ = std::max(min, max);
    Settle();
}

void Slider::Awake() {
    Settle();  // values read from a file were never clamped
}

void Slider::Settle() {
    // NaN fails both comparisons in std::clamp and would pass through it, so it is replaced first.
    if (std::isnan(value_)) {
        value_ = min_;
    }
    if (wholeNumbers) {
        value_ = std::round(value_);
    }
    // Clamping follows rounding because rounding can leave the range: with a maximum of 2.5, 2.5
    // rounds to 3 and comes back to 2.5. The inner max covers loaded fields whose maximum lies
    // below the minimum, which std::clamp does not allow.
    value_ = std::clamp(value_, min_, std::max(min_, max_));
    Image* image = fill.get();
    if (!image) {
        return;
    }
    const float t = normalizedValue();
    if (image->fillMethod != FillMethod::None) {
        image->fillAmount = t;
    } else if (RectTransform* rt = image->GetComponent<RectTransform>()) {
        // The right anchor travels from the left anchor to the parent's right edge: a left anchor
        // of 0.2 at t = 0.5 gives 0.6.
        rt->anchorMax.x = rt->anchorMin.x + (1 - rt->anchorMin.x) * t;
    }
}

void Slider::Reflect(Reflector<Slider>& r) {
    r.Field("fill", &Slider::fill);
    r.Field("wholeNumbers", &Slider::wholeNumbers);
    r.Field("minValue", &Slider::min_);
    r.Field("maxValue", &Slider::max_);
    r.Field("value", &Slider::value_);
    r.Operation("SetValue", &Slider::SetValue);
}

DF_REGISTER_COMPONENT(Slider);

}  // namespace df::ui
