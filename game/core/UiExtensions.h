#pragma once
// Helpers on UI widgets.

namespace engine::ui {
class Toggle;
}

class UiExtensions {
public:
    // Sets the toggle without telling its listeners.
    static void SetValue(engine::ui::Toggle& toggle, bool value);
};
