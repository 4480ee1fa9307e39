/*
 * Turns table and user-data text into typed values and back, leaving JSON work to json_record.
 * Single values read from a data source or from user data go through ParseData, which picks the
 * target form at compile time; array reads go straight to ReadTable, and writes are serialised
 * through WriteRecord. Access to the text itself stays in the non-template members these templates
 * call.
 */
#pragma once
// The typed halves of GameHelper's table reader and local data files; included by GameHelper.h.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "game/data/JsonRecord.h"
#include "game/server/GameHelper.h"

namespace game_helper_detail {

// An ordered_json table keeps its objects' member order; every other type goes through the records'
// JSON form.
template <class T>
T ParseData(std::string_view text, std::string_view context) {
    // Decided at compile time, so ReadRecord is not instantiated for ordered_json.
    if constexpr (std::is_same_v<T, nlohmann::ordered_json>) {
        try {
            return nlohmann::ordered_json::parse(text);
        } catch (const nlohmann::json::parse_error& e) {
            // Rethrown as DataError so that the message carries the context, which the callers
            // here set to the data name.
            throw json_record::DataError(std::string(context), std::string("malformed JSON: ") + e.what());
        }
    } else {
        return json_record::ReadRecord<T>(json_record::ParseJson(text, context), context);
    }
}

}  // namespace game_helper_detail

template <class T>
std::optional<T> GameHelper::ReadDataServiceRequest(std::string_view dataName) {
    std::optional<T> result;
    // The result stays empty unless ReadDataSource runs the callback.
    ReadDataSource(dataName, [&](std::string_view text) { result = game_helper_detail::ParseData<T>(text, dataName); });
    return result;
}

template <class T>
std::vector<T> GameHelper::ReadDataArrayServiceRequest(std::string_view dataName) {
    return json_record::ReadTable<T>(json_record::ParseJson(ReadRequiredResource(dataName), dataName), dataName);
}

template <class T>
std::optional<T> GameHelper::ReadUserDataServiceRequest(std::string_view dataName, bool isDecode) {
    auto text = ReadUserDataText(dataName, isDecode);
    // Missing text gives nullopt; text that is present but malformed throws for an ordered_json
    // target.
    if (!text) return std::nullopt;
    return game_helper_detail::ParseData<T>(*text, dataName);
}

template <class T>
void GameHelper::WriteUserDataServiceRequest(std::string_view dataName, const T& data, bool isEncode) {
    WriteUserDataText(dataName, json_record::WriteRecord(data).dump(), isEncode);
}
