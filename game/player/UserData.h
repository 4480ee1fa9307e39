#pragma once
// The player's whole state: the entries kept in the local store, the server's record blocks, the game
// clock and the lists the requests fill.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/routine/Routine.h"
#include "game/core/AudioSwitches.h"
#include "game/core/ShakeManager.h"
#include "game/core/DateTime.h"
#include "game/data/GameLanguage.h"
#include "game/data/RewardInfo.h"
#include "game/data/SurvivalCompleteType.h"
#include "game/player/GameConnection.h"
#include "game/player/LoginLoadingState.h"
#include "game/player/WebGetRequest.h"
#include "game/player/UserActivityData.h"
#include "game/player/UserCurrencies.h"
#include "game/player/UserMapData.h"
#include "game/player/UserEquipData.h"
#include "game/player/UserFriendsData.h"
#include "game/player/UserQuestsData.h"
#include "game/player/UserShopData.h"
#include "game/player/UserStatsData.h"
#include "game/meta/ChestType.h"
#include "game/meta/shop/OpenChestMode.h"
#include "game/server/QuestEventMap.h"
#include "sdk/nakama/Event.h"
#include "game/server/PaymentRecords.h"

// Named here only in declarations: the files that use them include their headers.
class MapPassInfo;
struct FriendData;
struct FriendMessage;
struct GameRpcResponse;
struct GuideInfo;
struct LeaderboardRecordList;
struct LoginData;
struct LoginRequestData;
struct MailData;
struct MapStartRequest;
struct MapStartResponse;
struct MonthCardRequest;
struct RankingInfo;
struct RedeemCodeRequest;
struct RedeemCodeResponse;
struct ServiceNotice;

class UserData {
public:
    // The version folder of the downloaded update set; empty until the login sets it.
    static std::string UpdateDataVersion;
    // The player's music and sound-effect switches; both on until the settings say otherwise.
    static inline bool& EnableSound = AudioSwitches::EnableSound;
    static inline bool& EnableVoice = AudioSwitches::EnableVoice;
    // The player's double-speed switch, and whether a month card or a speed-up ticket is active to
    // honour it (kept by the progression systems).
    static inline bool UsingQuicklyBattle = false;
    static inline bool HasSpeedUpRight = false;
    // Main maps passed, and the one selected for play.
    static inline int PassedBigMapIndex = 0;
    static inline int SelectedBigMapIndex = 0;
    // The furthest main map opened; enemy growth over waves starts from a level of it.
    static inline int OpenBigMapIndex = 0;
    // Whether the hero aims by itself on hopeless maps.
    static inline bool IsAUTOAimInHopeless = true;
    // The mount the hero takes into battles; 0 for none.
    static inline int SelectedMountId = 0;
    // Boss-party battles played; past StaticDatas::BossPartyMustEquip a boss guarantees its equipment.
    static inline int BossPartyCount = 0;

    // ---- Held counts and switches the battle screens read ----
    // Relive coins and diamonds held; they change only through the record blocks of server replies.
    static int ReliveCoin;
    static int Diamond;
    // Damage numbers are off; saved with the player record.
    static bool IsHideDamage;
    // The senior month card flag of the player's shop record.
    static bool IsBugSeniorMonthCard;
    // Experience the hero needs at `level` to reach the next one.
    static int GetPlayerUpdateExp(int level);
    // The player's level as the battle analytics report it.
    static int BattleUserLevel;
    // Writes every saved entry of the record to the local store and flushes it to the device. Refused
    // (logged) before the first LoadUserData and while the player's data are being deleted; SaveCount
    // counts the calls, refused ones included.
    static void SaveUserData();
    static int SaveCount;
    // Reads the whole record back from the local store, once per login (the steps in UserData.cpp).
    static void LoadUserData();
    // Only refreshes the menu's red dots (UserData.Spending.cpp).
    static void PayReliveCoin(int count, const std::string& reason);
    // Granted or spent diamonds and coins: the server has changed the balance; with `refresh` the
    // currency event (GameEvents::UpdateCurrency with the currency) is raised.
    // A negative diamond amount (a spend) also adds its size to diamondCostDic under `reason`.
    static void PayDiamond(int count, const std::string& reason, bool refresh);
    // Diamonds spent so far, by the spend's source text; stored with the record, never reset.
    static std::map<std::string, int> diamondCostDic;
    static void PayCoin(int count, const std::string& reason, bool refresh);

    // ---- Purchases ----
    // Called by the purchase flow after a purchase succeeded (product id, price) or was cancelled.
    static std::function<void(const std::string&, float)> OnPurchaseSuccess;
    static std::function<void(const std::string&)> OnPurchaseCancel;
    using PurchaseReply = std::function<void(bool success, const std::string& payload)>;
    // Seconds of game time a debounced request key (a product's purchase among them) stays busy at
    // most while it waits for its reply.
    static float TimeoutSeconds;
    // "purchase" (UserData.Purchase.cpp): the server settles `productName` with `payload` (JSON text,
    // or none: null on the wire) and `source`; the reply's blocks are merged, then (IsSuccess, Payload).
    // A second request for a name still in flight is refused at once with (false, nothing).
    static void DoPurchase(const std::string& productName, const std::optional<std::string>& payload,
                           const std::string& source, PurchaseReply reply);

    // ---- Payments (UserData.Payment.cpp) ----
    // Real-money purchases not yet confirmed, oldest first; and the order ids and game order ids of
    // every purchase granted, which only grow. All three are saved with the player record.
    static std::vector<PurchaseRequest> PurchaseRequestList;
    static std::vector<std::string> PurchasedOrderList;
    static std::vector<std::string> PurchasedGameIdList;
    // Both save the record at once, so a purchase started or settled survives a kill.
    static void AddPurchaseRequest(PurchaseRequest purchaseRequest);
    // Removes every entry of that game order id.
    static void RemovePurchaseRequest(const std::string& gameOrderId);
    static PurchaseRequest* GetPurchaseRequest(const std::string& gameOrderId);
    static PurchaseRequest* GetPurchaseRequestByProductId(const std::string& productId);
    static std::vector<PurchaseRequest>& GetPurchaseRequestList();
    // The purchase lists to and from the local store (SaveUserData and LoadUserData call them).
    static void SavePurchaseLists();
    static void LoadPurchaseLists();

