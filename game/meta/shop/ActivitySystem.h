#pragma once
// The limited-time activities (special-weapon and special-role draws, the New Year event, the 14-day
// sign-in): their summary table and per-activity tables, whether one runs and how long it has left,
// the battle pass within a level, the player's tickets and props, the draws' completion, the merge of
// the server's activity block; the festival gift and New Year tables; the month card and its ad
// tickets, read from the activity block at each call.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/battle/flow/SurvivalQuestsStaticData.h"
#include "game/core/DateTime.h"
#include "game/data/RechargeMonthCard.h"
#include "game/data/RewardInfo.h"
#include "game/meta/shop/ActivityBattlePassInfo.h"
#include "game/meta/shop/ActivityData.h"
#include "game/meta/shop/ActivityShopInfo.h"
#include "game/meta/shop/ActivitySummaryInfo.h"
#include "game/meta/shop/ActivityType.h"
#include "game/meta/shop/CumulativeRechargeDatas.h"
#include "game/meta/shop/DayRewardInfo.h"
#include "game/meta/shop/MonthCardRechargeRewardInfo.h"
#include "game/meta/shop/ShopGiftInfo.h"
#include "game/meta/shop/TrialTicketType.h"

struct UserActivityData;
struct UserPropInfo;

class ActivitySystem {
public:
    using TrialTicketType = ::TrialTicketType;
    using MissionTable = std::unordered_map<int, std::shared_ptr<SurvivalQuestsStaticData>>;

    // ---- Tables (LoadStaticDatas) ----
    static std::vector<ActivitySummaryInfo> ActivitySummaryInfos;
    // Activity id -> its own tables, for the activities that have them.
    static std::unordered_map<int, MissionTable> ValidActivityMissionStaticDataDic;
    static std::unordered_map<int, std::vector<DayRewardInfo>> ValidActivityDayRewardsStaticDataDic;
    static std::unordered_map<int, std::vector<ActivityBattlePassInfo>> ValidActivityBattlePassStaticDataDic;
    static std::unordered_map<int, std::vector<ActivityShopInfo>> ValidActivityShopStaticDataDic;
    // Festival gifts: the Christmas table with its two picked rows, Halloween's, the skin gifts.
    static std::vector<ActivityShopInfo> GiftInfos;
    static std::optional<ActivityShopInfo> ChristmasGift;
    static std::optional<ActivityShopInfo> CNewYearGift;
    static std::vector<ActivityShopInfo> FestivalGiftInfos;
    static std::vector<ShopGiftInfo> SkinGiftInfos;
    // The New Year tables, read once.
    static std::vector<ActivityShopInfo> CNewYearShopStaticDatas;
    static std::vector<CumulativeRechargeDatas> CNewYearTrainTotalRewardDatas;
    static std::vector<CumulativeRechargeDatas> CNewYearGiftMoreInfoList;
    static std::map<int, CumulativeRechargeDatas> CNewYearGiftMoreInfoDic;
    static std::map<MonthCardRechargeRewardType, MonthCardRechargeRewardInfo> MonthCardRechargeRewardDic;

    // ---- Fixed values ----
    static constexpr int CNewYearTrainOneCost = 12;
    static constexpr int CNewYearTrainTenCost = 100;
    static constexpr int CNewYearTrainChestId = 80000;
    static constexpr int CNewYearTrainMaxGuaranteeTimes = 200;
    static constexpr int FirecrackerPropId = 886;
    static constexpr int ChristmasGiftId = 11011;
    static constexpr int CNewYearGiftId = 11012;
    // The bag item of the battle speed-up ticket.
    static constexpr int SpeedUpTicketId = 889;
    static const std::vector<int> SweepPropIds;
    static constexpr int SkinMergePropId = 401;
    static constexpr int SkinMergeCost = 1;
    static const std::string MonthCardProductId;
    static const std::string MonthCardTrailProductId;
    static constexpr int MonthCardTrailChestId = 50000;
    // The ad ticket (one video each) and the free-ad card (every video free while held).
    static constexpr int AdTicketId = 892;
    static constexpr int FreeAdCardPropId = 893;

