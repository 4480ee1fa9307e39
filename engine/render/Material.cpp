#include "engine/render/Material.h"

namespace engine {
namespace {

template <class Map, class Value>
void Put(Map& map, std::string_view key, Value value) {
    auto it = map.find(key);
    if (it == map.end()) {
        map.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

template <class Map>
typename Map::mapped_type Read(const Map& map, std::string_view key) {
    auto it = map.find(key);
    return it == map.end() ? typename Map::mapped_type{} : it->second;
}

}  // namespace

void Material::SetFloat(std::string_view property, float value) { Put(floats_, property, value); }
float Material::GetFloat(std::string_view property) const { return Read(floats_, property); }
void Material::SetColor(std::string_view property, Color value) { Put(colors_, property, value); }
Color Material::GetColor(std::string_view property) const { return Read(colors_, property); }
void Material::SetVector(std::string_view property, Vector4 value) { Put(vectors_, property, value); }
Vector4 Material::GetVector(std::string_view property) const { return Read(vectors_, property); }
void Material::SetTexture(std::string_view property, std::string texturePath) {
    Put(textures_, property, std::move(texturePath));
}
std::string Material::GetTexture(std::string_view property) const { return Read(textures_, property); }

bool Material::HasProperty(std::string_view property) const {
    return floats_.contains(property) || colors_.contains(property) || vectors_.contains(property) ||
           textures_.contains(property);
}

}  // namespace engine