    using PayReply = std::function<void(bool success, const std::optional<std::string>& payload)>;
    using BatchReply = std::function<void(bool success, const std::vector<PurchaseResult>& results)>;
    using VaildateReply = std::function<void(bool success, const std::vector<RewardInfo>& rewards, bool isSandbox)>;
    // "create_order": (IsSuccess, Payload) of the reply as it stands; no blocks are merged.
    static void DoPreparePay(const std::string& productId, const std::string& riskControlInfo,
                             const std::string& paymentChannel, PayReply onFinished);
    // "validate_pay" and "repair_pay": (IsSuccess, Payload) after the merge; empty texts are left out.
    static void DoQueryPay(const std::string& gameOrderId, const std::string& receipt, const std::string& errMsg,
                           PayReply onFinished);
    static void DoRepairPay(const std::string& receipt, const std::string& errMsg, const std::string& paymentChannel,
                            const std::string& channelOrderId, const std::string& productId, double purchaseTime,
                            PayReply onFinished);
    // "purchase_validate": `receipt` is written as the SDK message carried it.
    static void DoPurchaseVaildate(const std::string& productId, const std::string& orderId,
                                   const std::string& gameOrderId, const nlohmann::json& receipt, VaildateReply onFinished);
    // "purchase_validate_batch" with the given pending purchases.
    static void DoPurchasesVaildate(const std::vector<PurchaseRequest>& orderIds, BatchReply onFinished);

    // The payment messages of the Android side, as the message bridge received them ({"method", "param",
    // "gameOrderId", "productId", "receipt", ...}).
    static void OnPreparePay(const nlohmann::json& message);
    static void OnPaySuccess(const nlohmann::json& message);
    static void OnPayFailed(const nlohmann::json& message);
    static void OnIAP(const nlohmann::json& message);
    // The game order id of the last confirmation an "OnPaySuccess" started; empty when none runs.
    static std::string lastQueryOrderId;

    // Confirms the pending purchases with the server and settles each result (a confirmed one is
    // granted and removed, a rejected one dropped, an open one kept); then `onFinished` when given.
    static void CheckBuyResults(const std::vector<PurchaseRequest>& purchaseList, BatchReply onFinished = {});
    // The login's and resume's call once the player's data are loaded: the batch, when anything is pending.
    static void CheckPendingPurchases();
    // Grants one confirmed purchase once: an order already granted is only closed towards the SDK.
    static void DoPayPurchase(const std::string& pid, const std::string& orderId, const std::string& gameOrderId,
                              const std::string& channelOrderId, const std::string& paymentChannel,
                              const std::vector<RewardInfo>& rewards, bool isSandbox);
    static void DoPayNotify(const std::string& pid, const std::string& orderId, bool isSandbox);
    static void DoPayNotifyFinished(const std::string& pid, const std::string& orderId, bool isSandbox);
    // Tells the SDK the order is closed; nothing unless all three are known.
    static void DoBuyFinished(const std::string& channelOrderId, const std::string& productId,
                              const std::string& paymentChannel);

    // The grant a product id gets: the first matching row of the product-id table.
    static PurchaseGrant GetPurchaseGrant(const std::string& productId);
    // The tables some rows look into (the shop's props, the actor and weapon skins on sale); a missing
    // one holds nothing.
    struct PurchaseGrantTables {
        std::function<bool(const std::string&)> IsShopProp;
        std::function<bool(const std::string&)> IsActorSkin;
        std::function<bool(const std::string&)> IsWeaponSkin;
    };
    static inline PurchaseGrantTables purchaseGrantTables;
    // The handlers of the grants, set by the shop, troop, equipment and activity systems. `finished`
    // must be called when the grant is done (the month-card trial's analytics wait for it).
    using PurchaseGrantHandler = std::function<void(const PurchaseGrantArgs& args, const std::function<void()>& finished)>;
    static inline std::map<PurchaseGrant, PurchaseGrantHandler> PurchaseGrantHandlers;
    // The payment SDK's calls, set by the SDK facade.
    struct PaymentSdkHooks {
        std::function<void(const std::string& productId, int price, const std::string& gameOrderId,
                           const std::string& productName, const std::string& sdkParam, const std::string& paymentChannel)>
            DoBuy;
        std::function<void(const std::string& channelOrderId, const std::string& productId,
                           const std::string& paymentChannel)>
            DoBuyFinished;
        std::function<void(int amount)> DoTapPaymentSuccess;
        std::function<bool()> IsRunCloud;
        // The main menu's refresh after a purchase (its purchase handler and red dots).
        std::function<void()> OnMenuPurchaseSucceed;
    };
    static inline PaymentSdkHooks paymentSdk;

    // The product descriptions: "ProductDescs_<date>.dat" for the channel "jrtt", else
    // "ProductDescs_<date>_<channel>.dat", in the local data folder; the date under "productDate".
    static std::string GetProductFileName(const std::string& productDate);
    static void ReadProductDescs();
    static void UpdateProductDescs(const std::optional<std::vector<ProductDesc>>& productDescs,
                                   const std::string& productDate);
    static void SaveProductDescs(const std::vector<ProductDesc>& productDescs, const std::string& productDate);
    // The socket's payment result (code 13): read, nothing changes.
    static void OnNotificationPayResult(const std::string& content);

    // The tutorial progress, one entry per step in the order the steps were first known (the order
    // the guide walks them).
    static std::vector<GuideInfo> GuideInfoDic;
    static GuideInfo* FindGuideInfo(int id);
    // Reads the progress saved under "PPKey_GuideInfoDic" and fits it to the current steps: new steps
    // join, removed ones go, and every unfinished step restarts from its predecessor's state. An
    // unreadable save is logged and starts afresh.
    static void LoadGuideInfoDic();

    // Map id -> best survival time in whole seconds (the map block's, raised locally by a defeat).
    static std::map<int, int> LevelAliveTimeDic;
    // A lost battle on a map: its best time becomes the larger of the stored one and the battle's whole
    // seconds; the map data is stored.
    static void BigMapDefeat();

    // ---- The player as the reports and result screens show it ----
    static std::string UserName;
    static int HeadIconId;
    // The selected weapon, and the equipment piece worn as the main weapon.
    static int SelectedSoulId;
    static int MainEquipId;
    // The gold pig's stage (an index into GameDataManager::GoldPigInfos) and its savings progress,
    // 0..StaticDatas::GoldPigMaxProgress; the result screens add to the progress.
    static int GoldPigStage;
    static int GoldPigProgress;
    // The limited-time gift may show now: raises Texts::EventCloseLevelUpUI.
    static void LimitTimeGiftShow();

