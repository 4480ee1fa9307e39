/*
 * Holds a renderer's materials and property blocks and answers what value a property ends up with.
 * Materials start out shared and are copied slot by slot when material() or materials() asks for
 * an own one; owned_ records which slots are done and must keep the same length as materials_.
 * Block writes go to wholeBlock_ or to an entry of indexBlocks_, and the Effective calls read
 * index block, whole block and material in that order.
 */
#include "engine/render/Renderer.h"

#include "engine/object/Transform.h"

namespace engine {

// The owned flags start out false, so the new renderer's first material() or materials() makes
// copies of its own. Both block stores start empty.
Renderer::Renderer(const Renderer& other)
    : Component(other), enabled(other.enabled), sortingLayerID(other.sortingLayerID), sortingOrder(other.sortingOrder),
      materials_(other.materials_), owned_(other.materials_.size(), false),
      localBounds_(other.localBounds_) {}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

// Replaces slot 0 and leaves the others as they are. Its flag goes back to false, otherwise
// material() would hand out the shared material as if it were a private copy.
void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        owned_.push_back(false);
    } else {
        materials_.front() = std::move(material);
        owned_.front() = false;
    }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    owned_.assign(materials_.size(), false);
}

// Gives nullptr when there is no first material. Later calls return the same copy until a new
// material is assigned.
std::shared_ptr<Material> Renderer::material() {
    if (materials_.empty() || !materials_.front()) return nullptr;
    if (!owned_.front()) {
        materials_.front() = std::make_shared<Material>(*materials_.front());
        owned_.front() = true;
    }
    return materials_.front();
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    for (std::size_t index = 0; index < materials_.size(); ++index) {
        // Null slots stay null and unowned, so the indices still match those of the property
        // blocks.
        if (owned_[index] || !materials_[index]) continue;
        materials_[index] = std::make_shared<Material>(*materials_[index]);
        owned_[index] = true;
    }
    return materials_;
}

// Get and Set copy into storage that is already there, so a block read and written back every
// frame allocates nothing once both sides hold its properties.
void Renderer::GetPropertyBlock(MaterialPropertyBlock& block) const {
    if (wholeBlock_) {
        block.CopyFrom(*wholeBlock_);
    } else {
        // The caller may be reusing the block, so values from an earlier read have to go.
        block.Clear();
    }
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& block, int materialIndex) const {
    if (const MaterialPropertyBlock* found = FindBlock(materialIndex)) {
        block.CopyFrom(*found);
    } else {
        block.Clear();
    }
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    // An empty block is dropped rather than stored, so that HasPropertyBlock turns false again.
    if (block.isEmpty()) {
        wholeBlock_.reset();
        return;
    }
    if (!wholeBlock_) wholeBlock_.emplace();
    wholeBlock_->CopyFrom(block);
}

void Renderer::SetPropertyBlockFloat(int materialIndex, std::string_view property, float value) {
    BlockAt(materialIndex).SetFloat(property, value);
}

const MaterialPropertyBlock* Renderer::FindBlock(int materialIndex) const {
    for (const auto& [index, block] : indexBlocks_) {
        if (index == materialIndex) return &block;
    }
    return nullptr;
}

// Adds an empty block when the index has none. Adding may move the vector's storage, so a returned
// reference is good only until the next block is added or removed.
MaterialPropertyBlock& Renderer::BlockAt(int materialIndex) {
    for (auto& [index, block] : indexBlocks_) {
        if (index == materialIndex) return block;
    }
    return indexBlocks_.emplace_back(materialIndex, MaterialPropertyBlock{}).second;
}

MaterialPropertyBlock& Renderer::BlockAtOrInPlace(int materialIndex) {
    // An actor's blocks were first set together, so block i usually stands at place i.
    const auto place = static_cast<std::size_t>(materialIndex);
    // With blocks set in the order 2, 0, place 0 holds index 2, so index 0 falls back to the
    // search. A negative index becomes a huge place and fails the size test.
    const bool inPlace = place < indexBlocks_.size() && indexBlocks_[place].first == materialIndex;
    return inPlace ? indexBlocks_[place].second : BlockAt(materialIndex);
}

