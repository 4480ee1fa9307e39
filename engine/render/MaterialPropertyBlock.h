#pragma once
// Values laid over a renderer's materials for that renderer alone, without copying a material.
// A renderer keeps its own copy of the block it is given: change a block and set it again.

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/PropertySheet.h"

namespace engine {

class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view property, float value) { values_.SetFloat(property, value); }
    void SetFloat(const PropertyId& property, float value) { values_.SetFloat(property, value); }
    void SetColor(std::string_view property, Color value) { values_.SetColor(property, value); }
    void SetVector(std::string_view property, Vector4 value) { values_.SetVector(property, value); }
    void SetTexture(std::string_view property, std::string texturePath) {
        values_.SetTexture(property, std::move(texturePath));
    }

    // A property the block does not hold reads as zero (an empty texture name).
    float GetFloat(std::string_view property) const { return ValueOrZero(values_.FindFloat(property)); }
    Color GetColor(std::string_view property) const { return ValueOrZero(values_.FindColor(property)); }
    Vector4 GetVector(std::string_view property) const { return ValueOrZero(values_.FindVector(property)); }
    std::string GetTexture(std::string_view property) const { return ValueOrZero(values_.FindTexture(property)); }
    bool HasProperty(std::string_view property) const { return values_.Has(property); }

    // Per-instance values of an instanced draw, one entry per instance; setting replaces the whole
    // array. An array never set reads as empty.
    void SetVectorArray(std::string_view property, std::span<const Vector4> values) {
        auto it = vectorArrays_.find(property);
        if (it == vectorArrays_.end()) it = vectorArrays_.emplace(std::string(property), std::vector<Vector4>{}).first;
        it->second.assign(values.begin(), values.end());
    }
    std::span<const Vector4> GetVectorArray(std::string_view property) const {
        auto it = vectorArrays_.find(property);
        return it == vectorArrays_.end() ? std::span<const Vector4>{} : std::span<const Vector4>(it->second);
    }

    // Becomes a copy of `other`, reusing this block's array storage where the names match, so that
    // a block copied every frame does not allocate again.
    void CopyFrom(const MaterialPropertyBlock& other) {
        if (this == &other) return;
        values_ = other.values_;
        std::erase_if(vectorArrays_, [&](const auto& entry) { return !other.vectorArrays_.contains(entry.first); });
        for (const auto& [property, values] : other.vectorArrays_) SetVectorArray(property, values);
    }

    void Clear() {
        values_.Clear();
        vectorArrays_.clear();
    }
    bool isEmpty() const { return values_.empty() && vectorArrays_.empty(); }

    const PropertySheet& properties() const { return values_; }

private:
    PropertySheet values_;
    std::map<std::string, std::vector<Vector4>, std::less<>> vectorArrays_;
};

}  // namespace engine