    // ---- The configuration-data update (UserData.Update.cpp) ----
    // Downloads the zip of table set `version` from `url` into "update_data/<version>" below the
    // persistent data folder and records it in "update_data/update_data.crc", unless that version is
    // recorded already. `version` must be decimal digits; with `sha256` (hex) a download of other bytes
    // is refused and the installed set stays. A network error or time-out retries with twice the
    // time-out (seconds; below 1 means 60, capped at 600), at most four attempts in all.
    static engine::Routine DownloadUpdateData(std::string url, std::string version, int timeout,
                                              std::string sha256 = {});
    // The recorded version, or "default" when none is recorded or the check file cannot be read.
    static std::string GetUpdateDataVersion();
    // One attempt and the retries chained to it.
    static engine::Routine DoUpdateDataDownload(std::string url, std::string version, int timeout,
                                                std::string checkFilePath, std::string sha256 = {}, int attempt = 1);
    // Whether the device can reach the internet; absent means it can.
    static inline std::function<bool()> IsInternetReachable;
    // Real seconds between two looks at a running update download.
    static inline float UpdateDataPollSeconds = 1.0f;
    // ---- The game clock and the day, week and month roll-over (UserData.Clock.cpp) ----
    // The game's time: the last time the server told, run on by the real time since then, so moving
    // the device's clock does not move it. Before the first login it runs from the device's local time
    // taken when it is first read.
    static DateTime Now();
    // Sets the clock (the login and resume replies do).
    static void SetNow(DateTime now);
    // Midnight of Now's date.
    static DateTime Today();
    // Now as seconds since 0001-01-01 00:00.
    static double GetCurrentTimeSecond();
    // A server's date-time text as local time: a zoned text is turned from UTC, a text without a zone
    // counts as UTC; the device's local time for a text that does not parse (logged).
    static DateTime ToLocalDateTime(std::string_view text);
    // The clock's base, public for the statics registry.
    static DateTime lastDateTime;
    static double lastTimeSinceStartup;
    static bool clockStarted;

    // The day of this login (or of the last roll-over seen while running), and of the previous login.
    static DateTime CurrentLoginDate;
    static DateTime LastLoginDate;
    // Per-day values, reset by a new day.
    static int IsFristGame;
    static bool IsRateShownToday;
    static int VideoUpgradeWeaponTimeToday;
    static int VideoUpgradeMercenaryTimeToday;
    // A new day when the two login days differ: resets the per-day values, stores them and raises
    // EventNewDayCome. True when it did.
    static bool RefreshDailyData();
    // A new week when their ISO week numbers differ, or the last login lies in an earlier year: saves
    // the record and raises EventNewUserWeekCome. True when it did.
    static bool RefreshWeeklyData();
    // A new month when their months differ or the last login lies in an earlier year: raises
    // EventNewUserMonthCome.
    static void RefreshMonthData();
    // The three checks in order; saves the record when a day or a week began.
    static void OnLoginRefresh();
    // A new day noticed while the game runs: the day of Today becomes this login's, the three checks
    // run against the last login's day, which then moves on; raises EventOnlineNewDay and refreshes the
    // red dots. Call it before the resume sets LastLoginDate to Today, or no check finds the new day.
    static void OnNewDayWhileRunning();

    // ---- Player identity and login (UserData.Login.cpp) ----
    // The game-server account's id and sequence number; whether the player chose a name.
    static std::string UserId;
    static std::int64_t SequenceId;
    static bool HasRename;

    // ---- Cloud save and restore, deletion, logout (UserData.Cloud.cpp) ----
    // "write_to_cloud" with the backup text and its save time; `key` is not sent. onFinished gets the
    // reply's verdict, false at once without a connection and on any failure.
    static void DoWriteToCloud(const std::string& key, std::string value, const std::string& timestamp,
                               std::function<void(bool)> onFinished);
    // "read_from_cloud": the verdict and the backup text. Without a connection it ends silently.
    static void DoReadFromCloud(const std::string& key, const std::string& timestamp,
                                std::function<void(bool, const std::optional<std::string>&)> onFinished);
    // Replaces the local store by the backup when the backup's "lastSaveTime" is later than the
    // device's; the store then answers from the backup until the login has loaded and saved the record.
    // Session entries, the privacy agreement, product date, login type and the purchase order lists are
    // kept.
    static void RestoreGameData(const std::string& storeData);
    // The same without the time comparison; without data it is a wipe that keeps those entries.
    static void ForceRestoreGameData(const std::optional<std::string>& restoreData);
    // "delete_user_all_data"; only a successful reply wipes the local data, then restarts or quits.
    static void DeleteUserDataAndQuit(bool isRestartGame);
    // Logs out of the SDK, wipes the local data and restarts or quits a second of game time later.
    static void Logout(bool isRestartGame);
    // The login SDK's logout; nothing when unset.
    static std::function<void()> DoSdkLogout;

    // ---- Server requests (UserData.Requests.cpp) ----
    // Every request is a remote procedure through Connection, answered later on the main thread. The
    // payload is the request's record as UserPrefsX::ToJson writes it; the reply is a GameRpcResponse
    // whose blocks replace the local ones (UpdateFromResponse) before the callback runs.
    static GameConnection Connection;
    // True while any request is outstanding (rpcRequestsInFlight above 0).
    static bool isRpcRequest;
    // The player-record blocks the replies replace; none until a reply or the login brings one.
    static std::optional<UserCurrencies> userCurrencies;
    static std::optional<UserMapData> userMapData;
    static std::optional<UserActivityData> userActivityData;
    // Run after a reply replaced the activity block (the battle rebuilds its blessing data).
    static std::function<void()> OnActivityDataReplaced;
    // Run after a reply replaced the statistics block (the energy system reloads) and the equipment
    // block (the equipment system hears of the change); empty until those systems come.
    static std::function<void()> OnStatsDataReplaced;
    static std::function<void()> OnEquipDataReplaced;
    // Replaces each block the reply carries whole, in the order currencies, statistics, equipment, map,
    // quests, activity, shop, friends, each followed by what rebuilds on it; absent blocks stay.
    static void UpdateFromResponse(const GameRpcResponse& response);

    // The network-error dialog of the battle result: retry or abandon (closing it abandons too).
    static void ShowRetryOrAbandonDialog(std::function<void()> retryAction, std::function<void()> abandonAction);

