#pragma once
// The shared game routines.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

class GameHelper {
public:
    // The engine's frame time, kept between a quarter and five times the target frame's length.
    static float deltaTime();

    // Physics layer of living actors.
    static constexpr int ActorLayer = 8;

    // ---- Configuration tables and local data files (GameHelper.DataFiles.cpp) ----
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
    // The Base64 text of the raw LZ4 block of the text; none when it is empty or does not shrink.
    static std::optional<std::string> CompressToBase64(std::string_view json);
    static engine::Ref<engine::GameObject> TryLoadEffect(std::string_view path);

private:
    static void ReadDataSource(std::string_view dataName, const std::function<void(std::string_view text)>& parse);
    static std::string ReadRequiredResource(std::string_view dataName);
    static std::optional<std::string> ReadUserDataText(std::string_view dataName, bool isDecode);
    static void WriteUserDataText(std::string_view dataName, const std::string& json, bool isEncode);
};

#include "game/server/GameHelper.DataFiles.h"
