#pragma once
// An on/off switch.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Toggle : public Selectable {
public:
    Toggle() = default;
    explicit Toggle(bool on) : isOn_(on) {}
    Toggle(const Toggle& other) = default;

    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

    // A tap: flips the value when the toggle takes input; returns whether it did.
    bool Press();

private:
    bool isOn_ = true;
};

}  // namespace engine::ui