    using MapRewardReply = std::function<void(bool success, const std::optional<std::string>& payload)>;
    using MapExtraRewardReply = std::function<void(bool success, const std::optional<std::vector<RewardInfo>>& rewards)>;
    using SuccessReply = std::function<void(bool success)>;
    using HandlerReply = std::function<void(bool success, const std::optional<std::string>& payload)>;
    // "map_finished": reports the battle. The reply's payload is the JSON list of granted rewards. A won
    // main map the server accepted selects the map it opened. A failed call shows the retry dialog:
    // retry sends the same report again, abandon answers (false, none); the reply comes exactly once.
    static void DoMapReward(int mapIndex, MapPassInfo mapPassInfo, MapRewardReply onFinished);
    // "map_break_off": reports a battle the player quit; any failure answers false.
    static void DoMapBreakOff(MapPassInfo mapPassInfo, SuccessReply onFinished);
    // "map_extra_reward": the report again, for the extra reward; the reply's payload is parsed as a
    // list of rewards. Any failure answers (false, none). `mapIndex` is not sent.
    static void DoMapExtraReward(int mapIndex, MapPassInfo mapPassInfo, MapExtraRewardReply onFinished);
    // "blessing_buff": {"handlerName", "payload"}; raises the currency event after the merge and answers
    // (IsSuccess, Payload); any failure is logged and answers (false, none).
    static void DoBlessingBuff(const std::string& handlerName, const std::optional<std::string>& payload,
                               HandlerReply onFinished);
    // ---- The request frame's bookkeeping (RequestFrame.cpp) ----
    // Requests outstanding on the frame; isRpcRequest is kept true while it is above 0.
    static int rpcRequestsInFlight;
    // Debounced key -> the game time (scaled seconds since start) its request began; erased when it ends.
    static std::map<std::string, float> rpcRequestCount;
    // "get_user_datas": every block again; with `updateCurrencies` the menu's currencies are refreshed.
    // `onFinished` (may be empty) runs when it ended, whatever the outcome.
    static void GetUserDatas(bool updateCurrencies, std::function<void()> onFinished = {});

    // ---- Login and resume (UserData.Login.cpp) ----
    using LoginRequestData = ::LoginRequestData;
    using LoginData = ::LoginData;
    using LoginLoadingState = ::LoginLoadingState;
    using LoginReply = std::function<void(std::optional<LoginData>)>;
    // "user_login": installs what the reply carries (configuration, a newer table set, translations,
    // product descriptions, the clock, every block as the reply has it) and answers with the reply, or
    // none when the call failed or the reply did not parse. An empty `timestamp`, `uploadData` or
    // `lastUserId` is left out of the request. Only `UpdatingData` is reported through onUpdateProgress.
    static void Login(std::optional<std::string> uploadData, bool requireRestoreData,
                      std::optional<std::string> timestamp, std::optional<std::string> lastUserId,
                      LoginReply onFinished, std::function<void(LoginLoadingState)> onUpdateProgress = {});
    // "user_resume": the lighter login after a long pause or at a new day.
    static void OnAppResume(std::optional<std::string> uploadData, bool requireRestoreData,
                            std::optional<std::string> timestamp, LoginReply onFinished);
    // The installed package's version code, and the device's country code ("EN" when it cannot be read).
    static int GetVersionCode();
    static std::string GetRegionCode();
    // The request record the login (or, with `resume`, the resume) sends.
    static LoginRequestData MakeLoginRequest(bool resume, std::optional<std::string> uploadData,
                                             bool requireRestoreData, std::optional<std::string> timestamp,
                                             std::optional<std::string> lastUserId);
    // Where each card or entry id leads (the login reply's); none until a reply brings one.
    static std::optional<std::map<std::string, SurvivalCompleteType>> GotoInfos;
    // What the login hands to neighbours that come with their own features; each may be empty.
    struct LoginLinks {
        // The socket's notification handler, subscribed once per socket.
        std::function<void(const sdk::nakama::Notification&)> onNotification;
        // The stored product descriptions, read before the login is sent.
        std::function<void()> readProductDescs;
        // The reply's descriptions: stored with their date, then merged into the product lookup.
        std::function<void(const std::vector<ProductDesc>&, const std::string&)> saveProductDescs;
        std::function<void(const std::vector<ProductDesc>&, const std::string&)> updateProductDescs;
    };
    static LoginLinks loginLinks;

    // ---- Error reports (UserData.ErrorReport.cpp) ----
    // "report_error": logs "Error in <place>: <message>" and, with a session, sends the place, the message
    // with the stack trace after a line break, and the store entries of `payload` that may leave the
    // device (never a token, key or receipt). `onFinished` (may be empty) runs when it ended.
    static void DoReportError(const std::string& message, const std::string& stackTrace, const std::string& place,
                              const std::string& payload, std::function<void()> onFinished = {});

    // ---- Battle requests (UserData.BattleRequests.cpp) ----
    using MapStartReply = std::function<void(bool success, const std::optional<MapStartResponse>& reply)>;
    // "map_start": asks to enter a map; a refusal answers false with the reply (its Message says why),
    // a failed call (false, none). The reply's BattleId goes back in every report of the battle.
    static void DoMapStart(const MapStartRequest& request, MapStartReply onFinished);
    // "map_sweep": the same form for a map already passed.
    static void DoSweep(const MapStartRequest& request, MapStartReply onFinished);
    // "map_challenge_finished": {"groupId", "index"}; answers the granted rewards, (false, none) on any
    // failure.
    static void DoChallengeReward(int groupId, int index, MapExtraRewardReply onFinished);
    // "get_user_online_energy": merges the statistics block that carries the energy. While another
    // request is in flight it does nothing at all, not even answer; otherwise it always answers.
    static void GetOnlineEnergy(std::function<void()> onFinished);
    // A report whose "map_finished" reached no answer is kept in the store (until an answer comes);
    // the login sends the kept ones again with this, one after the other, and calls `onFinished` when
    // all were tried. The server pays each battle id once, so a report it already has costs nothing.
    static void ResendPendingMapReport(std::function<void()> onFinished = nullptr);
    static std::size_t PendingMapReportCount();
    // ---- Pushed notifications (UserData.Notifications.cpp) ----
    // The socket's notification handler: 10 a mail, 11 the statistics block (then, a second of game
    // time later and only while no battle runs, the level-up screen), 12 the quests fetched again half a
    // second later outside battles, 13 a payment result (not read), 15 a friend message, 101 a
    // scrolling tip. A body that does not read is logged and dropped. The red dots refresh after each.
    static void OnNotificationReceived(const sdk::nakama::Notification& notification);
    // Code 10: the mail stored under the notification's id, first when new, else updated in place.
    static void IncomingNotification(const sdk::nakama::Notification& notification);
    // Code 15: the message stored under the notification's id unless that id is listed.
    static void IncomingFriend(const sdk::nakama::Notification& notification);
    // Subscribes OnNotificationReceived to a socket's event; again on the same socket replaces the old
    // subscription, so a second login does not handle each notification twice.
    static void SubscribeNotifications(sdk::nakama::Event<const sdk::nakama::Notification&>& received);
    // The hub's red-dot refresh, installed by the hub once its markers exist; none does nothing.
    static inline std::function<void()> MenuUpdateRedDot;

