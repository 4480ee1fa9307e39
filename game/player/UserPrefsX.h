#pragma once
// The game's local key-value store, over the engine's preference store, with a mirror in memory of
// every entry read or written since start. The mirror is the body of the cloud backup; during a
// restore it is the authority (reads answer from it, writes copy its value into the engine's store);
// after the player's data were wiped every setter refuses to write.
//
// `ignoreStore`: touch only the engine's store, not the mirror, whatever the restore mode says.
// ToJson is also the writer of every request payload.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Vector3.h"
#include "game/data/PayloadJson.h"

class UserPrefsX {
public:
    // The mirror is authoritative (set by a restore, cleared once the record was loaded and saved).
    static bool IsRestoreFromStore;
    // The local data were wiped: setters change nothing and HasKey answers false until the process ends.
    static bool IsDeleteUserData;
    // Save ran since the last cloud save.
    static bool IsSaveData;

    // The mirror: a JSON object in the order its entries were first added.
    static const nlohmann::ordered_json& UserStore();

    // ---- Reading ----
    static bool HasKey(std::string_view key, bool ignoreStore = false);
    // Empty text for an absent key (and for a null mirror value).
    static std::string GetString(std::string_view key, bool ignoreStore = false);
    static std::string GetString(std::string_view key, std::string_view defaultValue, bool ignoreStore = false);
    static std::string GetString(std::string_view key, const char* defaultValue, bool ignoreStore = false) {
        return GetString(key, std::string_view(defaultValue), ignoreStore);
    }
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0, bool ignoreStore = false);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);

    // Arrays are stored as one text: numbers and booleans joined by "|", texts by `separator`. Without
    // a default: empty for an absent key; with one: `defaultSize` copies of it.
    static std::vector<std::int32_t> GetIntArray(std::string_view key);
    static std::vector<std::int32_t> GetIntArray(std::string_view key, std::int32_t defaultValue, int defaultSize);
    static std::vector<float> GetFloatArray(std::string_view key);
    static std::vector<float> GetFloatArray(std::string_view key, float defaultValue, int defaultSize);
    static std::vector<bool> GetBoolArray(std::string_view key);
    static std::vector<bool> GetBoolArray(std::string_view key, bool defaultValue, int defaultSize);
    static std::vector<std::string> GetStringArray(std::string_view key, char separator = '\n');
    static std::vector<std::string> GetStringArray(std::string_view key, char separator, std::string_view defaultValue,
                                                   int defaultSize);
    // Zero unless the key holds at least three floats.
    static engine::Vector3 GetVector3(std::string_view key);

    // The entry as a record's JSON form; `defaultValue` for an absent, empty or unreadable entry.
    // Defined in UserPrefsXObject.h.
    template <class T>
    static T GetObject(std::string_view key, T defaultValue = T{}, bool ignoreStore = false);

    // ---- Writing ----
    // In restore mode (without ignoreStore) the mirror's value is written instead of `value`, and a
    // key the mirror lacks is deleted from the engine's store.
    static void SetString(std::string_view key, std::string_view value, bool ignoreStore = false);
    static void SetInt(std::string_view key, std::int32_t value, bool ignoreStore = false);
    static void SetFloat(std::string_view key, float value);
    // False, writing nothing, for an empty array (and after a wipe).
    static bool SetIntArray(std::string_view key, const std::vector<std::int32_t>& values);
    static bool SetFloatArray(std::string_view key, const std::vector<float>& values);
    static bool SetBoolArray(std::string_view key, const std::vector<bool>& values);
    static bool SetStringArray(std::string_view key, char separator, const std::vector<std::string>& values);
    static bool SetStringArray(std::string_view key, const std::vector<std::string>& values) {
        return SetStringArray(key, '\n', values);
    }
    static void SetVector3(std::string_view key, engine::Vector3 value);
    // The record's JSON form through SetString; false (logged) when it could not be written.
    // Defined in UserPrefsXObject.h.
    template <class T>
    static bool SetObject(std::string_view key, const T& value, bool ignoreStore = false);

    static void DeleteKey(std::string_view key);
    // Empties the mirror and the engine's store, and writes the empty store to disk.
    static void DeleteAll();
    // Writes the engine's store to disk and marks the store changed for the cloud save.
    static void Save();
    static void Flush();

    // ---- The whole store ----
    // The mirror from a JSON object's text: texts, numbers with a "." as doubles, other numbers as
    // integers, booleans, nested objects, lists and nulls. Empty or no text: an empty mirror. Text that
    // is not a JSON object is logged and gives an empty mirror. The engine's store is not touched.
    static void Load(std::optional<std::string_view> data);
    static void Reset();

    // The compact payload form: no white space, declared member order, none left out, enumerations by
    // name, invariant numbers. `pretty` is not used.
    template <class T>
    static std::string ToJson(const T& value, bool /*pretty*/ = false) {
        return payload_json::ToJson(value, payload_json::Form::Request);
    }
    // The mirror, or any untyped value, by the same rules.
    static std::string ToJson(const nlohmann::ordered_json& value, bool pretty = false);

    // The text's UTF-8 bytes as a gzip stream, and back; a stream that does not unpack throws
    // std::runtime_error.
    static std::vector<std::uint8_t> Compress(std::string_view text);
    static std::string Decompress(const std::vector<std::uint8_t>& bytes);
    // The mirror (or `store`) as packed JSON, and a packed JSON object as the new mirror.
    static std::vector<std::uint8_t> GetUserDatas(const nlohmann::ordered_json* store = nullptr);
    static void SetUserDatas(const std::vector<std::uint8_t>& bytes);

    // The mirror itself; public only so the statics registry can put it back.
    static nlohmann::ordered_json currentUserStore;

    // The mirror overlaid with the engine's values of the keys the shipped "PlayerPrefs" list names
    // ([{"Key": ..., "Value": "Int32" | "String" | "Single"}]), as JSON; the mirror itself is not changed.
    static std::string ReadRawUserData();

private:
    static bool ReadText(std::string_view key, bool ignoreStore, std::string& text);
};
