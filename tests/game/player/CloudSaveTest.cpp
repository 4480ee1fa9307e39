// The cloud backup requests, the two restores, the account deletion and the logout.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventHandler.h"
#include "game/core/GameEventManager.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "game/player/UserPrefsX.h"
#include "game/startup/GameLoader.h"
#include "sdk/android/ScriptedActivity.h"
#include "sdk/nakama/InProcessClient.h"

namespace {

using engine::PlayerPrefs;
using sdk::nakama::ApiResponseError;
using sdk::nakama::InProcessClient;

// Runs UserData's cloud calls against an in-process server instead of the network. A test
// registers a handler per request id, makes the call, then steps frames with Answer before it
// looks at the reply. The scripted activity records relaunch and kill calls, and the loading list
// keeps the flags of the loading event in the order they came.
class CloudSave : public ::testing::Test {
protected:
    void SetUp() override {
        StaticsRegistry::ResetAll();
        PlayerPrefs::Close();
        server = std::make_shared<InProcessClient>();
        UserData::Connection.Init(server, sdk::nakama::Session{"token", "", "user", "name", {}});
        loader = engine::GameObject::Create("GameLoader")->AddComponent<GameLoader>();
        // The lambda captures the fixture, as does the listener below, so TearDown has to drop
        // both while the fixture still exists.
        GameLoader::gameLoginLinks.CurrentActivity = [this] { return &activity; };
        // Each event adds one entry, true for show and false for hide, so a list of exactly {true,
        // false} means the loading screen was shown once and hidden again.
        EventDispatcher::AddEventListener(Texts::EventShowLoading,
                                          EventHandler<bool>(this, [this](bool show) { loading.push_back(show); }));
    }
    void TearDown() override {
        GameLoader::gameLoginLinks = {};
        EventDispatcher::Cleanup();
        GameEventManager::Cleanup();
        StaticsRegistry::ResetAll();
        PlayerPrefs::Close();
    }
    void Answer(int frames = 1) { runtime.StepFrames(frames, 0.02f); }
    static std::string Mirror(const char* key) {
        const auto& store = UserPrefsX::UserStore();
        auto found = store.find(key);
        return found == store.end() ? "<none>" : found->get<std::string>();
    }

