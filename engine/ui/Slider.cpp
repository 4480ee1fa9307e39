/*
 * Keeps a value inside its range by sending each change of value, bounds or rounding through one
 * method, which stores the held result and raises the event only if it differs.
 */
#include "engine/ui/Slider.h"

#include "engine/math/Mathf.h"

namespace engine::ui {

float Slider::Held(float value) const {
    // The bounds may be reversed: a minimum of 10 and a maximum of 2 hold 15 to 10.
    const float low = Mathf::Min(minValue_, maxValue_);
    const float high = Mathf::Max(minValue_, maxValue_);
    float held = Mathf::Clamp(value, low, high);
    if (wholeNumbers_) held = Mathf::Round(held);
    return held;
}

void Slider::Apply(float value, bool notify) {
    const float held = Held(value);
    if (held == value_) return;
    value_ = held;
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float value) { Apply(value, true); }
void Slider::SetValueWithoutNotify(float value) { Apply(value, false); }

void Slider::SetMinValue(float value) {
    minValue_ = value;
    // In a range of 0 to 1, a new minimum of 5 moves the value 0 to 1 at once.
    Apply(value_, true);
}

void Slider::SetMaxValue(float value) {
    maxValue_ = value;
    Apply(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Apply(value_, true);
}

float Slider::normalizedValue() const {
    if (maxValue_ == minValue_) return 0.0f;
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(Mathf::Lerp(minValue_, maxValue_, fraction));
}

}  // namespace engine::ui
