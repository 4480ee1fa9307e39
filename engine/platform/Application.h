#pragma once
// Facts about the running application, from the current runtime's options.

#include <optional>
#include <string>
#include <string_view>

#include "engine/object/RuntimeOptions.h"

namespace engine {

// How the device reaches the internet, as the platform reports it.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
public:
    // A writable folder kept between runs (made on first use): the runtime's setting, else
    // $XDG_DATA_HOME/<product>, else ~/.local/share/<product>.
    static std::string persistentDataPath();
    static void SetPersistentDataPath(std::string path);

    // An identifier of this device for this application: 32 hex digits drawn at random once and kept
    // in the persistent folder (nothing of the machine's own identity leaves it).
    static std::string deviceUniqueIdentifier();

    // The device's language as the platform numbers them: 0 Afrikaans .. 10 English .. 40 Chinese
    // Simplified, 41 Chinese Traditional, 42 Unknown. From the set value, else LC_ALL, LC_MESSAGES or
    // LANG ("zh_CN.UTF-8" is 40, "zh_TW" 41, "en_US" 10); 42 for a language it does not know.
    static int systemLanguage();
    static void SetSystemLanguage(std::optional<int> language);

    // The device's network reachability: the set value, else the local area network (a desktop is
    // taken to be online; tests and the client's flags set it).
    static NetworkReachability internetReachability();
    static void SetInternetReachability(std::optional<NetworkReachability> reachability);

    static bool isPlaying();
    static RuntimePlatform platform();
    static std::string_view platformName();
    static std::string version();
    static std::string identifier();
    static int versionCode();
    // The machine and the operating system as the device reports them ("x86_64", "Linux 6.1.0").
    static std::string deviceModel();
    static std::string operatingSystem();
    // The two-letter country of the device's locale (LC_ALL, LC_MESSAGES or LANG: "zh_CN.UTF-8" is
    // "CN"); none when the locale names no country.
    static std::optional<std::string> regionCode();
    static std::string productName();
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // Asks the runtime to quit (OnApplicationQuit goes to every live script).
    static void Quit();
};

}  // namespace engine
