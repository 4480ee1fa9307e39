#pragma once
// A material: a name, the shader it draws with and its properties by name. A copy owns its own
// properties, so changing it leaves the original (and everything that shares it) alone.

#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/render/PropertySheet.h"

namespace engine {

class Material {
public:
    Material() = default;
    explicit Material(std::string name_, std::string shaderName_ = "Default") :
        name(std::move(name_)), shaderName(std::move(shaderName_)) {}

    // A material stored under the resource root as JSON ({"shader": "...", "color": [r, g, b, a],
    // "floats": {"_Name": value}}), named after the last part of its path. nullptr when the file is
    // missing or unreadable (the cause is logged).
    static std::shared_ptr<Material> Load(std::string_view path);

    std::string name;
    std::string shaderName = "Default";
    // Whether draws of many objects with this material may be batched into one instanced call.
    bool enableInstancing = false;

    // A property that was never set reads as zero (an empty texture name).
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;
    void SetColor(std::string_view property, Color value);
    Color GetColor(std::string_view property) const;
    void SetVector(std::string_view property, Vector4 value);
    Vector4 GetVector(std::string_view property) const;
    // Textures are named by resource path.
    void SetTexture(std::string_view property, std::string texturePath);
    std::string GetTexture(std::string_view property) const;
    bool HasProperty(std::string_view property) const;
    // Where a texture is sampled from: its offset and its scale (tiling), kept beside the texture as
    // "<property>_ST" (scale x, scale y, offset x, offset y). Unset: offset (0, 0), scale (1, 1).
    void SetTextureOffset(std::string_view property, Vector2 offset);
    Vector2 GetTextureOffset(std::string_view property) const;
    void SetTextureScale(std::string_view property, Vector2 scale);
    Vector2 GetTextureScale(std::string_view property) const;
    // The main texture's, "_MainTex".
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(Vector2 offset) { SetTextureOffset("_MainTex", offset); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(Vector2 scale) { SetTextureScale("_MainTex", scale); }

    // The "_Color" property, as the UI and sprite shaders name their tint.
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color value) { SetColor("_Color", value); }

    // Every value set, for lookups that fall back from a property block to the material.
    const PropertySheet& properties() const { return properties_; }

private:
    PropertySheet properties_;
};

}  // namespace engine
