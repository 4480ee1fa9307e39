#pragma once
// Making UI objects from code: a GameObject with its RectTransform, and optionally one widget.

#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

GameObject* CreateUiObject(std::string name, Transform* parent = nullptr);

template <class Widget, class... Args>
Widget* CreateWidget(std::string name, Transform* parent, Args&&... args) {
    return CreateUiObject(std::move(name), parent)->AddComponent<Widget>(std::forward<Args>(args)...);
}

}  // namespace engine::ui
