#pragma once
// Shader values by property name, of the four kinds a material or a property block carries.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace engine {

class PropertySheet {
public:
    void SetFloat(std::string_view property, float value) { Put(floats_, property, value); }
    void SetColor(std::string_view property, Color value) { Put(colors_, property, value); }
    void SetVector(std::string_view property, Vector4 value) { Put(vectors_, property, value); }
    // Textures are named by resource path.
    void SetTexture(std::string_view property, std::string texturePath) {
        Put(textures_, property, std::move(texturePath));
    }

    // nullptr when the property was never set as that kind.
    const float* FindFloat(std::string_view property) const { return Find(floats_, property); }
    const Color* FindColor(std::string_view property) const { return Find(colors_, property); }
    const Vector4* FindVector(std::string_view property) const { return Find(vectors_, property); }
    const std::string* FindTexture(std::string_view property) const { return Find(textures_, property); }

    bool Has(std::string_view property) const {
        return Find(floats_, property) || Find(colors_, property) || Find(vectors_, property) ||
               Find(textures_, property);
    }
    bool empty() const { return floats_.empty() && colors_.empty() && vectors_.empty() && textures_.empty(); }
    void Clear() {
        floats_.clear();
        colors_.clear();
        vectors_.clear();
        textures_.clear();
    }

private:
    // A sheet holds a handful of names: a flat list searched in place beats a tree of nodes, and a
    // copy into an existing sheet reuses its storage.
    template <class Value>
    using Table = std::vector<std::pair<std::string, Value>>;

    template <class Value>
    static Value* Slot(Table<Value>& table, std::string_view property) {
        for (auto& [name, value] : table) {
            if (name == property) return &value;
        }
        return nullptr;
    }
    template <class Value>
    static void Put(Table<Value>& table, std::string_view property, Value value) {
        if (Value* found = Slot(table, property)) {
            *found = std::move(value);
        } else {
            table.emplace_back(std::string(property), std::move(value));
        }
    }
    template <class Value>
    static const Value* Find(const Table<Value>& table, std::string_view property) {
        for (const auto& [name, value] : table) {
            if (name == property) return &value;
        }
        return nullptr;
    }

    Table<float> floats_;
    Table<Color> colors_;
    Table<Vector4> vectors_;
    Table<std::string> textures_;
};

// The value of a property that was never set: zero, or an empty texture name.
template <class Value>
Value ValueOrZero(const Value* found) {
    return found ? *found : Value{};
}

}  // namespace engine