    // ---- Run-time state ----
    // The activity whose screens were last opened.
    static int CurrentActivityId;
    // Set by an activity draw that opens a chest; the chest and obtained-rewards screens clear it.
    static bool IsActivityOpenBox;
    // The accumulated-month-card screen plays its first-activation animation while set.
    static bool RechargeMonthCardIsFristActive;

    // ---- Loading and the player record's hooks ----
    static void LoadStaticDatas();
    static void LoadActivitySummaryInfos();
    static void LoadGiftInfo();
    static void LoadStaticActivityCNewYearShopData();
    static void LoadMonthCardRechargeReward();
    static void LoadUserData() {}
    static void SaveUserData() {}

    // ---- Queries (none or 0 where the block, summary, data or list is absent) ----
    static const ActivityData* GetActivityData(int activityId);
    static const ActivitySummaryInfo* GetActivitySummaryInfo(int activeId);
    static const std::vector<ActivityBattlePassInfo>* GetActivityBattlePassInfos(int activityId);
    static const std::vector<DayRewardInfo>* GetActivityDayRewardInfos(int activityId);
    static const ActivityBattlePassInfo* GetActivityBattlePassInfo(int activityId, int index);
    static const ActivityShopInfo* GetActivityShopInfo(int activityId, int index);
    // Experience within the current level: the total less the exp of the levels before `level`.
    static int BattlePassExpSwitch(int activityId, int level);
    // The first activity of that kind, in summary order, that the player has and that is running.
    static const ActivityData* GetCurrentActivity(ActivityType actvityType);
    // True when the activity is not running now (one not started yet included).
    static bool IsActivityEnd(const ActivityData& activityData);
    // "{0}天{1:D2}时{2:D2}分" of the time left, or the marker PPkey_RemainTimeUnlimited.
    static std::string GetActivityEndTime(int activityId);
    // The time left until a "yyyy-MM-dd-HH:mm:ss" end: the marker for none, none once it passed or
    // when the text is malformed (logged).
    static std::optional<std::string> GetActivityEndTime(const std::optional<std::string>& endTime);
    static int GetTicketCount(int activityId);
    static int GetUserPropCount(int id);
    static const UserPropInfo* GetUserPropInfo(int id);
    static bool IsSpeedUpTicketActive();
    static int SkinMergeProgress();
    static const std::map<int, int>* CNewYearShopIndexCount();

    // ---- The server's activity block, the draws and the battle pass ----
    // Merges a block that has just replaced the old one: activity quests and battle passes into the
    // player record's dictionaries, then the block's own battle-pass rebuild.
    static void UpdateDatas(UserActivityData* userActivityData);
    // One or ten draws settled by the server: pays them locally as "活动抽奖" and opens the big chest.
    static void DoOpenBigChestOnce(ActivityType actvityType, std::vector<RewardInfo> rewardInfos);
    static void DoOpenBigChestTenTimes(ActivityType actvityType, std::vector<RewardInfo> rewardInfos);
    // Raises "EventBuyActBattlePassLow"/"...Senior" for each running activity whose tier that is.
    static void DoActBattlePassBought(const std::string& productId);

    // ---- Month card and ad tickets (false, 0 or the minimum date-time without a record) ----
    static const RechargeMonthCard* RechargeMonthCardData();
    static bool IsMonthCard();
    static bool IsSuperMonthCard();
    static bool IsMonthCardOrSuperMonthCard();
    static bool IsGetMonthCardRechargeReward();
    static DateTime RechargeMonthCardEndTime();
    static int MonthCardAdTicketCount();
    // 999 while the free-ad card is held, else the card's tickets plus the ad-ticket props.
    static int AdTicketAndPropCount();
    // Rewarded videos a battle's skill choices may use: StaticDatas.AdSkillMaxTimes by card (none,
    // month card, super month card); a shorter list gives its last entry, an empty one 0.
    static int AdSkillMaxTimes();
    static const std::vector<float>* CumulativeRechargeGottedList();
    // The month card's ad-ticket badge seen: the busy mask, the "ClearMonthCardAdTicketRedDot" handler of
    // the month-card request, then, on success, every badge again.
    static void ClearMonthCardAdTicketRedDot();
};
