#include "engine/render/Material.h"

namespace engine {

void Material::SetFloat(std::string_view property, float value) { properties_.SetFloat(property, value); }
float Material::GetFloat(std::string_view property) const { return ValueOrZero(properties_.FindFloat(property)); }
void Material::SetColor(std::string_view property, Color value) { properties_.SetColor(property, value); }
Color Material::GetColor(std::string_view property) const { return ValueOrZero(properties_.FindColor(property)); }
void Material::SetVector(std::string_view property, Vector4 value) { properties_.SetVector(property, value); }
Vector4 Material::GetVector(std::string_view property) const {
    return ValueOrZero(properties_.FindVector(property));
}
void Material::SetTexture(std::string_view property, std::string texturePath) {
    properties_.SetTexture(property, std::move(texturePath));
}
std::string Material::GetTexture(std::string_view property) const {
    return ValueOrZero(properties_.FindTexture(property));
}

bool Material::HasProperty(std::string_view property) const { return properties_.Has(property); }

}  // namespace engine