template <class Property>
void Renderer::SetFloats(int materialCount, const Property& property, float value) {
    for (int index = 0; index < materialCount; ++index) BlockAtOrInPlace(index).SetFloat(property, value);
}

void Renderer::SetPropertyBlockFloats(int materialCount, std::span<const FloatWrite> writes) {
    for (int index = 0; index < materialCount; ++index) {
        // Each block takes its writes before the next is fetched, because fetching may add a block
        // and invalidate this reference.
        MaterialPropertyBlock& block = BlockAtOrInPlace(index);
        for (const FloatWrite& write : writes) block.SetFloat(*write.property, write.value);
    }
}

void Renderer::SetPropertyBlockFloats(int materialCount, std::string_view property, float value) {
    SetFloats(materialCount, property, value);
}

void Renderer::SetPropertyBlockFloats(int materialCount, const PropertyId& property, float value) {
    SetFloats(materialCount, property, value);
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex) {
    if (block.isEmpty()) {
        // Later blocks move down a place: after removing 0 from 0, 1, 2, block 1 stands at place 0
        // and is found by search.
        std::erase_if(indexBlocks_, [materialIndex](const auto& entry) { return entry.first == materialIndex; });
        return;
    }
    BlockAt(materialIndex).CopyFrom(block);
}

// The lookup is passed as a member pointer, so one body serves all four kinds. The pointer is
// tested, not the value: a block that sets 0 still wins over a material holding 1. An index out of
// range or a null material gives the zero value, though the whole block applies to any index.
template <class Value>
Value Renderer::Effective(std::string_view property, int materialIndex,
                          const Value* (PropertySheet::*find)(std::string_view) const) const {
    if (const MaterialPropertyBlock* block = FindBlock(materialIndex)) {
        if (const Value* value = (block->properties().*find)(property)) return *value;
    }
    if (wholeBlock_) {
        if (const Value* value = (wholeBlock_->properties().*find)(property)) return *value;
    }
    if (materialIndex >= 0 && materialIndex < static_cast<int>(materials_.size()) && materials_[materialIndex]) {
        return ValueOrZero((materials_[materialIndex]->properties().*find)(property));
    }
    return Value{};
}

float Renderer::EffectiveFloat(std::string_view property, int materialIndex) const {
    // FindFloat is overloaded; the parameter type of Effective picks the version taking a name.
    return Effective(property, materialIndex, &PropertySheet::FindFloat);
}
Color Renderer::EffectiveColor(std::string_view property, int materialIndex) const {
    return Effective(property, materialIndex, &PropertySheet::FindColor);
}
Vector4 Renderer::EffectiveVector(std::string_view property, int materialIndex) const {
    return Effective(property, materialIndex, &PropertySheet::FindVector);
}
std::string Renderer::EffectiveTexture(std::string_view property, int materialIndex) const {
    return Effective(property, materialIndex, &PropertySheet::FindTexture);
}

Bounds Renderer::bounds() const {
    const Transform* placement = transform();
    if (!placement) return localBounds_;
    const Vector3 min = localBounds_.min();
    const Vector3 max = localBounds_.max();
    // Starts as a zero-size box on the first corner, so the world origin is not drawn in by
    // mistake.
    Bounds world(placement->TransformPoint(min), Vector3::zero);
    for (int corner = 1; corner < 8; ++corner) {
        // The bits of corner choose max or min per axis: 5 is binary 101, so max x, min y, max z.
        // All eight are needed, since under rotation any of them can be outermost.
        const Vector3 local((corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y, (corner & 4) ? max.z : min.z);
        world.Encapsulate(placement->TransformPoint(local));
    }
    return world;
}

}  // namespace engine