    // Declared first, so it is destroyed last, after the loader reference, the server and the
    // activity.
    engine::Runtime runtime;
    engine::LogCapture logs;
    std::shared_ptr<InProcessClient> server;
    sdk::android::ScriptedActivity activity;
    GameLoader* loader = nullptr;
    std::vector<bool> loading;
};

TEST_F(CloudSave, ARestoreNeedsABackupLaterThanTheDevice) {
    struct Case {
        std::optional<std::string> deviceTime;
        std::string backup;
        bool restored;
    };
    // The backup wins only when its time reads as a number greater than the device's. Device "4"
    // against backup 5 restores, while "5" against "5" does not, as equal is not later. The time
    // may be a JSON string or a number. A device without a time loses to any readable one, but a
    // backup whose time is absent, null or not numeric never replaces local data.
    const Case cases[] = {
        {std::nullopt, R"({"lastSaveTime":"5","k":"backup"})", true},  // a fresh device
        {"4", R"({"lastSaveTime":5,"k":"backup"})", true},
        {std::nullopt, R"({"k":"backup"})", false},
        {"5", R"({"lastSaveTime":"5","k":"backup"})", false},
        {"9", R"({"lastSaveTime":"5","k":"backup"})", false},
        {std::nullopt, R"({"lastSaveTime":"soon","k":"backup"})", false},
        {std::nullopt, R"({"lastSaveTime":null,"k":"backup"})", false},
        {std::nullopt, "not json", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.backup + " over " + c.deviceTime.value_or("none"));
        // The second case leaves IsRestoreFromStore true and the later ones expect false, so
        // UserPrefsX has to start over for every case.
        StaticsRegistry::Reset("UserPrefsX");
        PlayerPrefs::DeleteAll();
        if (c.deviceTime) PlayerPrefs::SetString("lastSaveTime", *c.deviceTime);
        // Device and backup hold different values under the same key, so the value read at the end
        // tells which side won.
        PlayerPrefs::SetString("k", "local");

        UserData::RestoreGameData(c.backup);
        EXPECT_EQ(UserPrefsX::IsRestoreFromStore, c.restored);
        EXPECT_EQ(UserPrefsX::GetString("k"), c.restored ? "backup" : "local");
    }
}

// Both restores keep what belongs to this device: its session, agreement, product date, login type,
// and the purchases it started or was granted, joined with the backup's.
TEST_F(CloudSave, RestoresKeepTheDevicesSessionAndOrders) {
    // The ordinary restore passes its time check here because the device has no lastSaveTime, so
    // both paths get as far as replacing the data and can share the same expectations.
    for (bool forced : {false, true}) {
        SCOPED_TRACE(forced ? "forced" : "ordinary");
        StaticsRegistry::Reset("UserPrefsX");
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString("nakama.authToken", "auth");
        PlayerPrefs::SetString("nakama.refreshToken", "refresh");
        PlayerPrefs::SetString("nakama.deviceId", "device");
        PlayerPrefs::SetInt("PPKey_IsPrivateAgree", 1);
        PlayerPrefs::SetString("loginType", "TAP");
        PlayerPrefs::SetString("BuyReqList", R"([{"GameOrderId":"g1"}])");
        PlayerPrefs::SetString("PPKey_PurchasedOrderList", R"(["o1"])");
        PlayerPrefs::SetString("coins", "local");
        // The order list is JSON text inside a JSON string, hence the escaped quotes. BuyReqList
        // is missing from the backup on purpose: the device's requests have to survive even when
        // there is nothing to join them with.
        const std::string backup =
            R"({"lastSaveTime":"7","coins":"backup","PPKey_PurchasedOrderList":"[\"o2\",\"o1\"]"})";

        if (forced) {
            UserData::ForceRestoreGameData(backup);
        } else {
            UserData::RestoreGameData(backup);
        }
        EXPECT_TRUE(UserPrefsX::IsRestoreFromStore) << "the record must be read from the backup";
        EXPECT_EQ(UserPrefsX::GetString("coins"), "backup");
        EXPECT_EQ(PlayerPrefs::GetString("nakama.authToken"), "auth");
        EXPECT_EQ(PlayerPrefs::GetString("nakama.refreshToken"), "refresh");
        EXPECT_EQ(PlayerPrefs::GetString("nakama.deviceId"), "device");
        EXPECT_EQ(PlayerPrefs::GetInt("PPKey_IsPrivateAgree"), 1);
        EXPECT_EQ(PlayerPrefs::GetString("loginType"), "TAP");
        // The device's orders come first and the backup's unknown ones follow: ["o1"] joined with
        // ["o2","o1"] gives ["o1","o2"], with o1 kept once.
        EXPECT_EQ(Mirror("PPKey_PurchasedOrderList"), R"(["o1","o2"])");
        EXPECT_EQ(Mirror("BuyReqList"), R"([{"GameOrderId":"g1"}])");
        EXPECT_EQ(PlayerPrefs::GetString("BuyReqList"), R"([{"GameOrderId":"g1"}])") << "on disk before the save";
    }
}

TEST_F(CloudSave, AForcedRestoreWithoutDataIsAWipeThatKeepsTheSession) {
    PlayerPrefs::SetString("nakama.authToken", "auth");
    PlayerPrefs::SetString("coins", "local");
    // With no backup there is nothing to bring coins back from, so the key is gone afterwards,
    // while the session token outlives the wipe just as it does in a restore with data.
    UserData::ForceRestoreGameData(std::nullopt);
    EXPECT_FALSE(UserPrefsX::IsRestoreFromStore) << "the record takes its defaults";
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    EXPECT_EQ(PlayerPrefs::GetString("nakama.authToken"), "auth");
}

TEST_F(CloudSave, TheWriteSendsTheBackupAndItsTimeButNotTheKey) {
    std::vector<bool> results;
    server->Register("write_to_cloud", [](const std::string&) { return R"({"IsSuccess":true})"; });
    UserData::DoWriteToCloud("user_prefs", R"({"a":1})", "123", [&](bool ok) { results.push_back(ok); });
    UserData::DoWriteToCloud("other", R"({"a":1})", "123", [&](bool ok) { results.push_back(ok); });
    Answer();
    const auto calls = server->CallsOf("write_to_cloud");
    ASSERT_EQ(calls.size(), 2u);
    // Comparing the exact text fixes the member order too, and shows that the backup travels as a
    // JSON string rather than as a nested object.
    EXPECT_EQ(*calls[0].Payload, R"({"Timestamp":"123","Payload":"{\"a\":1}"})");
    // The two writes differ only in their key, so equal payloads prove that the key is not part of
    // the request.
    EXPECT_EQ(calls[1].Payload, calls[0].Payload);
    EXPECT_EQ(results, (std::vector<bool>{true, true}));

    // Registering the same id again takes the place of the earlier handler. The thrown error
    // reaches the caller as false and the log as a warning.
    server->Register("write_to_cloud", [](const std::string&) -> std::string { throw ApiResponseError{500, 13, "down"}; });
    UserData::DoWriteToCloud("user_prefs", "{}", "1", [&](bool ok) { results.push_back(ok); });
    Answer();
    EXPECT_EQ(results.back(), false);
    EXPECT_GT(logs.Count(engine::LogLevel::Warning, "Error DoWriteToCloud: down"), 0);

    UserData::Connection = {};
    UserData::DoWriteToCloud("user_prefs", "{}", "1", [&](bool ok) { results.push_back(ok); });
    // No frame is stepped before this check, so the callback must have run inside the call. The
    // four results are two successes, one server error and this one.
    EXPECT_EQ(results.size(), 4u) << "without a connection the answer comes at once";
    EXPECT_EQ(results.back(), false);
}