    // ---- Mail (game/server/UserData.Mail.cpp) ----
    // The local inbox, newest merges first; absent until the first page or pushed mail.
    static std::optional<std::vector<std::shared_ptr<MailData>>> MailItemList;
    // The cursor of the last mail page that arrived; a failed fetch keeps it.
    static std::string lastCursor;
    // The inbox text table: key -> one text per game language.
    static std::map<std::string, std::vector<std::string>> texts;
    // "fetch_inbox_mails" with {"Limit", "Cursor"} (no cursor on the first fetch); `onFinished`, when
    // given, hears whether the page arrived.
    static void FetchInboxMails(int limit, SuccessReply onFinished = nullptr);
    // Merges a page: each mail in turn to AddOrUpdateMailData, the cursor stored, the red dots raised.
    static void UpdateInboxMessages(const std::vector<MailData>& mails, const std::string& cursor);
    static void AddOrUpdateMailData(const MailData& mail);
    // "claim_inbox_reward" with the ids as a JSON array; debounced under "ClaimInboxMessage". Only a
    // reply the server marks successful marks the mails claimed; the answer is (IsSuccess, Payload),
    // so a refusal shows the server's message. A failed call answers (false, none).
    static void ClaimInboxRewards(const std::vector<std::string>& ids, HandlerReply onFinished);
    // Deletes the mails' notifications on the server, then from the list; `onFinished` hears whether.
    static void DeleteInboxMessages(const std::vector<std::string>& ids, SuccessReply onFinished = nullptr);
    static void FetchInboxTexts();
    // The text of `key` in the game language (the first one when it has none); the key itself when
    // the table has no entry.
    static std::string GetText(const std::string& key);

    // ---- Quests and chests (game/server/UserData.Quests.cpp) ----
    using RewardsReply = std::function<void(const std::optional<std::vector<RewardInfo>>& rewards)>;
    using QuestsReply = std::function<void(bool success)>;
    // "get_quest_datas": the quests block installed; a null reply changes nothing.
    static void GetQuestDatas();
    // "update_quests_data" with the event map; the returned block installed; (true) unless the call
    // failed.
    static void UpdateQuestsData(const QuestEventMap& events, QuestsReply onFinished);
    // The three claims, each debounced by its own key; the answer is the granted rewards, none when
    // the claim was refused, failed or the server said no.
    static void ClaimQuestReward(int questId, const std::string& questGroup, RewardsReply onFinished);
    static void ClaimChestReward(ChestType chestType, int chestId, const std::string& source, RewardsReply onFinished);
    static void OpenChestReward(int chestIdx, int count, OpenChestMode key, int activityId, const std::string& source,
                                RewardsReply onFinished);
    // The payloads the three claims send, as JSON text.
    static std::string ClaimQuestPayload(int questId, const std::string& questGroup);
    static std::string ClaimChestPayload(ChestType chestType, int chestId, const std::string& source);
    static std::string OpenChestPayload(int chestIdx, int count, OpenChestMode key, const std::string& source,
                                        int activityId);

    // ---- Friends and profiles (game/server/UserData.Friends.cpp) ----
    static std::vector<FriendData> FriendBothList;
    static std::vector<FriendData> FriendSendList;
    static std::vector<FriendData> FriendApplyList;
    static std::vector<std::shared_ptr<FriendMessage>> FriendMessageList;
    // The three friend lists (states 0, 1, 2), each read page by page (100 a page, its own cursor) and
    // replaced once all pages arrived; a failed page keeps the list as it was.
    static void GetFriendData();
    static void GetFriendDataInfo(int state, std::vector<FriendData>& friendDatasList);
    // The messages (the whole list, replaced: the fetch starts at the first page, never at the mail's
    // cursor) and the friends block; `onFinished` always runs.
    static void FetchFriendMessages(std::function<void()> onFinished = nullptr);
    static void UpdateFriendMessages(const std::vector<FriendMessage>& messages);
    static void InsertFriendMessage(const FriendMessage& message);
    // "friend_handler" {"HandlerName", "Payload"}: answers (IsSuccess, Payload); a failed call (false,
    // none). `source` is the caller's label, not sent.
    static void DoFriendHandler(const std::string& handlerName, const std::string& payload, const std::string& source,
                                HandlerReply onFinished);
    // "update_user_info" {"handlerName", "payload"}: the currency event, then (IsSuccess, Payload).
    static void DoUpdateUserInfo(const std::string& handlerName, const std::string& payload, HandlerReply onFinished);
    using FriendReply = std::function<void(bool success, const std::optional<FriendData>& data)>;
    // Another player's public profile; always answers, (false, none) when there is none to show.
    static void DoGetOtherUserInfo(const std::string& userId, FriendReply onFinished);
    // A friend listing entry or user record as the screens show it.
    static FriendData ToFriendData(const sdk::nakama::User& user);
    static FriendData ToProfileData(const sdk::nakama::User& user);

