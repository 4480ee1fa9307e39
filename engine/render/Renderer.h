#pragma once
// Something drawn for an object: its materials, the property blocks laid over them and the box it
// covers. Nothing is drawn headless; the state is kept so that tests (and later a window back end)
// can read it. The kinds of renderer are subclasses, told apart by their exact type.

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/object/Component.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

class Renderer : public Component {
public:
    Renderer() = default;
    // A copy shares the materials, not this renderer's own material copies nor its property blocks,
    // which are run-time state.
    Renderer(const Renderer& other);

    bool enabled = true;
    // Draw order among renderers: by sorting layer first, then by order within the layer (lower
    // first). Layer 0 is the default layer.
    int sortingLayerID = 0;
    int sortingOrder = 0;

    // Shared materials: every renderer given the same one draws with it.
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // This renderer's own copy of its first material, made on first use, so changes stay local.
    std::shared_ptr<Material> material();
    // Every material as this renderer's own copy, each made on first use.
    const std::vector<std::shared_ptr<Material>>& materials();
    // Assigning shares the given materials; a later material() or materials() copies them.
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials) { SetSharedMaterials(std::move(materials)); }

    // Property blocks: one for the whole renderer and one per material index, each a copy of the
    // block given. Setting an empty block removes it. Get fills `block` with a copy (empty when none).
    void GetPropertyBlock(MaterialPropertyBlock& block) const;
    void GetPropertyBlock(MaterialPropertyBlock& block, int materialIndex) const;
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    void SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex);
    // Reading the material's block, setting one float in it and writing it back, done in place.
    void SetPropertyBlockFloat(int materialIndex, std::string_view property, float value);
    // The same for the blocks of materials 0 to materialCount - 1, in one pass over the blocks.
    void SetPropertyBlockFloats(int materialCount, std::string_view property, float value);
    // By the property's number, for a writer that sets the same property every frame.
    void SetPropertyBlockFloats(int materialCount, const PropertyId& property, float value);
    // Several floats by number in one pass, each block taking them in the order given: the same
    // blocks as one pass per float would leave.
    struct FloatWrite {
        const PropertyId* property;
        float value;
    };
    void SetPropertyBlockFloats(int materialCount, std::span<const FloatWrite> writes);
    bool HasPropertyBlock() const { return wholeBlock_.has_value() || !indexBlocks_.empty(); }

    // What would be drawn for material `materialIndex`: the value of that index's block, else of
    // the whole-renderer block, else of the material; zero (an empty texture) when none has it.
    float EffectiveFloat(std::string_view property, int materialIndex = 0) const;
    Color EffectiveColor(std::string_view property, int materialIndex = 0) const;
    Vector4 EffectiveVector(std::string_view property, int materialIndex = 0) const;
    std::string EffectiveTexture(std::string_view property, int materialIndex = 0) const;

    // The box of what is drawn, in the object's own space (a mesh's bounds).
    const Bounds& localBounds() const { return localBounds_; }
    void SetLocalBounds(const Bounds& bounds) { localBounds_ = bounds; }
    // The world box around the local box as the transform places it.
    Bounds bounds() const;

private:
    template <class Property>
    void SetFloats(int materialCount, const Property& property, float value);
    MaterialPropertyBlock& BlockAtOrInPlace(int materialIndex);
    template <class Value>
    Value Effective(std::string_view property, int materialIndex,
                    const Value* (PropertySheet::*find)(std::string_view) const) const;

    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;  // per material: already this renderer's own copy
    std::optional<MaterialPropertyBlock> wholeBlock_;
    // By material index, in the order first set: a renderer has a few, searched in place.
    std::vector<std::pair<int, MaterialPropertyBlock>> indexBlocks_;
    const MaterialPropertyBlock* FindBlock(int materialIndex) const;
    MaterialPropertyBlock& BlockAt(int materialIndex);
    Bounds localBounds_;
};

}  // namespace engine
