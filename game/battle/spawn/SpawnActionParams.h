#pragma once
// Readers of a spawn action's named parameters. Values come as the JSON reader gave them: numbers,
// texts and booleans, or whole objects and arrays. A missing map, key or null value gives the
// default silently; only failed conversions and unexpected value types are logged.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Vector3.h"
#include "game/data/JsonRecord.h"

class SpawnActionParams {
public:
    using Map = std::map<std::string, nlohmann::json>;

    // The value as an int, a float or a text: a number, a numeric text ("3"), a boolean (1 or 0).
    // A value that does not convert logs "参数转换失败..." and gives the default.
    template <class T>
    static T Get(const Map* map, const std::string& key, T defaultValue);
    // An enumeration value from the value's text, by name or number (case-sensitive).
    template <class E>
    static E GetEnum(const Map* map, const std::string& key, E defaultValue) {
        const nlohmann::json* value = Find(map, key);
        if (!value) return defaultValue;
        const std::optional<E> parsed = json_record::ParseEnum<E>(TextOf(*value));
        return parsed ? *parsed : defaultValue;
    }
    // A position: an object with "x", "y", "z" (a missing member is 0), or a text holding one.
    static engine::Vector3 GetVector3(const Map* map, const std::string& key);
    // A list of ints from an array; empty for anything else.
    static std::vector<int> GetList(const Map* map, const std::string& key);

private:
    // The value under the key; none when the map, the key or a value is missing.
    static const nlohmann::json* Find(const Map* map, const std::string& key);
    static std::string TextOf(const nlohmann::json& value);
};

template <>
int SpawnActionParams::Get<int>(const Map* map, const std::string& key, int defaultValue);
template <>
float SpawnActionParams::Get<float>(const Map* map, const std::string& key, float defaultValue);
template <>
std::string SpawnActionParams::Get<std::string>(const Map* map, const std::string& key, std::string defaultValue);
