/*
 * Sets a toggle through the widget's own call that skips notification.
 */
#include "game/core/UiExtensions.h"

#include "engine/ui/Toggle.h"

void UiExtensions::SetValue(engine::ui::Toggle& toggle, bool value) { toggle.SetIsOnWithoutNotify(value); }
