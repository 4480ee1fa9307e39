#pragma once
// Facts about the device the game runs on. Each is the machine's own until a test or a launcher sets
// it; Reset gives every fact back to the machine.

#include <optional>
#include <string>

namespace engine {

class SystemInfo {
public:
    // Application::deviceUniqueIdentifier unless set.
    static std::string deviceUniqueIdentifier();
    // "<machine> PC" (from uname) unless set.
    static std::string deviceModel();
    // "<system> <release>" (from uname) unless set.
    static std::string operatingSystem();
    // The application's package id: "com.local." + the product name unless set.
    static std::string packageId();
    // The build's version number; 1 unless set.
    static int versionCode();

    struct Facts {
        std::optional<std::string> deviceUniqueIdentifier, deviceModel, operatingSystem, packageId;
        std::optional<int> versionCode;
    };
    // Replaces the set facts (an absent one goes back to the machine's).
    static void Set(Facts facts);
    static void Reset() { Set({}); }
};

}  // namespace engine
