#pragma once
// Helpers on transforms.

namespace engine {
class Component;
class Transform;
namespace ui {
class RectTransform;
}
}  // namespace engine

class TransformExtensions {
public:
    // The component's rectangle, or nullptr for an object placed by a plain transform only.
    static engine::ui::RectTransform* RectTransform(const engine::Component& component);
    // Destroys every direct child at the end of the frame.
    static void DestroyChildren(engine::Transform& transform);
};
