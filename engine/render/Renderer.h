#pragma once
// Something drawn for an object: its materials and the box it covers. Nothing is drawn headless; the
// state is kept so that tests (and later a window back end) can read it.

#include <memory>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/object/Component.h"
#include "engine/render/Material.h"

namespace engine {

class Renderer : public Component {
public:
    Renderer() = default;
    // A copy shares the materials, not this renderer's own copy-on-use state.
    Renderer(const Renderer& other);

    bool enabled = true;

    // Shared materials: every renderer given the same one draws with it.
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // This renderer's own copy of its first material, made on first use, so changes stay local.
    std::shared_ptr<Material> material();

    // The box of what is drawn, in the object's own space (a mesh's bounds).
    const Bounds& localBounds() const { return localBounds_; }
    void SetLocalBounds(const Bounds& bounds) { localBounds_ = bounds; }
    // The world box around the local box as the transform places it.
    Bounds bounds() const;

private:
    std::vector<std::shared_ptr<Material>> materials_;
    bool ownsFirst_ = false;
    Bounds localBounds_;
};

}  // namespace engine
