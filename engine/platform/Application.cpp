#include "engine/platform/Application.h"

#include <cstdlib>
#include <filesystem>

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
