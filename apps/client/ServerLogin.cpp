#include "apps/client/ServerLogin.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <thread>

#include "apps/client/NetworkSocket.h"
#include "apps/client/PlaySession.h"
#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SystemInfo.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventHandler.h"
#include "game/core/MessageBoxUIModel.h"
#include "game/data/GameDataManager.h"
#include "game/data/JsonRecord.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "game/player/UserPrefsX.h"
#include "game/battle/spawn/BigMapInfo.h"
#include "game/startup/ByteDanceAD.h"
#include "game/startup/GameLoader.h"
#include "game/startup/GameStartup.h"
#include "game/startup/platform/AndroidActivity.h"
#include "sdk/android/ScriptedActivity.h"
#include "sdk/nakama/Client.h"
#include "sdk/nakama/ServerConfig.h"
#include "sdk/taptap/ScriptedTapSdk.h"

namespace client {
namespace {

constexpr const char* kRefreshTokenKey = "nakama.refreshToken";

// The messages the network client gives when no answer came at all.
bool Unreachable(const std::string& error) {
    return error.find("Game server unreachable") != std::string::npos ||
           error.find("Request timed out") != std::string::npos;
}

std::string Address(const sdk::nakama::ServerConfig& config) {
    return config.Scheme + "://" + config.Host + ":" + std::to_string(config.Port);
}

}  // namespace

std::string LoginSummary::Text(bool withTime) const {
    std::string text = "logged in to " + server + (savedSession ? " with the saved session" : "") + "\n";
    text += "  account: " + accountId + ", name " + name + ", level " + std::to_string(level) + "\n";
    text += "  coins: " + std::to_string(coins) + ", diamonds: " + std::to_string(diamonds) +
            ", energy: " + std::to_string(energy) + "\n";
    text += "  selected map: " + std::to_string(selectedMapId) + (selectedMap.empty() ? "" : " (" + selectedMap + ")") +
            ", main maps open: " + std::to_string(openMaps) + "\n";
    if (withTime) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.3f", secondsToMenu);
        text += "  start to menu: " + std::string(seconds) + " s\n";
    }
    return text;
}

LoginSummary LoginSummary::OfRecord() {
    LoginSummary summary;
    summary.accountId = UserData::UserId;
    summary.name = UserData::UserName;
    const Holdings now = Holdings::Now();
    summary.level = now.level;
    summary.coins = now.coins;
    summary.diamonds = now.diamonds;
    summary.energy = now.energy;
    summary.openMaps = now.openMaps;
    if (const auto map = SelectedMainMap()) {
        summary.selectedMapId = map->Id;
        summary.selectedMap = map->CNShowName;
    }
    return summary;
}

void ForgetPlayer(const std::filesystem::path& dataDir) {
    std::error_code ignored;
    for (const char* name : {"device-id", "PlayerPrefs.dat"}) std::filesystem::remove(dataDir / name, ignored);
}

ServerLogin::ServerLogin(const LaunchOptions& options) : options_(options) {
    GameStartup::ResetStatics();
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::OpenDefault();
    UserData::ReadLanguageConfig();
    if (!options.server.empty()) {
        std::string error;
        if (auto config = sdk::nakama::ServerConfig::FromUrl(options.server, error)) sdk::nakama::ServerConfig::Use(*config);
    }
    summary_.server = Address(sdk::nakama::ServerConfig::Current());
    GameLoader::ServerAccessFactory = [](const std::string& scheme, const std::string& host, int port,
                                         const std::string& serverKey) {
        auto network = std::make_shared<sdk::nakama::Client>(scheme, host, port, serverKey);
        // One quick retry of a call: the login itself is tried again after a failure.
        network->SetRetryPolicy({1, std::chrono::milliseconds(250), 0.25});
        auto socket = std::make_shared<NetworkSocket>(*network);
        return GameLoader::ServerAccess{network, socket};
    };
    // The platform kits' headless defaults: the kit admits the player, the activity records.
    ByteDanceAD::TapSdk = std::make_shared<sdk::taptap::ScriptedTapSdk>();
    AndroidActivity::Install(std::make_shared<sdk::android::ScriptedActivity>());
    // This device's own login: its id is the account's key.
    ByteDanceAD::ExtraData = std::map<std::string, std::string>{
        {"accessToken", engine::SystemInfo::deviceUniqueIdentifier()}, {"loginType", "DEVICE"}};
    GameLoader::LoginUIFactory = {};
    GameLoader::InstallGameLinks();
    // A device login has no kit account for the kit's compliance check to ask about.
    GameLoader::gameLoginLinks.DoTapCompliance = nullptr;
    // No login screen: the game is entered once the loading steps are done.
    GameLoader::gameLoginLinks.LoginScreenLoadingOver = [] {
        if (GameLoader* loader = GameLoader::Instance()) loader->GameStart();
    };
    EventDispatcher::AddEventListener(
        Texts::EventShowMessageBoxUI,
        EventHandler<bool, std::shared_ptr<MessageBoxUIModel>>(this, [this](bool show, std::shared_ptr<MessageBoxUIModel> model) {
            if (show && model) dialogs_.push_back(std::move(model));
        }));
    sink_ = engine::Debug::AddSink([this](engine::LogLevel level, std::string_view message) {
        // The error report's own line only repeats where the login failed.
        if (level >= engine::LogLevel::Error && !message.starts_with("Error in ")) lastError_ = std::string(message);
    });
}

