#pragma once
// Shader values by property name, of the four kinds a material or a property block carries.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace engine {

// A property name with its number for the process, found once (keep it in a static), so that code
// writing the same property every frame compares numbers instead of names. Every sheet entry
// carries the number of its name: one name, one number.
class PropertyId {
public:
    explicit PropertyId(std::string_view name);

    int id() const { return id_; }
    const std::string& name() const { return *name_; }

private:
    int id_;
    const std::string* name_;  // the registry's copy, kept for the process
};

class PropertySheet {
public:
    void SetFloat(std::string_view property, float value) { Put(floats_, property, value); }
    void SetFloat(const PropertyId& property, float value) { Put(floats_, property, value); }
    void SetColor(std::string_view property, Color value) { Put(colors_, property, value); }
    void SetVector(std::string_view property, Vector4 value) { Put(vectors_, property, value); }
    // Textures are named by resource path.
    void SetTexture(std::string_view property, std::string texturePath) {
        Put(textures_, property, std::move(texturePath));
    }

    // nullptr when the property was never set as that kind.
    const float* FindFloat(std::string_view property) const { return Find(floats_, property); }
    const float* FindFloat(const PropertyId& property) const { return Find(floats_, property); }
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
    struct Entry {
        std::string name;
        int id;
        Value value;
    };
    template <class Value>
    using Table = std::vector<Entry<Value>>;

    // The number of a name new to a sheet; entries are added rarely, so the registry's lock is
    // taken only then.
    static int IdOf(std::string_view property);

    template <class Value>
    static Value* Slot(Table<Value>& table, std::string_view property) {
        for (Entry<Value>& entry : table) {
            if (entry.name == property) return &entry.value;
        }
        return nullptr;
    }
    template <class Value>
    static void Put(Table<Value>& table, std::string_view property, Value value) {
        if (Value* found = Slot(table, property)) {
            *found = std::move(value);
        } else {
            table.push_back({std::string(property), IdOf(property), std::move(value)});
        }
    }
    template <class Value>
    static void Put(Table<Value>& table, const PropertyId& property, Value value) {
        for (Entry<Value>& entry : table) {
            if (entry.id == property.id()) {
                entry.value = std::move(value);
                return;
            }
        }
        table.push_back({property.name(), property.id(), std::move(value)});
    }
    template <class Value>
    static const Value* Find(const Table<Value>& table, std::string_view property) {
        for (const Entry<Value>& entry : table) {
            if (entry.name == property) return &entry.value;
        }
        return nullptr;
    }
    template <class Value>
    static const Value* Find(const Table<Value>& table, const PropertyId& property) {
        for (const Entry<Value>& entry : table) {
            if (entry.id == property.id()) return &entry.value;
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
