#pragma once
// A material: a name, the shader it draws with and its properties by name. A copy owns its own
// properties, so changing it leaves the original (and everything that shares it) alone.

#include <map>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace engine {

class Material {
public:
    Material() = default;
    explicit Material(std::string name_, std::string shaderName_ = "Default") :
        name(std::move(name_)), shaderName(std::move(shaderName_)) {}

    std::string name;
    std::string shaderName = "Default";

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

    // The "_Color" property, as the UI and sprite shaders name their tint.
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color value) { SetColor("_Color", value); }

private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, Vector4, std::less<>> vectors_;
    std::map<std::string, std::string, std::less<>> textures_;
};

}  // namespace engine
