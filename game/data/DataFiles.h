#pragma once
// The shared game routines that read configuration tables and local data files: where a table comes from
// (data server, update set, shipped resources) and the player's local files under DataPath.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/JsonRecordIO.h"
#include "game/data/JsonTableReader.h"

class DataFiles {
public:
    struct Links {
        // The version folder of the downloaded update set in use (the player record's); empty for none.
        std::function<std::string()> UpdateDataVersion;
    };
    static Links links;

    static constexpr const char* AppName = "Vessmark";
    // The folder of the local data files, ending in "/".
    static std::string DataPath();
    // One table ("Datas/..."): from the data server in the data test mode, else from the active update
    // set when it holds the table, else from the shipped resources; none when no source has it. A
    // malformed table outside the test mode throws json_record::DataError.
    template <class T>
    static std::optional<T> ReadDataServiceRequest(std::string_view dataName);
    // An array table from the shipped resources only; a missing one throws.
    template <class T>
    static std::vector<T> ReadDataArrayServiceRequest(std::string_view dataName);
    static std::optional<std::string> ReadDataFromURL(std::string_view fileName);
    static std::string ReadDataFromUserData(std::string_view fileName, std::string_view version);
    static bool IsDataFileExist(std::string_view fileName, std::string_view version);
    // A version text that can name a folder: letters, digits, '.', '_', '-', and no "..".
    static bool IsPlainVersion(std::string_view version);
    // A local file under DataPath parsed as T; none when the file does not exist.
    template <class T>
    static std::optional<T> ReadUserDataServiceRequest(std::string_view dataName, bool isDecode);
    template <class T>
    static void WriteUserDataServiceRequest(std::string_view dataName, const T& data, bool isEncode);

private:
    // The table's text goes to `parse` padded, so that it is parsed where it was read.
    static void ReadDataSource(std::string_view dataName,
                               const std::function<void(json_record::PaddedText text)>& parse);
    static void ReadRequiredResource(std::string_view dataName,
                                     const std::function<void(json_record::PaddedText text)>& parse);
    static std::optional<std::string> ReadUserDataText(std::string_view dataName, bool isDecode);
    static void WriteUserDataText(std::string_view dataName, const std::string& json, bool isEncode);
};

namespace data_files_detail {

// An ordered_json table keeps its objects' member order; every other type goes through the records'
// JSON form, tables through simdjson, the player's small files through nlohmann.
template <class T>
T ParseData(json_record::PaddedText text, std::string_view context) {
    if constexpr (std::is_same_v<T, nlohmann::ordered_json>) {
        return json_record::ReadOrderedJsonText(text, context);
    } else {
        return json_record::ReadRecordText<T>(text, context);
    }
}

template <class T>
T ParseUserData(std::string_view text, std::string_view context) {
    if constexpr (std::is_same_v<T, nlohmann::ordered_json>) {
        return json_record::ParseOrderedJson(text, context);
    } else {
        return json_record::ReadRecord<T>(json_record::ParseJson(text, context), context);
    }
}

}  // namespace data_files_detail

template <class T>
std::optional<T> DataFiles::ReadDataServiceRequest(std::string_view dataName) {
    std::optional<T> result;
    ReadDataSource(dataName,
                   [&](json_record::PaddedText text) { result = data_files_detail::ParseData<T>(text, dataName); });
    return result;
}

template <class T>
std::vector<T> DataFiles::ReadDataArrayServiceRequest(std::string_view dataName) {
    std::vector<T> result;
    ReadRequiredResource(dataName,
                         [&](json_record::PaddedText text) { result = json_record::ReadTableText<T>(text, dataName); });
    return result;
}

template <class T>
std::optional<T> DataFiles::ReadUserDataServiceRequest(std::string_view dataName, bool isDecode) {
    auto text = ReadUserDataText(dataName, isDecode);
    if (!text) return std::nullopt;
    return data_files_detail::ParseUserData<T>(*text, dataName);
}

template <class T>
void DataFiles::WriteUserDataServiceRequest(std::string_view dataName, const T& data, bool isEncode) {
    // A text that is not UTF-8 is saved with replacement characters rather than lost with the whole file.
    const auto replace = nlohmann::json::error_handler_t::replace;
    WriteUserDataText(dataName, json_record::WriteRecord(data).dump(-1, ' ', false, replace), isEncode);
}
