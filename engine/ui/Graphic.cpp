/*
 * Supplies a graphic's material and rectangle, falling back when none is set.
 */
#include "engine/ui/Graphic.h"

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

const std::shared_ptr<Material>& Graphic::defaultMaterial() {
    // Built on first use and then shared, so changing it affects the other graphics that fall back
    // to it.
    static const std::shared_ptr<Material> shared = std::make_shared<Material>("Default UI Material", "UI/Default");
    return shared;
}

std::shared_ptr<Material> Graphic::materialForRendering() const { return material ? material : defaultMaterial(); }

RectTransform* Graphic::rectTransform() const {
    return gameObject() ? gameObject()->GetOrAddComponent<RectTransform>() : nullptr;
}

}  // namespace engine::ui