TEST_F(CloudSave, TheReadAnswersTheBackupAndEndsSilentlyWithoutAConnection) {
    server->Register("read_from_cloud", [](const std::string&) { return R"({"IsSuccess":true,"Payload":"{}"})"; });
    std::vector<std::pair<bool, std::optional<std::string>>> answers;
    UserData::DoReadFromCloud("user_prefs", "5", [&](bool ok, const auto& text) { answers.emplace_back(ok, text); });
    Answer();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].first);
    EXPECT_EQ(answers[0].second, "{}");
    EXPECT_EQ(*server->CallsOf("read_from_cloud")[0].Payload, R"({"Timestamp":"5"})");

    UserData::Connection = {};
    UserData::DoReadFromCloud("user_prefs", "5", [&](bool ok, const auto& text) { answers.emplace_back(ok, text); });
    Answer();
    // Unlike the write, the read never runs its callback when there is no connection, so a caller
    // cannot count on an answer to end its wait.
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(CloudSave, ADeletionTheServerRefusedKeepsEveryLocalValue) {
    struct Case {
        std::string name;
        InProcessClient::Handler handler;
    };
    // One reply arrives properly but says no, the other is an error from the server. Both have to
    // leave the device as it was.
    const Case cases[] = {
        {"refused", [](const std::string&) { return R"({"IsSuccess":false,"Payload":"busy"})"; }},
        {"error", [](const std::string&) -> std::string { throw ApiResponseError{500, 13, "down"}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list grows across cases, and the check below expects the show and hide of this case
        // alone.
        loading.clear();
        UserPrefsX::SetString("coins", "12");
        server->Register("delete_user_all_data", c.handler);
        UserData::DeleteUserDataAndQuit(true);
        Answer();
        EXPECT_EQ(PlayerPrefs::GetString("coins"), "12");
        EXPECT_FALSE(UserPrefsX::IsDeleteUserData);
        // The loading screen has to go away after a failure as well, or the player would be left
        // behind it with the data still in place.
        EXPECT_EQ(loading, (std::vector<bool>{true, false}));
        EXPECT_GT(logs.Count(engine::LogLevel::Warning, "Error delete user data: "), 0);
        EXPECT_EQ(activity.calls().Count("Relaunch"), 0);
    }
}

TEST_F(CloudSave, ADeletionTheServerAcceptedWipesAndRestarts) {
    UserPrefsX::SetString("coins", "12");
    server->Register("delete_user_all_data", [](const std::string&) { return R"({"IsSuccess":true})"; });
    UserData::DeleteUserDataAndQuit(true);
    Answer();
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    // Code that still runs between the wipe and the restart may go on saving. Such a write must
    // not reach PlayerPrefs, or the next start would find values of the deleted account.
    UserPrefsX::SetString("coins", "13");
    EXPECT_FALSE(PlayerPrefs::HasKey("coins")) << "nothing is written after the wipe";
    EXPECT_EQ(activity.calls().Count("Relaunch"), 1);
    EXPECT_EQ(activity.calls().Count("KillProcess"), 1);
    EXPECT_EQ(loading, (std::vector<bool>{true, false}));
}

TEST_F(CloudSave, LogoutWipesWritesNothingDuringItsWaitThenQuits) {
    int sdkLogouts = 0;
    UserData::DoSdkLogout = [&] { ++sdkLogouts; };
    UserPrefsX::SetString("coins", "12");
    UserData::Logout(false);
    // Checked before any frame is stepped, so the SDK logout happens within the call and not after
    // the wait.
    EXPECT_EQ(sdkLogouts, 1);
    // Ten frames of 0.02 s make 0.2 s, so the two writes below fall inside the one-second wait.
    Answer(10);
    UserPrefsX::SetString("coins", "13");
    UserPrefsX::SetInt("level", 3);
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
    EXPECT_FALSE(runtime.quitRequested()) << "a second of game time first";
    // Seventy frames in all make 1.4 s, which is past the wait.
    Answer(60);
    EXPECT_TRUE(runtime.quitRequested());
    EXPECT_EQ(loading, (std::vector<bool>{true, false}));
    EXPECT_TRUE(server->Calls().empty()) << "the logout does not call the server";
}

}  // namespace