    // ---- Feature handlers and ranking (game/server/UserData.Handlers.cpp, UserData.Ranking.cpp) ----
    // {"handlerName", "payload"} to their procedures. The equipment handler sets the in-flight mark;
    // every one answers (IsSuccess, Payload), and a failed call (false, none).
    static void DoEquipHandler(const std::string& handlerName, const std::optional<std::string>& payload,
                               const std::string& source, HandlerReply onFinished);
    static void DoDefenseHandler(const std::string& handlerName, const std::optional<std::string>& payload,
                                 HandlerReply onFinished);
    static void DoBossRankingHandler(const std::string& handlerName, const std::optional<std::string>& payload,
                                     HandlerReply onFinished);
    static void DoRankingHandler(const std::string& handlerName, const std::optional<std::string>& payload,
                                 HandlerReply onFinished);
    // The handler payload: {"handlerName","payload"}, a none payload written as null.
    static std::string HandlerPayload(const std::string& handlerName, const std::optional<std::string>& payload);
    using RankingReply = std::function<void(bool success, const std::optional<LeaderboardRecordList>& list)>;
    // The first 100 records of the leaderboard and the player's own; others' zeros read as defaults,
    // the player's own look is the current local one.
    static void GetRankingList(const std::string& leaderboardId, RankingReply onFinished);
    static RankingInfo ToRankingInfo(const sdk::nakama::LeaderboardRecord& record, int ownWeaponId);
    // ---- Redeem codes and month cards (UserData.Redeem.cpp) ----
    using RedeemReply = std::function<void(bool success, const std::optional<RedeemCodeResponse>& reply)>;
    // "redeem_code": the code as typed; (IsSuccess, the reply's payload read) after the merge; a failed
    // call answers (false, none).
    static void DoRedeemCode(const RedeemCodeRequest& request, RedeemReply onFinished);
    // "recharge_month_card_handler": {"handlerName", "payload" (null when none)}; (IsSuccess, Payload).
    static void DoRechargeMonthCardHandler(const std::string& handlerName, const std::optional<std::string>& payload,
                                           HandlerReply onFinished);
    // The "UpgradeToSVIP" request for a recharge card ending at `endTime`: the index is the days left
    // (rounded up) less one, 0 below a day, kept inside the card's upgrade list.
    static MonthCardRequest MonthCardUpgradeRequest(DateTime now, DateTime endTime,
                                                    const std::vector<std::string>& playIdDays);


    // ---- The server's record blocks and what the game reads through them (UserData.Blocks.cpp) ----
    // Absent until the login reply; a reply that carries one replaces it whole. Every reading below
    // gives its default while its block is absent, so screens may ask before the login.
    static std::optional<UserStatsData> userStatsData;
    static std::optional<UserShopData> userShopData;
    static std::optional<UserQuestsData> userQuestsData;
    static std::optional<UserEquipData> userEquipData;
    static std::optional<UserFriendsData> userFriendsData;
    // The login and resume replies: every block as the reply has it, an absent one included.
    static void ReplaceAllBlocks(const GameRpcResponse& reply);
    // After a block was installed: the quest maps flattened, the activity rebuilt, the held counts
    // (Diamond, ReliveCoin, map indexes, BossPartyCount, MainEquipId, ...) read again.
    static void OnQuestsInstalled();
    static void OnActivityInstalled();
    static void RefreshFromBlocks();
    // The held counts of the named blocks only.
    static void RefreshHeldCounts(bool currencies, bool shop, bool maps, bool activity, bool equips);

    // The flat quest maps by quest id, sharing the quests block's progress records.
    static FlatQuestMap SurvivalQuestsDynamicInfoDic;
    static FlatQuestMap NewbieSevenDynamicInfoDic;
    static FlatQuestMap MatchMissionDynamicInfoDic;
    static FlatQuestMap CNewYearMissionDynamicInfoDic;
    // ---- Activities (game/meta/shop/ActivitySystem.cpp) ----
    // Activity id -> its quests by quest id, and its battle-pass cells by level, from the activity block.
    static std::map<int, FlatQuestMap> ActivitiesDynamicInfoDic;
    static std::map<int, std::map<int, GrowthFundTypeInfo>> ActivitiesBattlePassInfoDic;
    // The summer event's mission table, installed by the summer system; none leaves its map alone.
    static std::function<const QuestStaticMap*()> SummerMissionStaticDataDic;

    // Currencies.
    static int Coin();
    static int ServerCoin() { return Coin(); }
    static int GoldenKey();
    static int SliverKey();
    static int Ticket();
    static int DiamondKey();
    static int TalentPoint();
    static int BossPartyTicket();
    static int WeaponPiece();
    static int ClothingPiece();
    static int NecklacePiece();
    static int BeltPiece();
    static int GlovesPiece();
    static int ShoesPiece();
    static int RoleExp();
    static int ExpeditionCoin();
    static int ServerEnergy();

    // The shop block.
    static bool IsBugLowMonthCard();
    static bool IsBugLowFund();
    static bool IsBugSeniorFund();
    static bool IsBugFristRecharge();
    static bool IsBuySecondRecharge();
    static bool IsBuyThirdRecharge();
    static bool IsBuyRechargeGiftFirst();
    static bool IsGiftPerDaily();
    static bool IsLowDailyCard();
    static bool IsSeniorDailyCard();
    static bool IsLimintTimeGiftShow();
    static bool IsBuyHalloween();
    static bool IsBuyChristmas();
    static DateTime BugLowMonthData();
    static DateTime BugSeniorMonthData();
    static DateTime LastGiftShowDate();
    static DateTime LastLoginRewardData();
    static DateTime LastDayRewardData();
    static DateTime LimintTimeGiftStartTime();
    static DateTime LimintTimeGiftEndTime();
    static DateTime LastLimintTimeGiftShowTime();
    static int GetChestBosIndex();
    static int RechargeDays();
    static int RechargeSecondDays();
    static int RechargeThirdDays();
    static int LuckySpinSignDays();
    static int NewbieSevenDays();
    static int LoginRewardTimes();
    static int DaysRewardTimes();
    static int DiamondBuyEnergyAmount();
    static int LimitTimeGiftIndex();
    static int OfflineVideoCount();
    static int OfflinePhyCount();
    static int VideoBugEnergy();
    // A copy; empty without the block.
    static std::vector<int> RMBBuyDiamondIndexTimes();
    static std::vector<int> RMBBuyGiftIndexTimes();
    static std::vector<int> RMBGiftIndexShowTimes();
    // None without the block or the list.
    static const std::vector<int>* FristRechargeList();
    static const std::vector<int>* SecondRechargeList();
    static const std::vector<int>* ThirdRechargeList();
    static const std::vector<int>* LuckySpinSignGetList();

    // The activity block.
    static int ActivityLevelDaily();
    static int ActivityLevelDailyChest();
    static int ActivityLevelWeekly();
    static int ActivityLevelWeeklyChest();
    static int ActivityLevelNewbie();
    static int ActivityLevelLuckySpin();
    static int ActivityNewbieChest();
    static int ActivityLuckySpinChest();
    static int ExpeditionRemainADCount();
    static const std::vector<int>* ActivityLevelDailyChestList();
    static const std::vector<int>* ActivityLevelWeeklyChestList();
    static const std::vector<int>* ActivityNewbieChestList();
    static const std::vector<int>* ActivityLuckySpinChestList();
    static const std::vector<int>* CNewYearTrainActivityList();
    static const ::UserBattlePassData* LastBattlePassData();
    // The current season, else the previous, else season one; none without the block.
    static const ::UserBattlePassData* GetUserBattlePassData();
    // The owned count of the summer ticket item; 0 without the summer record or its item.
    static int SummerTicket();
    static int SummerPoint();

