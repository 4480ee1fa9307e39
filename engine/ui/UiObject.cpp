/*
 * Creates a named GameObject under the given parent and adds a RectTransform to it.
 */
#include "engine/ui/UiObject.h"

namespace engine::ui {

GameObject* CreateUiObject(std::string name, Transform* parent) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    object->AddComponent<RectTransform>();
    return object;
}

}  // namespace engine::ui
