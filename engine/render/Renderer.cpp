#include "engine/render/Renderer.h"

#include "engine/object/Transform.h"

namespace engine {

Renderer::Renderer(const Renderer& other)
    : Component(other), enabled(other.enabled), materials_(other.materials_), localBounds_(other.localBounds_) {}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
    } else {
        materials_.front() = std::move(material);
    }
    ownsFirst_ = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    ownsFirst_ = false;
}

std::shared_ptr<Material> Renderer::material() {
    if (materials_.empty() || !materials_.front()) return nullptr;
    if (!ownsFirst_) {
        materials_.front() = std::make_shared<Material>(*materials_.front());
        ownsFirst_ = true;
    }
    return materials_.front();
}

Bounds Renderer::bounds() const {
    const Transform* placement = transform();
    if (!placement) return localBounds_;
    const Vector3 min = localBounds_.min();
    const Vector3 max = localBounds_.max();
    Bounds world(placement->TransformPoint(min), Vector3::zero);
    for (int corner = 1; corner < 8; ++corner) {
        const Vector3 local((corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y, (corner & 4) ? max.z : min.z);
        world.Encapsulate(placement->TransformPoint(local));
    }
    return world;
}

}  // namespace engine
