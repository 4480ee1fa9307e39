/*
 * Materials read and write their values through a property sheet they own, and can be built from
 * JSON resources. Getters turn a missing entry into a zero value. A texture's offset and scale
 * share one vector entry in that sheet, so each of their setters has to carry the other's half
 * over. Load applies its fields through the public members, and a field that is absent or of the
 * wrong type leaves the default in place.
 */
#include "engine/render/Material.h"

#include <nlohmann/json.hpp>

#include "engine/base/Debug.h"
#include "engine/platform/Resources.h"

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

namespace {

// "_MainTex" gives "_MainTex_ST", an ordinary vector entry that GetVector and SetVector reach
// under that name too.
std::string TilingName(std::string_view property) { return std::string(property) + "_ST"; }

}  // namespace

void Material::SetTextureOffset(std::string_view property, Vector2 offset) {
    const std::string name = TilingName(property);
    const Vector4* kept = properties_.FindVector(name);
    // A first write starts from scale (1, 1), so setting only the offset (0.5, 0) stores (1, 1,
    // 0.5, 0) and not a zero scale.
    const Vector4 tiling = kept ? *kept : Vector4(1, 1, 0, 0);
    properties_.SetVector(name, Vector4(tiling.x, tiling.y, offset.x, offset.y));
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
    const Vector4* kept = properties_.FindVector(TilingName(property));
    return kept ? Vector2(kept->z, kept->w) : Vector2(0, 0);
}

void Material::SetTextureScale(std::string_view property, Vector2 scale) {
    const std::string name = TilingName(property);
    const Vector4* kept = properties_.FindVector(name);
    const Vector4 tiling = kept ? *kept : Vector4(1, 1, 0, 0);
    properties_.SetVector(name, Vector4(scale.x, scale.y, tiling.z, tiling.w));
}

Vector2 Material::GetTextureScale(std::string_view property) const {
    const Vector4* kept = properties_.FindVector(TilingName(property));
    return kept ? Vector2(kept->x, kept->y) : Vector2(1, 1);
}

}  // namespace engine

namespace engine {

std::shared_ptr<Material> Material::Load(std::string_view path) {
    const std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        Debug::LogWarning("Material not found: " + std::string(path));
        return nullptr;
    }
    // With exceptions turned off, malformed text gives a discarded value, which is not an object,
    // so the test below catches bad syntax as well as a wrong top level.
    const nlohmann::json data = nlohmann::json::parse(*text, nullptr, false);
    if (!data.is_object()) {
        Debug::LogWarning("Material is not a JSON object: " + std::string(path));
        return nullptr;
    }
    // "ui/icons/Glow" is named "Glow"; a path without a slash is used whole.
    const std::size_t slash = path.rfind('/');
    auto material = std::make_shared<Material>(std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)));
    if (auto shader = data.find("shader"); shader != data.end() && shader->is_string()) {
        material->shaderName = shader->get<std::string>();
    }
    if (auto color = data.find("color"); color != data.end() && color->is_array() && color->size() == 4) {
        Color value;
        bool numbers = true;
        // All four entries are checked before any is read, because get<float> throws on a string.
        // A colour with one bad entry is skipped whole, not applied in part.
        for (std::size_t i = 0; i < 4; ++i) numbers = numbers && (*color)[i].is_number();
        if (numbers) {
            value = {(*color)[0].get<float>(), (*color)[1].get<float>(), (*color)[2].get<float>(),
                     (*color)[3].get<float>()};
            material->SetColor(value);
        }
    }
    if (auto floats = data.find("floats"); floats != data.end() && floats->is_object()) {
        for (const auto& [key, value] : floats->items()) {
            // A value that is not a number is passed over alone; the rest still load.
            if (value.is_number()) material->SetFloat(key, value.get<float>());
        }
    }
    return material;
}

}  // namespace engine
