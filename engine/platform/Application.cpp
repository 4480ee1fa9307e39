/*
 * Answers questions about the running program from three sources: the current runtime's options,
 * the process environment and the operating system. Most getters read through one helper that
 * falls back to default options when no runtime exists, so they can be called before startup or
 * after shutdown. The setters for options write into the live runtime and do nothing without one.
 * The language and reachability overrides sit in function-local statics instead, so they need no
 * runtime and outlast it.
 */
#include "engine/platform/Application.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string_view>

#include <sys/utsname.h>

#include "engine/object/Runtime.h"

namespace engine {
namespace {

const RuntimeOptions& Options() {
    static const RuntimeOptions defaults;
    Runtime* runtime = Runtime::Current();
    return runtime ? runtime->options() : defaults;
}

// A variable that is set but empty counts as unset, so the search moves on; the temporary
// directory is the last resort.
std::filesystem::path DefaultDataHome() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return xdg;
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local" / "share";
    return std::filesystem::temp_directory_path();
}

}  // namespace

std::string Application::persistentDataPath() {
    const RuntimeOptions& options = Options();
    std::filesystem::path path = options.persistentDataPath;
    if (path.empty()) path = DefaultDataHome() / options.productName;
    // The error code keeps a failed creation from throwing. The path is returned either way, so a
    // caller learns of an unusable folder only when it opens something there.
    std::error_code ignored;
    std::filesystem::create_directories(path, ignored);
    return path.string();
}

void Application::SetPersistentDataPath(std::string path) {
    if (Runtime* runtime = Runtime::Current()) runtime->options().persistentDataPath = std::move(path);
}

std::string Application::deviceUniqueIdentifier() {
    const std::filesystem::path file = std::filesystem::path(persistentDataPath()) / "device-id";
    std::string id;
    if (std::ifstream in(file); in) std::getline(in, id);
    // A missing file leaves the id empty and fails here too, as does a cut-off line, an uppercase
    // digit or a trailing carriage return (33 characters). Any of these leads to a new id that
    // replaces the file's content.
    const bool valid = id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
    if (valid) return id;
    std::random_device device;
    static constexpr char kHex[] = "0123456789abcdef";
    id.clear();
    // The mask keeps the low four bits, 0 to 15, so the index stays on the 16 digits and never
    // reaches the terminating zero.
    for (int i = 0; i < 32; ++i) id += kHex[device() & 0xF];
    std::ofstream(file, std::ios::trunc) << id << '\n';
    return id;
}

namespace {

// One slot shared by the setter and the reader; while it is empty, the environment decides.
std::optional<int>& SetLanguage() {
    static std::optional<int> language;
    return language;
}

// ISO 639-1 codes in the platform's numbering (Chinese apart: its script follows the region).
int LanguageOfCode(std::string_view code, std::string_view region) {
    struct Code {
        const char* code;
        int language;
    };
    static constexpr Code kCodes[] = {
        {"af", 0},  {"ar", 1},  {"eu", 2},  {"be", 3},  {"bg", 4},  {"ca", 5},  {"cs", 7},  {"da", 8},
        {"nl", 9},  {"en", 10}, {"et", 11}, {"fo", 12}, {"fi", 13}, {"fr", 14}, {"de", 15}, {"el", 16},
        {"he", 17}, {"hu", 18}, {"is", 19}, {"id", 20}, {"it", 21}, {"ja", 22}, {"ko", 23}, {"lv", 24},
        {"lt", 25}, {"nb", 26}, {"no", 26}, {"nn", 26}, {"pl", 27}, {"pt", 28}, {"ro", 29}, {"ru", 30},
        {"sh", 31}, {"hr", 31}, {"sr", 31}, {"sk", 32}, {"sl", 33}, {"es", 34}, {"sv", 35}, {"th", 36},
        {"tr", 37}, {"uk", 38}, {"vi", 39},
    };
    // Only these three regions select 41; a bare "zh" has an empty region and gives 40.
    if (code == "zh") return region == "TW" || region == "HK" || region == "MO" ? 41 : 40;
    for (const Code& c : kCodes) {
        if (code == c.code) return c.language;
    }
    return 42;
}

}  // namespace

int Application::systemLanguage() {
    if (SetLanguage()) return *SetLanguage();
    // The first variable that is not empty decides alone: an unknown language in LC_ALL gives 42
    // even if LANG names a known one.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        const std::string_view text(value);
        if (text == "C" || text == "POSIX" || text.starts_with("C.")) return 10;
        // "de_AT.UTF-8" gives code "de" and region "AT", hence 15. Without any separator the
        // search returns npos and the whole text is the code.
        const std::string_view code = text.substr(0, text.find_first_of("_.@"));
        std::string_view region;
        if (const auto underscore = text.find('_'); underscore != std::string_view::npos) {
            region = text.substr(underscore + 1, 2);
        }
        return LanguageOfCode(code, region);
    }
    return 10;
}

void Application::SetSystemLanguage(std::optional<int> language) { SetLanguage() = language; }

namespace {
std::optional<NetworkReachability>& SetReachability() {
    static std::optional<NetworkReachability> reachability;
    return reachability;
}
}  // namespace

NetworkReachability Application::internetReachability() {
    return SetReachability().value_or(NetworkReachability::ReachableViaLocalAreaNetwork);
}

void Application::SetInternetReachability(std::optional<NetworkReachability> reachability) {
    SetReachability() = reachability;
}

bool Application::isPlaying() { return Runtime::Current() != nullptr; }

RuntimePlatform Application::platform() { return Options().platform; }

std::string_view Application::platformName() {
    switch (platform()) {
        case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
        case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
        case RuntimePlatform::OSXPlayer: return "OSXPlayer";
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
    }
    // Reached only by a value outside the listed platforms.
    return "Unknown";
}

std::string Application::version() { return Options().version; }

std::string Application::identifier() { return Options().identifier; }

int Application::versionCode() { return Options().versionCode; }

std::string Application::deviceModel() {
    utsname names{};
    if (::uname(&names) != 0) return "Unknown";
    return names.machine;
}

std::string Application::operatingSystem() {
    utsname names{};
    if (::uname(&names) != 0) return "Unknown";
    return std::string(names.sysname) + " " + names.release;
}

std::optional<std::string> Application::regionCode() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        const std::string_view text(value);
        const auto underscore = text.find('_');
        // The search ends here as well: with LC_ALL "C" and LANG "zh_CN" the answer is none.
        if (underscore == std::string_view::npos) return std::nullopt;
        // For "zh_CN.UTF-8" the underscore is at 2 and the dot at 5, so the length is 5 - 2 - 1 =
        // 2. With no suffix the length is huge and substr stops at the end of the text. A region
        // such as "419" has three characters and is turned down below.
        const std::string_view region = text.substr(underscore + 1, text.find_first_of(".@", underscore) - underscore - 1);
        if (region.size() != 2) return std::nullopt;
        return std::string(region);
    }
    return std::nullopt;
}

std::string Application::productName() { return Options().productName; }

int Application::targetFrameRate() { return Options().targetFrameRate; }

void Application::SetTargetFrameRate(int framesPerSecond) {
    if (Runtime* runtime = Runtime::Current()) runtime->options().targetFrameRate = framesPerSecond;
}

void Application::Quit() {
    if (Runtime* runtime = Runtime::Current()) runtime->Quit();
}

}  // namespace engine