    // The other blocks.
    static DateTime lastOfflineTime();
    static float RunningTimer();
    static const std::map<int, GrowthFundTypeInfo>* GrowthFundTypeDynamicInfoDic();
    static const std::vector<std::string>* AddFriendApplyingList();
    static int FriendGetEnergyCount();
    static int EnterMapTimes();
    static int PassedHopelessMapIndex();
    static int OpenHopelessMapIndex();
    static int MaxLevelAliveTime();
    static int HasOwnedEquipEnterMapTimes();
    static int ServerSelectedBigMapIndex();
    static const std::vector<int>* RewardedHopelessMapIndex();
    static const std::map<int, int>* LevelPassCountDic();
    static const std::map<int, int>* PassedChallengeMapIndexDic();
    static const std::map<int, std::vector<int>>* RewardedChallengeMapIndexDic();
    // The equipment type of the item in slot 0; -1 without the block, the slot's item id when it is
    // below 1, missing (0) or not owned.
    static int GetMainEquipId();

    // Month cards, counted on the game clock (the low card on Today, the senior on Now). Days: 0 when not bought; the low card's are 0 on its last day
    // and negative after; the senior card's never below 0.
    static int LowMonthCardDays();
    static int SeniorMonthCardDays();
    static int LowMonthCardDays(DateTime now);
    static int SeniorMonthCardDays(DateTime now);
    // The minimum date when not bought.
    static DateTime LowMonthCardEndTime();
    static DateTime SeniorMonthCardEndTime();
    // Purchase totals in currency units; 0 without the block or its records. The limited one counts
    // the purchases after `startMilliseconds` (read on the record's own clock).
    static float CumulativeRecharge();
    static float CumulativeLimitTimeRecharge(std::int64_t startMilliseconds);

    enum class ChallengeMapState { Unlocked = 0, Locked = 1, Passed = 2, Rewarded = 3 };
    // Unlocked (never Locked) above the group's passed index. Without the map block both read zeros
    // and empty lists.
    static ChallengeMapState GetChallengeMapState(int group, int index);
    static ChallengeMapState GetHopelessMapState(int index);

    // ---- The player record's stored entries, load and save (UserData.cpp) ----
    // Each field is kept under the store key named beside it in UserData.cpp's entry table; a field's
    // start-up value here is what it holds before the first load, the table gives its load default.
    static int VerifyCodeCount;
    static bool IsNewUser;
    static DateTime RegisterTime;
    static bool IsNewOpenModuleType;
    static int LoginTimes;
    static int PermissionTimes;
    static int ActiveDay;
    static bool HasChangeLanguage;
    // The device's system-language number (0 Afrikaans .. 40 Chinese Simplified, 41 Traditional, 42 Unknown).
    static int CurrentLanguage;
    // Seconds on the scale of GetCurrentTimeSecond.
    static double LastEarningCycleTime;
    static double LastEarningCycleTimeEquipment;
    static double LastEarningCycleTimeBossParty;
    static double LastEarningCycleTimePaper;
    static int GrandTotalEarning;
    static int GrandTotalPaper;
    static int GrandTotalEquipment;
    static int GrandTotalBossParty;
    static int MonthLowCardDays;
    static int MonthSeniorCardDays;
    static bool IsNewRateShown;
    static int NewRatePanelShowTimes;
    static bool HasChangedAUTOFire;
    static int LastLevelEnemyCount;
    static bool ChangedTouchFactor;
    static bool SpinIsSkip;
    static int TouchMoveFactor;
    static int RandomSceneIndex;
    static bool NeedChangeRandomScene;
    static int GetCoinCount;
    static int PayCoinCount;
    static int DoubleRewardVideoTicketRemain;
    static int LevelUpVideoTicketRemain;
    static int ReliveVideoTicketRemain;
    static int GatlinVideoTicketRemain;
    static int DiamondRandomRewardVideoTicketRemain;
    static int VideoTicketRemain;
    static int NoADCardExpiredDays;
    static DateTime LastChallengeDateTime;
    static std::vector<int> NewUnlockTalentIds;
    static std::vector<int> NewUnlockRoleIds;
    static std::vector<int> NewUnlockQuestIds;
    static std::vector<int> NewUnlockMountIds;
    // Talent id -> level; every talent of the table is in it after a load.
    static std::map<int, int> TalentLevelDict;
    static int TalentBuyCoins;
    // Loaded, never saved here.
    static std::vector<int> UnlockedMountIds;
    static std::vector<int> ActivedMountIds;
    static bool HasNewUnlockSkillsToShow;
    // When the player last chose a main map on this device; a newer one of the server's map block wins.
    static DateTime LastMapUpdateTime;
    static inline bool& EnableShake = ShakeManager::IsEnableShake;
    static bool IsGDPRAgreed;
    static float LastSendOnlineEventTime;
    // The add-up month-card screen opens by itself at the next battle start while this is set.
    static bool IsBlessingGuideOver;
    static int IsBlessingGuideOverFightTimes;
    static float TotalPlayingTime;

    // Not stored.
    static bool IsDataLoaded;
    // The store held no "PPKey_IsNewUser" entry at the last load (the first on this install).
    static bool isFirstLogin;
    // Whole days from RegisterTime to Now.
    static int RegisterDay;
    // The sum of TalentLevelDict's levels at load.
    static int TalentBuyTimes;
    static bool IsPrivateAgree;

    // Opens the store file of this device and loads the record from it: the start-up's one call.
    static void OpenStoreAndLoad();
    // The registration entries and the active-day count, read as soon as the server issued a login token.
    static void PreLoadUserRegister();
    // The language from the store (or, in the CN build, Chinese Simplified), applied to the game's texts.
    static void ReadLanguageConfig();
    // A system-language number to the game's text language; EN for a language it has no texts for.
    static GameLanguage ConvertLanguage(int systemLanguage);
    // The player's choice in the settings: stored with the record (once it is loaded) and applied.
    static void ChangeLanguage(int systemLanguage);
    static void UpdateSelectedMount(int mountId);
    static void UpdateSelectedWeapon(int weaponId);
    // Sets IsBlessingGuideOver and writes it to the store at once.
    static void SetAddUpMonthCardAutoOpen(bool value);
    // After the login or resume installed the server's blocks: a map block whose LastUpdateTime is newer
    // than LastMapUpdateTime brings its SelectedBigMapIndex (and the record is saved); the equipment
    // records are rebuilt and the quest progress flattened again.
    static void LoadUserDataFromServer();
    // Writes "lastSaveTime" as the current Unix time in milliseconds and returns it: the save does, and
    // an upload of the backup should right before it reads the mirror, so the backup carries its own time.
    static std::string StampLastSaveTime();
    static void LoadTalentLevelDic();
    static void LoadMountOwnedList();
    // The first steps of the early load (new user, registration, the hub's step counter), and the
    // last (the previous login day, with the active-day count raised and stored on a new day).
    static void ReadRegistration();
    static void ReadActiveDay();
    static void SaveGuideInfoDic();

