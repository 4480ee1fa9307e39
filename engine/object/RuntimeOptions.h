#pragma once
// Start-up settings of a runtime and the application facts it reports. Empty paths mean the
// defaults (the repository's resources/ folder; a folder under the user's data home).

#include <filesystem>
#include <string>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

struct RuntimeOptions {
    std::filesystem::path resourceRoot;
    std::filesystem::path persistentDataPath;
    std::string productName = "survival-client";
    std::string version = "1.0.0";
    // The package identifier and its whole-number build, as an installed package reports them.
    std::string identifier = "com.survival.client";
    int versionCode = 1;
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    int targetFrameRate = -1;
};

}  // namespace engine
