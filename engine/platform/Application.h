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
    static std::string productName();
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // Asks the runtime to quit (OnApplicationQuit goes to every live script).
    static void Quit();
};

}  // namespace engine