    // ---- Local spending and purchase grants (UserData.Spending.cpp) ----
    // None of these changes a balance: the server's reply does. They raise the currency events and
    // refresh the red dots (Texts::EventUpdateRedDot, which the hub answers while it exists).
    static void UpdateRedDot();
    static void PayRoleExp(int count);
    static void AddRoleExp(int count);
    static void PayExpeditionCoin(int count, bool refresh);
    static void AddExpeditionCoin(int count, bool refresh);
    // Red dots only.
    static void PayGoldenKey(int count, const std::string& reason);
    static void PaySliverKey(int count, const std::string& reason);
    static void PayDiamondKey(int count, const std::string& reason);
    static void PayTicket(int count, const std::string& reason);
    static void PaySEquipTicket(int count, const std::string& reason);
    static void PayBossPartyTicket(int count, const std::string& reason);
    // Nothing: kept for their callers.
    static void PaySRoleTicket(int, const std::string&) {}
    static void PaySummerTicket(int, const std::string&) {}
    static void PaySummerPoint(int, const std::string&) {}
    static void PayWeaponPiece(int, const std::string&) {}
    static void PayClothingPiece(int, const std::string&) {}
    static void PayNecklacePiece(int, const std::string&) {}
    static void PayBeltPiece(int, const std::string&) {}
    static void PayGlovesPiece(int, const std::string&) {}
    static void PayShoesPiece(int, const std::string&) {}

    // A confirmed real-money purchase, by product id. Those with rewards grant them under their source
    // text (GameHelper::PayReward), show them (Texts::EventShowRewardUI) and raise their own event.
    static void DoMonthCardBought(const std::string& productId);
    static void BuyFund(const std::string& productId);
    static void BuyRecharge(const std::string& productId);
    static void BuyBattlePassSeasonOne(const std::string& productId);
    static void BuyBattlePassSeason(const std::string& productId);
    static void BuyActivityShop(const std::string& productId, std::vector<RewardInfo> rewards);
    static void BuyRoleActivityShop(const std::string& productId, std::vector<RewardInfo> rewards);
    static void BugSummerShop(const std::string& productId, int selectedId, std::vector<RewardInfo> rewards);
    static void BuyFestivalGift(std::vector<RewardInfo> rewards);
    static void BuyChristmasGift(std::vector<RewardInfo> rewards);
    static void BuyLimitTimeGift(const std::string& productId, std::vector<RewardInfo> rewards);
    static void BuyGoldPig(const std::string& productId, std::vector<RewardInfo> rewards);
    static void BuyFirecracker(std::vector<RewardInfo> rewards);
    static void BuyNewYearGift(std::vector<RewardInfo> rewards);
    // The display's closing runs `onClosed` (Texts::EventShowRewardUIWithCallback); no plain display.
    static void BuyMonthCardTrial(std::vector<RewardInfo> rewards, std::function<void()> onClosed);
    static void BuySuperMonthCard(const std::string& productId, std::vector<RewardInfo> rewards);
    static void BuyRechargeGiftFirst(const std::string& productId, std::vector<RewardInfo> rewards);

    // ---- Service notices (UserData.ServiceNotice.cpp) ----
    // The stored notices in the service's order; device-only (never in the cloud backup), and written
    // by every SaveUserData as well.
    static std::vector<ServiceNotice> ServiceNoticeList;
    // An absent, empty or unreadable entry gives an empty list.
    static void ReadServiceNotice();
    static void SaveServiceNotice();
    static void WriteServiceNoticeList();
    // Fetches the notices created after `lastTime` (the service's own text). `onFinished` runs once, on
    // the main thread: with the list, or with none on any failure; the stored list is left alone.
    using ServiceNoticeReply = std::function<void(const std::optional<std::vector<ServiceNotice>>& notices)>;
    static void GetServiceNotice(const std::string& lastTime, ServiceNoticeReply onFinished);
    // The lower bound the login screen fetches from: the first stored notice's CreateTime, or the game
    // time 30 days ago ("yyyy-MM-dd HH:mm:ss") when none is stored.
    static std::string ServiceNoticeLastTime();
    // The notice service: its host is chosen at deployment (the build's SC_NOTICE_HOST), its port 5090.
    static std::string ServiceNoticeHost;
    static int ServiceNoticePort;
    static constexpr int ServiceNoticeTimeoutSeconds = 60;
    // Starts a web GET of an https address; set by whoever builds the platform. Unset, every fetch fails.
    static inline std::function<std::shared_ptr<WebGetRequest>(const std::string& url, int timeoutSeconds)> StartWebGet;

    // ---- Start-up (GameLoader.cpp, GameLoader.Auth.cpp) ----
    // The login type of the last SDK login ("TAP" until one says otherwise).
    static std::string LoginType;

    // ---- Equipment requests (game/server/UserData.Equip.cpp) ----
    // Each sends its "equip_handler" action and, once the server agreed and its block is in, runs the
    // equipment system's local step; `onFinished` gets the reply (false, none for a failed call).
    // The old piece is -1 for an empty slot.
    static void DoEquipOneEquip(const EquipDynamicData& piece, int oldEquipId, HandlerReply onFinished);
    static void DoUnequipOneEquip(const EquipDynamicData& piece, HandlerReply onFinished);
    static void DoLevelUpEquip(const EquipDynamicData& piece, bool toMax, HandlerReply onFinished);
    // The main piece first, then the consumed ones; materials by id.
    static void DoMergeEquips(const std::vector<EquipDynamicData>& equips, const std::vector<int>& mergeMaterials,
                              HandlerReply onFinished);
    static void DoLevelDownEquip(const EquipDynamicData& piece, HandlerReply onFinished);
    static void DoQualityDownEquip(const EquipDynamicData& piece, HandlerReply onFinished);
    // {"OldEquipId","NewEquipId"}.
    static std::string EquipOneEquipPayload(int oldEquipId, int newEquipId);
};
