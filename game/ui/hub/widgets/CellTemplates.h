#pragma once
// The list cells' templates: each built once per runtime from its layout description
// (resources/UILayouts/<name>.json) into a template object that never wakes, and copied under the
// screens' containers. A cell binds its widgets by name, so copies and templates alike find theirs.

#include <functional>
#include <string_view>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

namespace celltemplates {

// The template of `layout`, built on first use with `setup` (which adds the cell's component);
// nullptr, logged, when the layout does not build.
engine::GameObject* Load(std::string_view layout, const std::function<void(engine::GameObject& root)>& setup);
// A live copy under `parent`, at the parent's origin, shown; nullptr without a template.
engine::GameObject* Copy(const engine::GameObject* templateObject, engine::Transform* parent);

// The first object of that name in the subtree (the root included); none when missing.
engine::Ref<engine::GameObject> FindObject(engine::Transform* root, std::string_view name);
template <class T>
engine::Ref<T> Find(engine::Transform* root, std::string_view name) {
    engine::Transform* found = root->FindInSubtree(name);
    T* component = found ? found->gameObject()->GetComponent<T>() : nullptr;
    return component ? engine::Ref<T>(component) : engine::Ref<T>();
}

}  // namespace celltemplates
