#pragma once
// UserPrefsX's object entries: a record's JSON form as the entry's text. Only the callers that store
// records include this (it brings the JSON reader and writer).

#include <exception>

#include "engine/base/Debug.h"
#include "game/data/JsonRecordIO.h"
#include "game/player/UserPrefsX.h"

template <class T>
T UserPrefsX::GetObject(std::string_view key, T defaultValue, bool ignoreStore) {
    if (!HasKey(key, ignoreStore)) return defaultValue;
    const std::string text = GetString(key, ignoreStore);
    if (text.empty()) return defaultValue;
    try {
        return json_record::ReadRecord<T>(json_record::ParseJson(text, key), key);
    } catch (const std::exception& error) {
        engine::Debug::LogError("GetObject:" + std::string(key) + "\n:" + text + "\n" + error.what());
        return defaultValue;
    }
}

template <class T>
bool UserPrefsX::SetObject(std::string_view key, const T& value, bool ignoreStore) {
    if (IsDeleteUserData) return false;
    try {
        SetString(key, json_record::WriteRecord(value).dump(), ignoreStore);
        return true;
    } catch (const std::exception& error) {
        engine::Debug::LogError("SetObject:" + std::string(key) + "\n" + error.what());
        return false;
    }
}
