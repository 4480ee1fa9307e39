#include "game/data/DataFiles.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/base/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/ConfinedPath.h"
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

// Names come from tables and downloads (a spawn table's name is a map row's text): a name that leaves
// its folder is refused once with a warning, as the resources refuse theirs.
void RefuseOnce(std::string_view where, std::string_view name) {
    static std::string warned;
    const std::string key = std::string(where) + '\n' + std::string(name);
    if (warned == key) return;
    warned = key;
    engine::Debug::LogWarning(std::string(where) + ": refused the file name \"" + std::string(name) +
                              "\", which leaves its folder");
}

// The file of an update set, or none when the name would leave the set's folder.
std::optional<fs::path> UpdateSetFile(std::string_view fileName, std::string_view version) {
    const fs::path folder = fs::path(engine::Application::persistentDataPath()) / "update_data" / std::string(version);
    auto path = engine::ConfinedPath(folder, fileName);
    if (!path) RefuseOnce("Update data", fileName);
    return path;
}

// A local data file, or none when the name would leave the data folder.
std::optional<fs::path> LocalFile(std::string_view dataName) {
    auto path = engine::ConfinedPath(DataFiles::DataPath(), dataName);
    if (!path) RefuseOnce("Local data", dataName);
    return path;
}

// Read buffers kept between tables, so that a table is read into memory that is already there; one
// per table being read at a time on the thread.
class ReadBuffer {
public:
    ReadBuffer() {
        auto& spare = Spare();
        if (!spare.empty()) {
            buffer_ = std::move(spare.back());
            spare.pop_back();
        }
    }
    ~ReadBuffer() { Spare().push_back(std::move(buffer_)); }
    ReadBuffer(const ReadBuffer&) = delete;
    ReadBuffer& operator=(const ReadBuffer&) = delete;

    std::optional<json_record::PaddedText> LoadResource(std::string_view dataName) {
        auto text = engine::Resources::LoadTextInto(dataName, buffer_, json_record::kTextPadding);
        if (!text) return std::nullopt;
        return json_record::PaddedText{*text};
    }

private:
    static std::vector<std::string>& Spare() {
        thread_local std::vector<std::string> spare;
        return spare;
    }
    std::string buffer_;
};

// The test-data server is a development aid: a build to ship never reads it, whatever the switch says.
#ifdef SC_RELEASE_BUILD
constexpr bool kDataTestAllowed = false;
#else
constexpr bool kDataTestAllowed = true;
#endif

// A text read whole (a download, an update set's file) with the padding the table parser needs.
json_record::PaddedText Padded(std::string& text) {
    const std::size_t length = text.size();
    text.append(json_record::kTextPadding, '\0');
    return {std::string_view(text.data(), length)};
}

// How a file is named in errors: below the persistent folder, which holds the user's name on a device.
std::string Shown(std::string_view version, std::string_view fileName) {
    return "update_data/" + std::string(version) + "/" + std::string(fileName);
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
    auto path = UpdateSetFile(fileName, version);
    std::error_code ignored;
    return path && fs::is_regular_file(*path, ignored);
}

std::string DataFiles::ReadDataFromUserData(std::string_view fileName, std::string_view version) {
    if (!IsPlainVersion(version)) {
        throw std::runtime_error("ReadDataFromUserData: refused the version text \"" + std::string(version) + "\"");
    }
    auto path = UpdateSetFile(fileName, version);
    if (!path) throw std::runtime_error("ReadDataFromUserData: refused the file name \"" + std::string(fileName) + "\"");
    auto text = ReadFile(*path);
    if (!text) throw std::runtime_error("ReadDataFromUserData: no file " + Shown(version, fileName));
    return *text;
}

std::optional<std::string> DataFiles::ReadDataFromURL(std::string_view fileName) {
    // The data server's folder is confined as the local ones are.
    if (!engine::IsConfinedForm(fileName) || fileName.find_first_of("?#%\\") != std::string_view::npos) {
        RefuseOnce("ReadDataFromURL", fileName);
        return std::nullopt;
    }
    auto result = engine::WebRequest::Get(StaticDatas::DataBaseURL() + "/" + std::string(fileName));
    if (result.ok()) return std::move(result.text);
    engine::Debug::LogError("ReadDataFromURL:" + std::string(fileName) + " -> " + result.error);
    return std::nullopt;
}

void DataFiles::ReadDataSource(std::string_view dataName,
                               const std::function<void(json_record::PaddedText text)>& parse) {
    // Built only for the sources other than the resources, which find the file themselves.
    const auto jsonName = [&] { return std::string(dataName) + ".json"; };
    if (kDataTestAllowed && GameDataManager::SupportDataTest) {
        auto text = ReadDataFromURL(jsonName());
        if (text && !text->empty()) {
            try {
                parse(Padded(*text));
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
        } else if (IsDataFileExist(jsonName(), version)) {
            std::string text = ReadDataFromUserData(jsonName(), version);
            parse(Padded(text));
            return;
        }
    }
    ReadBuffer buffer;
    if (auto text = buffer.LoadResource(dataName)) parse(*text);
}

void DataFiles::ReadRequiredResource(std::string_view dataName,
                                     const std::function<void(json_record::PaddedText text)>& parse) {
    ReadBuffer buffer;
    auto text = buffer.LoadResource(dataName);
    if (!text) throw json_record::DataError(std::string(dataName), "resource is missing");
    parse(*text);
}

std::optional<std::string> DataFiles::ReadUserDataText(std::string_view dataName, bool isDecode) {
    auto path = LocalFile(dataName);
    if (!path) return std::nullopt;
    auto text = ReadFile(*path);
    if (!text || !isDecode) return text;
    // A file that is not Base64 is read as it stands.
    if (auto decoded = Base64::Decode(*text)) return decoded;
    return text;
}

void DataFiles::WriteUserDataText(std::string_view dataName, const std::string& json, bool isEncode) {
    const auto path = LocalFile(dataName);
    if (!path) {
        engine::Debug::LogError("WriteUserDataServiceRequest: refused the file name \"" + std::string(dataName) + "\"");
        return;
    }
    std::error_code ignored;
    fs::create_directories(path->parent_path(), ignored);
    std::ofstream file(*path, std::ios::binary | std::ios::trunc);
    file << (isEncode ? Base64::Encode(json) : json);
    if (!file.flush()) engine::Debug::LogError("WriteUserDataServiceRequest: could not write " + std::string(dataName));
}
