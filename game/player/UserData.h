#pragma once
// The player's whole state. So far the name of the downloaded update set in use; the player's record
// blocks come with the login.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/core/AudioSwitches.h"
#include "game/core/DateTime.h"
#include "game/data/MapPassInfo.h"
#include "game/data/RewardInfo.h"
#include "game/data/SurvivalCompleteType.h"
#include "game/player/GameConnection.h"
#include "game/player/GameRpcResponse.h"
#include "game/player/GuideInfo.h"
#include "game/player/UserActivityData.h"
#include "game/player/UserCurrencies.h"
#include "game/player/UserMapData.h"
#include "game/player/UserEquipData.h"
#include "game/player/UserFriendsData.h"
#include "game/player/UserQuestsData.h"
#include "game/player/UserShopData.h"
#include "game/player/UserStatsData.h"
#include "game/server/PaymentRecords.h"
#include "game/server/RedeemRecords.h"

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
    // Writes the player record to the local store: so far the tutorial progress; the rest is counted
    // until the store's blocks come with the login.
    static void SaveUserData();
    static int SaveCount;
    // Reads the player record back from the local store when the game starts: so far the tutorial
    // progress (LoadGuideInfoDic).
    static void LoadUserData();
    // Only refreshes the menu's red dots, which come with the hub.
    static void PayReliveCoin(int /*count*/, const std::string& /*reason*/) {}
    // Granted diamonds and coins: the server has credited them; with `refresh` the currency display is
    // refreshed (GameEvents::UpdateCurrencyAll).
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
    // Seconds of game time a request for one product name blocks a second one while it waits.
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

    // ---- Server requests (UserData.Requests.cpp) ----
    // Every request is a remote procedure through Connection, answered later on the main thread. The
    // payload is the request's record as UserPrefsX::ToJson writes it; the reply is a GameRpcResponse
    // whose blocks replace the local ones (UpdateFromResponse) before the callback runs.
    static GameConnection Connection;
    // Set while a request is outstanding; the first to finish clears it (a flag, not a counter).
    static bool isRpcRequest;
    // The player-record blocks the replies replace; none until a reply or the login brings one.
    static std::optional<UserCurrencies> userCurrencies;
    static std::optional<UserMapData> userMapData;
    static std::optional<UserActivityData> userActivityData;
    // Run after a reply replaced the activity block (the battle rebuilds its blessing data).
    static std::function<void()> OnActivityDataReplaced;
    // Replaces each block the reply carries, currencies and map progress first, then activity.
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

    // ---- Go-to targets (GameHelper.Price.cpp) ----
    // Card id -> the completion type whose place GameHelper::GotoScene opens; filled by the login reply.
    static inline std::map<std::string, SurvivalCompleteType> GotoInfos;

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
};
