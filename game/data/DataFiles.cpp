#include "game/data/DataFiles.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/base/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/Resources.h"
#include "engine/platform/WebRequest.h"
#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"
#include "game/core/Base64.h"

DataFiles::Links DataFiles::links;

namespace {

namespace fs = std::filesystem;

std::string Lower(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return result;
}

std::optional<std::string> ReadFile(const fs::path& path) { return engine::Resources::ReadFile(path); }

fs::path UpdateSetFile(std::string_view fileName, std::string_view version) {
    return fs::path(engine::Application::persistentDataPath()) / "update_data" / std::string(version) /
           std::string(fileName);
}

}  // namespace

std::string DataFiles::DataPath() {
    const std::string persistent = engine::Application::persistentDataPath();
    if (engine::Application::platform() == engine::RuntimePlatform::Android) {
        return persistent + "/" + Lower(AppName) + "/";
    }
    // The engine has no install data folder to write into; the players keep their files in the
    // persistent folder's "Data".
    return persistent + "/Data/";
}

bool DataFiles::IsPlainVersion(std::string_view version) {
    if (version.empty() || version == "." || version == "..") return false;
    for (char c : version) {
        const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' ||
                           c == '_' || c == '-';
        if (!plain) return false;
    }
    return version.find("..") == std::string_view::npos;
}

bool DataFiles::IsDataFileExist(std::string_view fileName, std::string_view version) {
    // The version comes from a downloaded file: only a plain folder name may reach the path.
    if (!IsPlainVersion(version)) return false;
    std::error_code ignored;
    return fs::is_regular_file(UpdateSetFile(fileName, version), ignored);
}

std::string DataFiles::ReadDataFromUserData(std::string_view fileName, std::string_view version) {
    if (!IsPlainVersion(version)) {
        throw std::runtime_error("ReadDataFromUserData: refused the version text \"" + std::string(version) + "\"");
    }
    auto text = ReadFile(UpdateSetFile(fileName, version));
    if (!text) throw std::runtime_error("ReadDataFromUserData: no file " + UpdateSetFile(fileName, version).string());
    return *text;
}

std::optional<std::string> DataFiles::ReadDataFromURL(std::string_view fileName) {
    auto result = engine::WebRequest::Get(StaticDatas::DataBaseURL() + "/" + std::string(fileName));
    if (result.ok()) return std::move(result.text);
    engine::Debug::LogError("ReadDataFromURL:" + std::string(fileName) + " -> " + result.error);
    return std::nullopt;
}

void DataFiles::ReadDataSource(std::string_view dataName, const std::function<void(std::string_view text)>& parse) {
    const std::string jsonName = std::string(dataName) + ".json";
    if (GameDataManager::SupportDataTest) {
        auto text = ReadDataFromURL(jsonName);
        if (text && !text->empty()) {
            try {
                parse(*text);
                engine::Debug::Log("ReadDataServiceRequest " + std::string(dataName) + " from url succees!");
                return;
            } catch (...) {
                engine::Debug::LogCurrentException();
            }
        }
    } else if (GameDataManager::IsUpdateData) {
        const std::string version = links.UpdateDataVersion ? links.UpdateDataVersion() : std::string();
        if (!version.empty() && !IsPlainVersion(version)) {
            static std::string warned;
            if (warned != version) {
                warned = version;
                engine::Debug::LogWarning("Update data ignored: its version \"" + version + "\" is no plain folder name");
            }
        } else if (IsDataFileExist(jsonName, version)) {
            parse(ReadDataFromUserData(jsonName, version));
            return;
        }
    }
    if (auto text = engine::Resources::LoadText(dataName)) parse(*text);
}

std::string DataFiles::ReadRequiredResource(std::string_view dataName) {
    auto text = engine::Resources::LoadText(dataName);
    if (!text) throw json_record::DataError(std::string(dataName), "resource is missing");
    return *text;
}

std::optional<std::string> DataFiles::ReadUserDataText(std::string_view dataName, bool isDecode) {
    auto text = ReadFile(DataPath() + std::string(dataName));
    if (!text || !isDecode) return text;
    // A file that is not Base64 is read as it stands.
    if (auto decoded = Base64::Decode(*text)) return decoded;
    return text;
}

void DataFiles::WriteUserDataText(std::string_view dataName, const std::string& json, bool isEncode) {
    const fs::path path = DataPath() + std::string(dataName);
    std::error_code ignored;
    fs::create_directories(path.parent_path(), ignored);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << (isEncode ? Base64::Encode(json) : json);
    if (!file.flush()) engine::Debug::LogError("WriteUserDataServiceRequest: could not write " + path.string());
}
