#include "engine/platform/Application.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "engine/object/Runtime.h"

namespace engine {
namespace {

const RuntimeOptions& Options() {
    static const RuntimeOptions defaults;
    Runtime* runtime = Runtime::Current();
    return runtime ? runtime->options() : defaults;
}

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
    const bool valid = id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
    if (valid) return id;
    std::random_device device;
    static constexpr char kHex[] = "0123456789abcdef";
    id.clear();
    for (int i = 0; i < 32; ++i) id += kHex[device() & 0xF];
    std::ofstream(file, std::ios::trunc) << id << '\n';
    return id;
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
    return "Unknown";
}

std::string Application::version() { return Options().version; }

std::string Application::productName() { return Options().productName; }

int Application::targetFrameRate() { return Options().targetFrameRate; }

void Application::SetTargetFrameRate(int framesPerSecond) {
    if (Runtime* runtime = Runtime::Current()) runtime->options().targetFrameRate = framesPerSecond;
}

void Application::Quit() {
    if (Runtime* runtime = Runtime::Current()) runtime->Quit();
}

}  // namespace engine
