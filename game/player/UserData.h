#pragma once
// The player's whole state: the entries kept in the local store, the server's record blocks, the game
// clock and the lists the requests fill.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/core/AudioSwitches.h"
#include "game/core/ShakeManager.h"
#include "game/core/DateTime.h"
#include "game/data/GameLanguage.h"
#include "game/data/MapPassInfo.h"
#include "game/data/RewardInfo.h"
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
    // Seconds a request for one product blocks a second one while it waits for its reply.
    static float TimeoutSeconds;
    // Asks the server to buy `productName`; the reply (success and its payload text, a JSON list of
    // rewards) comes back through `reply`, exactly once. A second request for a product still waiting
    // is refused at once (false, no text).
    static void DoPurchase(const std::string& productName, const std::string& payload, const std::string& source,
                           PurchaseReply reply);
    // The server's answer to a purchase, until the game-server connection answers it: scripted by
    // tests and the headless client. Without one every purchase fails, logged.
    static std::function<void(const std::string& productName, const std::string& payload,
                              const std::string& source, PurchaseReply reply)>
        PurchaseServer;
    static bool IsPurchasePending(const std::string& productName);
    // Product name -> real time the request went out; only the purchase request touches it.
    static std::map<std::string, float> pendingPurchases;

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
    static std::vector<std::string> PurchasedOrderList;
    static std::vector<std::string> PurchasedGameIdList;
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
};
