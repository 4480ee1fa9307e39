#pragma once
// Base of what a UI object shows: a tint, a material (none means the default UI material) and
// whether it catches pointers.

#include <memory>

#include "engine/math/Color.h"
#include "engine/object/Behaviour.h"
#include "engine/render/Material.h"

namespace engine::ui {

class RectTransform;

class Graphic : public Behaviour {
public:
    Color color = Color::white;
    std::shared_ptr<Material> material;
    bool raycastTarget = true;

    // The material drawn with: the set one, else the default.
    std::shared_ptr<Material> materialForRendering() const;
    static const std::shared_ptr<Material>& defaultMaterial();

    // The object's rectangle, added when it has none yet.
    RectTransform* rectTransform() const;

protected:
    Graphic() = default;
    Graphic(const Graphic& other) = default;
};

}  // namespace engine::ui