ServerLogin::~ServerLogin() {
    EventDispatcher::RemoveAllEventListeners(this);
    if (sink_ >= 0) engine::Debug::RemoveSink(sink_);
    if (GameLoader* loader = loader_.Get()) engine::Object::DestroyImmediate(loader->gameObject());
    GameLoader::gameLoginLinks = {};
    GameLoader::ServerAccessFactory = {};
    AndroidActivity::Install(nullptr);
    ByteDanceAD::TapSdk.reset();
    ByteDanceAD::ExtraData.reset();
    // The next run in this process opens its own player's store.
    engine::PlayerPrefs::Close();
}

GameLoader* ServerLogin::Loader() const { return loader_.Get(); }

// The frames do not run on while the server is asked: its answers run before the next one however
// long they take, so the start-up takes as many frames, and leaves the clocks where a battle replayed
// from its seed needs them, whatever the network's speed.
void ServerLogin::Frame() {
    engine::Runtime* runtime = engine::Runtime::Current();
    runtime->Step(options_.frameSeconds);
    GameLoader* loader = loader_.Get();
    const sdk::nakama::IClient* client = loader ? loader->client.get() : nullptr;
    const auto limit = std::chrono::steady_clock::now() + kLimit;
    while (client && client->PendingCalls() > 0 && std::chrono::steady_clock::now() < limit) {
        if (runtime->mainThreadQueue()->Drain() == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

int ServerLogin::Run(std::string& error) {
    const auto start = std::chrono::steady_clock::now();
    // The loader goes on without its texts (its screen would show the keys); the play run refuses them.
    try {
        GameDataManager::InitLanguages();
    } catch (const json_record::DataError& refused) {
        error = std::string("the language tables do not load: ") + refused.what();
        return 2;
    }
    const std::string savedRefresh = UserPrefsX::GetString(kRefreshTokenKey, "", false);
    loader_ = engine::GameObject::Create("GameLoader")->AddComponent<GameLoader>();
    int retries = 0;
    auto fail = [&](const std::string& reason) {
        const std::string cause = lastError_.empty() ? std::string("no reason given") : lastError_;
        if (Unreachable(cause)) {
            error = "the game server at " + summary_.server + " cannot be reached: " + cause;
            return 2;
        }
        error = reason + ": " + cause;
        return 3;
    };
    while (!loader_->IsLogined) {
        if (!dialogs_.empty()) {
            const std::shared_ptr<MessageBoxUIModel> dialog = dialogs_.front();
            dialogs_.erase(dialogs_.begin());
            if (retries == kRetries || !dialog->OKCallback) return fail("the game server refused the login");
            ++retries;
            engine::Debug::LogWarning("the login failed (" + lastError_ + "); trying again, " + std::to_string(retries) +
                                      " of " + std::to_string(kRetries));
            // Wall time for a server to come back; the frames wait with it.
            std::this_thread::sleep_for(kRetryWait);
            dialog->OKCallback();
            continue;
        }
        if (std::chrono::steady_clock::now() - start > kLimit) return fail("the login did not end within 60 s");
        Frame();
    }
    summary_ = [&] {
        LoginSummary read = LoginSummary::OfRecord();
        read.server = summary_.server;
        return read;
    }();
    if (GameDataManager::LoadError) {
        error = std::string("the configuration tables do not load: ") + GameDataManager::LoadError->what();
        return 2;
    }
    // A new authentication replaces the refresh token; a refresh of the saved session keeps it.
    summary_.savedSession = !savedRefresh.empty() && savedRefresh == UserPrefsX::GetString(kRefreshTokenKey, "", false);
    summary_.secondsToMenu = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Battle dialogs from here on are the battle screens' own.
    EventDispatcher::RemoveAllEventListeners(this);
    return 0;
}

}  // namespace client
