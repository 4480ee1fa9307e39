#pragma once
// Small steps the menu pop-ups share: the button sound, pictures by resource path, binding a named
// button to a handler and emptying a list container down to its template.

#include <memory>
#include <string>
#include <string_view>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/render/Sprite.h"

namespace popup_parts {

void PlayButtonSound();
void ShowLoading(bool show);
// The picture of the path; a named stand-in until the resource layer has it.
std::shared_ptr<const engine::Sprite> Picture(const std::string& path);
// A press of the button of that name below `screen` runs `click` while the screen lives.
template <class T>
void Bind(T& screen, std::string_view name, void (T::*click)());
// Every child of `parent` but the first, hidden at once and destroyed at the end of the frame.
void ClearButFirst(engine::Transform* parent);
// Every child of `parent`, the same way.
void ClearAll(engine::Transform* parent);

}  // namespace popup_parts

#include "engine/ui/Button.h"
#include "game/ui/hub/bars/LayoutParts.h"

template <class T>
void popup_parts::Bind(T& screen, std::string_view name, void (T::*click)()) {
    engine::ui::Button* button = layout_parts::Get<engine::ui::Button>(screen, name).Get();
    if (!button) return;
    engine::Ref<T> self(&screen);
    button->onClick.AddListener([self, click] {
        if (T* live = self.Get()) (live->*click)();
    });
}
