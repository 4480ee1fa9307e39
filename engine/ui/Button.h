#pragma once
// A push button.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Button : public Selectable {
public:
    Button() = default;
    Button(const Button& other) = default;

    UiEvent<> onClick;

    // A tap: raises onClick when the button takes input; returns whether it did.
    bool Press();
};

}  // namespace engine::ui
