#pragma once
// The game's local key-value store. So far it holds the floats of the aim settings and a few texts
// (the tutorial progress), in memory only; the typed operations over the engine's preference store
// come with the rest of the player data.

#include <string>
#include <string_view>
#include <unordered_map>

#include "game/data/PayloadJson.h"

class UserPrefsX {
public:
    static bool HasKey(std::string_view key) { return floats().contains(std::string(key)); }
    // 0 for a key that is not stored.
    static float GetFloat(std::string_view key) {
        auto it = floats().find(std::string(key));
        return it == floats().end() ? 0.0f : it->second;
    }
    static void SetFloat(std::string_view key, float value) { floats()[std::string(key)] = value; }
    static bool HasStringKey(std::string_view key) { return strings().contains(std::string(key)); }
    // Empty for a key that is not stored.
    static std::string GetString(std::string_view key) {
        auto it = strings().find(std::string(key));
        return it == strings().end() ? std::string() : it->second;
    }
    static void SetString(std::string_view key, std::string value) { strings()[std::string(key)] = std::move(value); }
    // The object as requests send it: compact, declared member order, none left out, enumerations by
    // name. `pretty` is not used.
    template <class T>
    static std::string ToJson(const T& value, bool /*pretty*/ = false) {
        return payload_json::ToJson(value, payload_json::Form::Request);
    }
    static void DeleteAll() {
        floats().clear();
        strings().clear();
    }

private:
    static std::unordered_map<std::string, float>& floats() {
        static std::unordered_map<std::string, float> store;
        return store;
    }
    static std::unordered_map<std::string, std::string>& strings() {
        static std::unordered_map<std::string, std::string> store;
        return store;
    }
};
