/*
 * Works out which menu entries show a red dot. Each updater reads player data, static tables or
 * other systems and writes its answer into static flags, which start false and hold their value
 * until that updater runs again. File-local helpers answer the shop and activity questions. Where
 * an entry has sub-entries, their flags are worked out first and then combined into the parent
 * flag, which in several cases also needs the module to be open. UpdateAllRedDot runs the updaters
 * in turn and then raises one event; the settings group must come after mail and friends, whose
 * flags it combines.
 */
#include "game/meta/RedDotSystem.h"

#include <algorithm>

#include "engine/platform/UtcClock.h"
#include "game/battle/flow/SurvivalQuestsStaticData.h"
#include "game/battle/spawn/BigMapInfo.h"
#include "game/core/EventDispatcher.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/GameDataManager.h"
#include "game/data/ModuleType.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/data/TimeReward.h"
#include "game/defense/DefenseSystem.h"
#include "game/meta/shop/ActivitySystem.h"
#include "game/meta/BagSystem.h"
#include "game/meta/ChestType.h"
#include "game/meta/shop/LuckySign.h"
#include "game/meta/FunctionOpenSystem.h"
#include "game/meta/shop/ActivityData.h"
#include "game/meta/shop/ActivitySummaryInfo.h"
#include "game/meta/shop/ActivityType.h"
#include "game/meta/shop/ShopSystem.h"
#include "game/meta/equipment/EquipSystem.h"
#include "game/meta/progress/ExpeditionSystem.h"
#include "game/meta/progress/WorldBossSystem.h"
#include "game/meta/roles/TalentSystem.h"
#include "game/meta/roles/TroopSystem.h"
#include "game/meta/shop/SpecialPackageSystem.h"
#include "game/meta/shop/SummerSystem.h"
#include "game/player/UserData.h"
#include "game/player/UserLevelSystem.h"
#include "game/server/GameHelper.h"
#include "game/server/MailData.h"
#include "game/meta/progress/FriendData.h"
#include "game/server/FriendMessage.h"

SC_STATIC(RedDotSystem, HasShopRedDot, false);
SC_STATIC(RedDotSystem, HasChestCanOpen, false);
SC_STATIC(RedDotSystem, HasFreeDailyItemCanBuy, false);
SC_STATIC(RedDotSystem, HasFreeCoinCanBuy, false);
SC_STATIC(RedDotSystem, HasEquipmentRedDot, false);
SC_STATIC(RedDotSystem, HasEquipmentCanLevelUp, false);
SC_STATIC(RedDotSystem, HasEquipmentCanMerge, false);
SC_STATIC(RedDotSystem, HasChallengeRedDot, false);
SC_STATIC(RedDotSystem, HasCanRewardChallenge, false);
SC_STATIC(RedDotSystem, HasTalentRedDot, false);
SC_STATIC(RedDotSystem, HasSignRedDot, false);
SC_STATIC(RedDotSystem, HasNewbieMainRedDot, false);
SC_STATIC(RedDotSystem, HasNewbieOneDayRedDot, false);
SC_STATIC(RedDotSystem, HasNewbieTwoDayRedDot, false);
SC_STATIC(RedDotSystem, HasNewbieThereDayRedDot, false);
SC_STATIC(RedDotSystem, HasNewbieFourDayRedDot, false);
SC_STATIC(RedDotSystem, HasNewbieFiveDayRedDot, false);
SC_STATIC(RedDotSystem, HasNewbieSixDayRedDot, false);
SC_STATIC(RedDotSystem, HasNewbieSevenDayRedDot, false);
SC_STATIC(RedDotSystem, HasLuckyMainRedDot, false);
SC_STATIC(RedDotSystem, HasLuckySpinRedDot, false);
SC_STATIC(RedDotSystem, HasLuckySignRedDot, false);
SC_STATIC(RedDotSystem, HasMissionRedDot, false);
SC_STATIC(RedDotSystem, HasDailyMissionRedDot, false);
SC_STATIC(RedDotSystem, HasWeeklyMissionRedDot, false);
SC_STATIC(RedDotSystem, HasAchievementRedDot, false);
SC_STATIC(RedDotSystem, HasDayRedDot, false);
SC_STATIC(RedDotSystem, HasMonthCardRedDot, false);
SC_STATIC(RedDotSystem, HasFundRedDot, false);
SC_STATIC(RedDotSystem, HasFundCanGetLeft, false);
SC_STATIC(RedDotSystem, HasFundCanGetMid, false);
SC_STATIC(RedDotSystem, HasFundCanGetRight, false);
SC_STATIC(RedDotSystem, HasChapterChestRedDot, false);
SC_STATIC(RedDotSystem, HasPatrolRedDot, false);
SC_STATIC(RedDotSystem, HasFristRechargeRedDot, false);
SC_STATIC(RedDotSystem, HasSecondRechargeRedDot, false);
SC_STATIC(RedDotSystem, HasThirdRechargeRedDot, false);
SC_STATIC(RedDotSystem, HasActivitySRedDot, false);
SC_STATIC(RedDotSystem, HasActivityWheelRedDot, false);
SC_STATIC(RedDotSystem, HasActivityMissionRedDot, false);
SC_STATIC(RedDotSystem, HasActivityTrialRedDot, false);
SC_STATIC(RedDotSystem, HasActivityBattlePassRedDot, false);
SC_STATIC(RedDotSystem, HasActivityShopRedDot, false);
SC_STATIC(RedDotSystem, HasActivityMainRedDot, false);
SC_STATIC(RedDotSystem, HasActivitySignRedDot, false);
SC_STATIC(RedDotSystem, HasSummerMainRedDot, false);
SC_STATIC(RedDotSystem, HasSummerMisionRedRot, false);
SC_STATIC(RedDotSystem, HasSummerExChangeRedRot, false);
SC_STATIC(RedDotSystem, HasSummerTouchRedRot, false);
SC_STATIC(RedDotSystem, HasRoleActivityRedDot, false);
SC_STATIC(RedDotSystem, HasRoleActivityMissionRedDot, false);
SC_STATIC(RedDotSystem, HasRoleActivityWheelRedDot, false);
SC_STATIC(RedDotSystem, HasRoleActivityTrialRedDot, false);
SC_STATIC(RedDotSystem, HasMailRedDot, false);
SC_STATIC(RedDotSystem, HasGoldPigRedDot, false);
SC_STATIC(RedDotSystem, HasBattlePassSeasonMainRedDot, false);
SC_STATIC(RedDotSystem, HasBattlePassSeasonDailyMisionRedRot, false);
SC_STATIC(RedDotSystem, HasBattlePassSeasonWeeklyMisionRedRot, false);
SC_STATIC(RedDotSystem, HasBattlePassSeasonRewardRedDot, false);
SC_STATIC(RedDotSystem, HasExpeditionRedDot, false);
SC_STATIC(RedDotSystem, HasActorRedDot, false);
SC_STATIC(RedDotSystem, HasActorCanUnlock, false);
SC_STATIC(RedDotSystem, HasActorCanLevelUp, false);
SC_STATIC(RedDotSystem, HasActorCanStarUp, false);
SC_STATIC(RedDotSystem, HasActorSkinRedDot, false);
SC_STATIC(RedDotSystem, HasFunctionPreviewRedDot, false);
SC_STATIC(RedDotSystem, HasBagRedDot, false);
SC_STATIC(RedDotSystem, HasBagConsumableRedDot, false);
SC_STATIC(RedDotSystem, HasBagPropRedDot, false);
SC_STATIC(RedDotSystem, HasAdTicketTimerRedDot, false);
SC_STATIC(RedDotSystem, HasSpecialPackageRedDot, false);
SC_STATIC(RedDotSystem, HasSpecialPackageDayRedDot, false);
SC_STATIC(RedDotSystem, HasSpecialPackageWeekRedDot, false);
SC_STATIC(RedDotSystem, HasSpecialPackageMonthRedDot, false);
SC_STATIC(RedDotSystem, HasSpecialPackageBuyDayRedDot, false);
SC_STATIC(RedDotSystem, HasFriendMain, false);
SC_STATIC(RedDotSystem, HasFriendSendAndGetEnergy, false);
SC_STATIC(RedDotSystem, HasApplyFriendRedDot, false);
SC_STATIC(RedDotSystem, HasWorldBossRedDot, false);
SC_STATIC(RedDotSystem, HasDefendModeRedDot, false);
SC_STATIC(RedDotSystem, HasSettingGroupRedDot, false);
SC_STATIC(RedDotSystem, HasNoticeRedDot, false);
SC_STATIC(RedDotSystem, HasRankingRedDot, false);
SC_STATIC(RedDotSystem, HasRankingPropertyScoreRedDot, false);
SC_STATIC(RedDotSystem, HasRankingMainFightDamageRedDot, false);
SC_STATIC(RedDotSystem, HasCumulativeRechargeRedDot, false);
SC_STATIC(RedDotSystem, HasAddupMonthCardRedDot, false);
SC_STATIC(RedDotSystem, HasCNewYearRedDot, false);
SC_STATIC(RedDotSystem, HasCNewYearTrainRedDot, false);
SC_STATIC(RedDotSystem, HasCNewYearShopRedDot, false);
SC_STATIC(RedDotSystem, HasCNewYearMissionRedDot, false);
SC_STATIC(RedDotSystem, HasCNewYearGiftRedDot, false);
SC_STATIC(RedDotSystem, HasCNewYearMoreRedDot, false);
SC_STATIC(RedDotSystem, HasCNewYearExchangeRedDot, false);
SC_STATIC(RedDotSystem, HasHaloRedDot, false);
SC_STATIC(RedDotSystem, HasPropCanBuy, false);


namespace {

using R = RedDotSystem;
using GDM = GameDataManager;

// A borrowed pointer into the player's activity block, or null when there is none, so callers must
// test it. Do not hold it beyond the current update.
const UserActivityData* Activity() { return UserData::userActivityData ? &*UserData::userActivityData : nullptr; }

// One quest in the Finished state is enough. Null entries are passed over and an empty map gives
// false.
bool Finished(const FlatQuestMap& quests) {
    for (const auto& [id, quest] : quests)
        if (quest && quest->QuestsState == QuestsState::Finished) return true;
    return false;
}

template <class List, class T>
bool Contains(const List& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// ---- What the shop and the activities answer ----
// The first daily-sale item and the first coin offer; an empty table has nothing free to take.
bool FreeDailyItemCanBuy() {
    const auto* sales = ShopSystem::DailySaleItemInfos();
    if (!sales || sales->empty()) return false;
    // Free and advert-paid takes share one allowance: with 1 free and 2 by advert the dot stays
    // lit through the first two takes and goes out after the third. The index 0 asked for below
    // must match the front row read here.
    const int times = sales->front().FreeTimesLimit + sales->front().ADTimesLimit;
    return times >= 1 && ShopSystem::GetDailyBuySaleTimes(0) < times;
}
bool FreeCoinCanBuy() {
    if (ShopSystem::ShopCoinInfos.empty()) return false;
    // Same allowance rule as for the daily sale, again with index 0 standing for the front row.
    const int times = ShopSystem::ShopCoinInfos.front().FreeTimes + ShopSystem::ShopCoinInfos.front().ADTimes;
    return times >= 1 && ShopSystem::GetDailyBuyCoinTimes(0) < times;
}

// The answer of WeaponActivity. Everything starts unlit, which is also the result when no such
// activity is running.
struct WeaponActivityDots {
    bool Wheel = false, Mission = false, Trial = false, BattlePass = false;
};
// Finds the running SWeapon activity and looks up its quests and pass rows by the activity's id.
// An id missing from either map leaves that dot unlit.
WeaponActivityDots WeaponActivity() {
    WeaponActivityDots dots;
    const ActivityData* activity = ActivitySystem::GetCurrentActivity(ActivityType::SWeapon);
    if (!activity) return dots;
    dots.Wheel = ActivitySystem::GetTicketCount(activity->Id) > 0;
    if (const auto quests = UserData::ActivitiesDynamicInfoDic.find(activity->Id); quests != UserData::ActivitiesDynamicInfoDic.end())
        dots.Mission = Finished(quests->second);
    // Lit in any ticket state other than Getted.
    dots.Trial = activity->TrialTicket != TrialTicketType::Getted;
    if (const auto pass = UserData::ActivitiesBattlePassInfoDic.find(activity->Id); pass != UserData::ActivitiesBattlePassInfoDic.end()) {
        // Stopping at the first level above the pass level relies on the rows coming in ascending
        // order. At pass level 5 a claimable row at level 5 lights the dot, while one at level 6
        // ends the search.
        for (const auto& [level, row] : pass->second) {
            if (level < 0) continue;
            if (level > activity->BattlePassLv) break;
            // The left reward needs no purchase; the right one counts only with the senior pass
            // and the middle one only with the low pass. A claimable state alone is therefore not
            // enough for those two.
            if (row.GrowthStateLeft == GrowthState::CanGet || (row.GrowthStateRight == GrowthState::CanGet && activity->IsBuyBattlePassSenior) ||
                (row.GrowthStateMid == GrowthState::CanGet && activity->IsBuyBattlePassLow)) {
                dots.BattlePass = true;
                break;
            }
        }
    }
    return dots;
}

// An absent list counts as no day claimed.
int ClaimedDays(const ActivityData& activity) {
    return activity.DayRewardsGetList ? static_cast<int>(activity.DayRewardsGetList->size()) : 0;
}

// Needs an unclaimed day within both limits, the activity's own day count and the length given by
// its summary. With Days 3, a summary of 14 and 2 claimed it is lit; with 14 claimed it is not,
// however large Days grows. Without a summary row it stays off.
bool BiweeklySignin() {
    const ActivityData* activity = ActivitySystem::GetCurrentActivity(ActivityType::BiweeklySignin);
    if (!activity) return false;
    const ActivitySummaryInfo* summary = ActivitySystem::GetActivitySummaryInfo(activity->Id);
    const int claimed = ClaimedDays(*activity);
    return summary && claimed < activity->Days && claimed < summary->Days;
}

struct RoleActivityDots {
    bool Trial = false, Wheel = false, Mission = false;
};
// Trial and wheel follow the same tests as the weapon activity, but the mission dot compares
// claimed days with the activity's day count instead of scanning quests.
RoleActivityDots RoleActivity() {
    RoleActivityDots dots;
    const ActivityData* activity = ActivitySystem::GetCurrentActivity(ActivityType::SRole);
    if (!activity) return dots;
    dots.Trial = activity->TrialTicket != TrialTicketType::Getted;
    dots.Wheel = ActivitySystem::GetTicketCount(activity->Id) > 0;
    dots.Mission = ClaimedDays(*activity) < activity->Days;
    return dots;
}

// Two independent reasons light this dot: enough firecracker props in hand, or a total reward that
// is reached and not yet claimed. The first returns at once, so the reward rows are looked at only
// when it fails.
bool CNewYearTrain() {
    if (ActivitySystem::GetUserPropCount(ActivitySystem::FirecrackerPropId) > ActivitySystem::CNewYearTrainOneCost) return true;
    const UserActivityData* activity = Activity();
    const int amount = activity ? activity->CNewYearTrainActivityAmount : 0;
    const std::vector<int>* claimed = UserData::CNewYearTrainActivityList();
    // Claims are recorded by the row's RechargeAmount, not by its position. With an amount of 50,
    // rows at 20, 50 and 100 and 20 claimed, the row at 50 lights the dot. A missing claimed list
    // means nothing has been claimed.
    for (const auto& row : ActivitySystem::CNewYearTrainTotalRewardDatas)
        if (row.RechargeAmount <= amount && !(claimed && Contains(*claimed, row.RechargeAmount))) return true;
    return false;
}

// Looks at rows that can be taken by advert. A row lights the dot only if the remaining-count map
// has an entry for its id with at least 1 left; a missing entry counts as nothing left.
bool CNewYearShop() {
    const std::map<int, int>* remaining = ActivitySystem::CNewYearShopIndexCount();
    if (!remaining) return false;
    for (const auto& row : ActivitySystem::CNewYearShopStaticDatas) {
        if (row.ADTimes < 1) continue;
        const auto left = remaining->find(row.Id);
        if (left != remaining->end() && left->second >= 1) return true;
    }
    return false;
}

// The same threshold and claim test as for the train rewards, but measured against the number of
// New Year gifts bought. Without shop data that number is 0.
bool CNewYearGiftMore() {
    const int bought = UserData::userShopData ? UserData::userShopData->BuyNewYearGiftTimes : 0;
    const UserActivityData* activity = Activity();
    const auto* claimed = activity && activity->CNewYearGiftMoreGottedList ? &*activity->CNewYearGiftMoreGottedList : nullptr;
    for (const auto& row : ActivitySystem::CNewYearGiftMoreInfoList)
        if (row.RechargeAmount <= bought && !(claimed && Contains(*claimed, row.RechargeAmount))) return true;
    return false;
}

// The New Year gift exchange rows are not among the loaded tables yet: nothing to exchange.
bool CNewYearExchange() { return false; }

}  // namespace

void RedDotSystem::UpdateAllRedDot() {
    UpdateShopRedDot();
    UpdateEquipmentRedDot();
    UpdateChallengeRedDot();
    UpdateTalentRedDot();
    UpdateSignRedDot();
    UptaNewbieRedDot();
    UpdataLuckSpinRedDot();
    UpdateMissionRedDot();
    UpdateDayRedDot();
    UpdateMonthCardRedDot();
    UpdateFundRedDot();
    UpdateChapterChestRedDot();
    UpdatePatrolRedDot();
    UpataRechargeRedDot();
    UpdataActivityRedDot();
    UpdataSummerRedDot();
    UpadateRoleActivityRedDot();
    UpdateMailRedDot();
    UpadataGoldPigRedDot();
    UpadaBatllePassSeasonRedDot();
    UpdateExpeditionCoinRedDot();
    UpdateActorRedDot();
    UpdateFunctionPreviewRedDot();
    UpdateBagRedDot();
    UpdateSpecialPackageRedDot();
    UpdataFriendRedDot();
    UpdateWorldBossRedDot();
    UpdateDefendModeRedDot();
    // Must stay after UpdateMailRedDot and UpdataFriendRedDot: it reads the flags they write and
    // would otherwise show the previous state.
    UpdateSettingGroupRedDot();
    UpdateNoticeRedDot();
    UpdateRankingRedDot();
    UpdataCumulativeRechargeRedDot();
    UpataAddupMonthCardRedDot();
    UpdateCNewYearRedDot();
    UpdateCNewYearGiftRedDot();
    UpdateHaloRedDot();
    // Raised once, after all the updaters above, so that listeners find the new values. The single
    // updaters contain no such trigger, so a caller running just one has to announce the change
    // itself.
    EventDispatcher::TriggerEvent(Texts::EventUpdateRedDot);
}

// Counts only packs paid for by advert that still have takes left. Packs bought in other ways do
// not light a dot, and null entries are skipped.
bool RedDotSystem::CheckSpecialPackageSubRedDot(const std::vector<std::shared_ptr<SpecialPackageInfo>>& packs) {
    for (const auto& pack : packs)
        if (pack && pack->IsAD && SpecialPackageSystem::GetRewardRemainTimes(pack->Id) > 0) return true;
    return false;
}

// The three sub-flags are worked out even while the shop is closed; only the combined flag waits
// for the module to open. Code that shows a sub-dot must therefore not take it as a sign that the
// shop is open.
void RedDotSystem::UpdateShopRedDot() {
    HasChestCanOpen = UserData::SliverKey() > 0 || UserData::GoldenKey() > 0 || UserData::DiamondKey() > 0;
    HasFreeDailyItemCanBuy = FreeDailyItemCanBuy();
    HasFreeCoinCanBuy = FreeCoinCanBuy();
    HasShopRedDot = GameHelper::CheckModuleOpen(ModuleType::Shop) && (HasChestCanOpen || HasFreeDailyItemCanBuy || HasFreeCoinCanBuy);
}

void RedDotSystem::UpdateEquipmentRedDot() {
    HasEquipmentCanLevelUp = false;
    // One equipped piece that can level up settles the answer, so the walk stops there. Pieces
    // that are not equipped are not looked at here.
    for (const auto& [slot, equip] : EquipSystem::EquipedEquipDic) {
        if (EquipSystem::CheckEquipCanLevelUp(equip.Id)) {
            HasEquipmentCanLevelUp = true;
            break;
        }
    }
    HasEquipmentCanMerge = EquipSystem::CheckCanMergeAnyEquip();
    // As with the shop, the module gate applies to the combined flag and not to its two parts.
    HasEquipmentRedDot = GameHelper::CheckModuleOpen(ModuleType::Equipment) && (HasEquipmentCanLevelUp || HasEquipmentCanMerge);
}

void RedDotSystem::UpdateChallengeRedDot() {
    HasCanRewardChallenge = false;
    if (const auto& groups = GDM::ChallengeMapInfoDicListByGroupId) {
        for (const auto& [group, maps] : *groups) {
            // The state is looked up by group and by position within that group's list, so the
            // order of the maps matters. The flag doubles as the stop signal: the loop test ends
            // this group and the break below ends the walk over groups.
            for (int index = 0; index < static_cast<int>(maps.size()) && !HasCanRewardChallenge; ++index)
                HasCanRewardChallenge = UserData::GetChallengeMapState(group, index) == UserData::ChallengeMapState::Passed;
            if (HasCanRewardChallenge) break;
        }
    }
    HasChallengeRedDot = GameHelper::CheckModuleOpen(ModuleType::Challenge) && HasCanRewardChallenge;
}

void RedDotSystem::UpdateTalentRedDot() {
    // Asks about the talent right after the last owned one on each of the two tracks, so an owned
    // index of 4 leads to a check of 5. While the module is closed, neither talent check is made.
    HasTalentRedDot = GameHelper::CheckModuleOpen(ModuleType::Talent) &&
                      (TalentSystem::CheckNormalTalentCanBuy(TalentSystem::OwnedNormalTalentIndex() + 1) ||
                       TalentSystem::CheckSpecialTalentCanBuy(TalentSystem::OwnedSpecialTalentIndex() + 1));
}

void RedDotSystem::UpdateSignRedDot() {
    const std::size_t days = GDM::rewardInfoList ? GDM::rewardInfoList->size() : 0;
    // The count is raised to at least 0 before the cast, because a negative number would turn into
    // a huge unsigned one and put the dot out. It is lit while reward rows remain and the last
    // claim was on another date: with 7 rows, 6 claims can light it and 7 cannot.
    HasSignRedDot = static_cast<std::size_t>(std::max(UserData::LoginRewardTimes(), 0)) < days &&
                    UserData::LastLoginRewardData().Date() != UserData::Today().Date();
}

void RedDotSystem::UptaNewbieRedDot() {
    // The order of these pointers is the mapping from day number to flag, since day 3 is written
    // through slot 2. Keep it in day order.
    bool* const days[] = {&HasNewbieOneDayRedDot, &HasNewbieTwoDayRedDot, &HasNewbieThereDayRedDot, &HasNewbieFourDayRedDot,
                          &HasNewbieFiveDayRedDot, &HasNewbieSixDayRedDot, &HasNewbieSevenDayRedDot};
    for (bool* day : days) *day = false;
    HasNewbieMainRedDot = false;
    for (const auto& [id, quest] : UserData::NewbieSevenDynamicInfoDic) {
        // The day number lives in the quest's static data, so a finished quest without that data
        // cannot be assigned to a day and is skipped.
        if (!quest || quest->QuestsState != QuestsState::Finished || !quest->StaticData) continue;
        const int day = quest->StaticData->Days;
        // Keeps the array access in bounds; a quest with a day outside 1 to 7 lights nothing, not
        // even the main dot.
        if (day >= 1 && day <= 7) *days[day - 1] = true;
    }
    for (bool* day : days) HasNewbieMainRedDot = HasNewbieMainRedDot || *day;
}

void RedDotSystem::UpdataLuckSpinRedDot() {
    const std::vector<int>* got = UserData::LuckySpinSignGetList();
    // A missing claimed list or sign table counts as 0 entries.
    const int gotCount = got ? static_cast<int>(got->size()) : 0;
    const int signDays = UserData::LuckySpinSignDays();
    const int signRows = GDM::LuckSignDatas ? static_cast<int>(GDM::LuckSignDatas->size()) : 0;
    HasLuckySignRedDot = gotCount < signDays && signDays < signRows;
    HasLuckySpinRedDot = UserData::Ticket() > 0;
    // A ticket alone is enough, so the chest rows are searched only when there is none.
    if (!HasLuckySpinRedDot && GDM::LuckSpinRewardDatas) {
        const int level = UserData::ActivityLevelLuckySpin();
        const int claimed = UserData::ActivityLuckySpinChest();
        // The claimed state is a single number compared with the thresholds, not a list of claims.
        // With level 25 and 10 claimed, thresholds 10, 20 and 30 leave just the one at 20 to light
        // the dot.
        for (const auto& row : *GDM::LuckSpinRewardDatas) {
            // A chest is lit only once the level has gone past its threshold.
            if (row && row->Count < level && row->Count > claimed) {
                HasLuckySpinRedDot = true;
                break;
            }
        }
    }
    HasLuckyMainRedDot = HasLuckySpinRedDot || HasLuckySignRedDot;
}

// Starts from unlit and gathers two sources: finished quests first, then the activity chests. The
// chest part can only switch a flag on, so it never hides what a quest has lit.
void RedDotSystem::UpdateMissionRedDot() {
    HasDailyMissionRedDot = HasWeeklyMissionRedDot = HasAchievementRedDot = false;
    for (const auto& [id, quest] : UserData::SurvivalQuestsDynamicInfoDic) {
        if (!quest || quest->QuestsState != QuestsState::Finished) continue;
        switch (quest->AcceptType) {
            case AcceptType::Daily: HasDailyMissionRedDot = true; break;
            case AcceptType::Weekly: HasWeeklyMissionRedDot = true; break;
            // Both of these accept types belong to the achievement dot; a type not listed here
            // lights nothing.
            case AcceptType::Default:
            case AcceptType::OtherComplete: HasAchievementRedDot = true; break;
            default: break;
        }
    }
    if (const auto& chests = GDM::ChestActivityLevelDic) {
        // Tests whether a chest threshold is reached and lies above the one last claimed. With
        // thresholds 20, 40 and 60, level 40 and 20 claimed, the chest at 40 lights the dot. A
        // chest type without a list gives false.
        const auto lit = [&](ChestType type, int level, int claimed) {
            const auto list = chests->find(type);
            if (list == chests->end()) return false;
            for (int threshold : list->second)
                if (threshold <= level && threshold > claimed) return true;
            return false;
        };
        if (lit(ChestType::Daily, UserData::ActivityLevelDaily(), UserData::ActivityLevelDailyChest())) HasDailyMissionRedDot = true;
        if (lit(ChestType::Weekly, UserData::ActivityLevelWeekly(), UserData::ActivityLevelWeeklyChest())) HasWeeklyMissionRedDot = true;
    }
    // Combined last, because the chest tests above may still have switched on the daily or weekly
    // flag.
    HasMissionRedDot = HasDailyMissionRedDot || HasWeeklyMissionRedDot || HasAchievementRedDot;
}

// Compares calendar dates, not elapsed hours: a claim shortly before midnight lets the dot return
// as soon as the date changes.
void RedDotSystem::UpdateDayRedDot() { HasDayRedDot = UserData::LastDayRewardData().Date() != UserData::Today().Date(); }

void RedDotSystem::UpdateMonthCardRedDot() {
    // Each card is judged on its own: it has to be bought and its daily flag still unset. One of
    // the two is enough.
    HasMonthCardRedDot = (UserData::IsBugLowMonthCard() && !UserData::IsLowDailyCard()) ||
                         (UserData::IsBugSeniorMonthCard && !UserData::IsSeniorDailyCard());
}

void RedDotSystem::UpdateFundRedDot() {
    HasFundCanGetLeft = HasFundCanGetMid = HasFundCanGetRight = false;
    if (const auto* funds = UserData::GrowthFundTypeDynamicInfoDic()) {
        const int level = UserLevelSystem::UserLevel();
        const bool low = UserData::IsBugLowFund(), senior = UserData::IsBugSeniorFund();
        for (const auto& [key, row] : *funds) {
            // Skips rows above the player's level without stopping, so the rows may come in any
            // order. All rows are visited because the three columns light separate flags.
            if (row.Level > level) continue;
            if (row.GrowthStateLeft == GrowthState::CanGet) HasFundCanGetLeft = true;
            // The middle column needs the low fund and the right one the senior fund, while the
            // left is open to everyone.
            if (low && row.GrowthStateMid == GrowthState::CanGet) HasFundCanGetMid = true;
            if (senior && row.GrowthStateRight == GrowthState::CanGet) HasFundCanGetRight = true;
        }
    }
    HasFundRedDot = HasFundCanGetLeft || HasFundCanGetMid || HasFundCanGetRight;
}

// Compares how many chapter chests the player has earned with how far the claims have come. Each
// passed map earns three, and the map after the last passed one can add up to two more for
// survival time. Passed index 1 gives 6; with reward times 300 and 600 and a best time of 650 it
// becomes 8, so a claim index of 7 lights the dot and 8 does not.
void RedDotSystem::UpdateChapterChestRedDot() {
    HasChapterChestRedDot = false;
    const auto& maps = GDM::BigMapInfos;
    if (!maps || maps->empty()) return;
    // The open index is brought into the table's range before it is used for access. The return
    // above has already excluded an empty table, for which the upper bound would be -1.
    const int open = std::clamp(UserData::OpenBigMapIndex, 0, static_cast<int>(maps->size()) - 1);
    // Stays 0 when the map entry is null or has no recorded time, so no time reward with a
    // positive threshold is counted.
    int best = 0;
    if (const auto& map = (*maps)[static_cast<std::size_t>(open)]) {
        const auto time = UserData::LevelAliveTimeDic.find(map->Id);
        if (time != UserData::LevelAliveTimeDic.end()) best = time->second;
    }
    const int passed = UserData::PassedBigMapIndex;
    // Indexes start at 0, hence the + 1: passed index 0 means one map and three chests, and -1
    // means none.
    int earned = 3 * (passed + 1);
    // Partial progress counts only when the open map differs from the last passed one; otherwise
    // the three chests of that map are already in the total.
    if (UserData::OpenBigMapIndex != passed && GDM::BigMapTimeRewardDic) {
        const auto rewards = GDM::BigMapTimeRewardDic->find(passed + 1);
        if (rewards != GDM::BigMapTimeRewardDic->end()) {
            // At most the first two time rewards are counted, even if the map lists more.
            for (std::size_t i = 0; i < rewards->second.size() && i < 2; ++i)
                if (rewards->second[i].Time < best) ++earned;
        }
    }
    HasChapterChestRedDot = UserData::GetChestBosIndex() < earned;
}

void RedDotSystem::UpdatePatrolRedDot() { HasPatrolRedDot = UserData::GrandTotalEarning > 0; }

void RedDotSystem::UpataRechargeRedDot() {
    // Shared by the three recharge offers; `rewards` is generic, so the tables need not have the
    // same type. The offer must be bought, a reached day must be unclaimed, and the table must
    // cover that day. Bought, with 2 days claimed, day 3 reached and 3 reward rows, gives true. A
    // missing list or table counts as 0.
    const auto lit = [](bool bought, const std::vector<int>* claimed, int days, const auto& rewards) {
        const int claimedDays = claimed ? static_cast<int>(claimed->size()) : 0;
        const int rewardDays = rewards ? static_cast<int>(rewards->size()) : 0;
        return bought && claimedDays < days && days <= rewardDays;
    };
    HasFristRechargeRedDot = lit(UserData::IsBugFristRecharge(), UserData::FristRechargeList(), UserData::RechargeDays(), GDM::FristRechargeRewardDic);
    HasSecondRechargeRedDot = lit(UserData::IsBuySecondRecharge(), UserData::SecondRechargeList(), UserData::RechargeSecondDays(), GDM::SecondRechargeRewardDic);
    HasThirdRechargeRedDot = lit(UserData::IsBuyThirdRecharge(), UserData::ThirdRechargeList(), UserData::RechargeThirdDays(), GDM::ThirdRechargeRewardDic);
}

void RedDotSystem::UpdataActivityRedDot() {
    HasActivityWheelRedDot = HasActivityMissionRedDot = HasActivityTrialRedDot = HasActivityBattlePassRedDot = false;
    HasActivityShopRedDot = HasActivityMainRedDot = HasActivitySignRedDot = false;
    const WeaponActivityDots weapon = WeaponActivity();
    HasActivityWheelRedDot = weapon.Wheel;
    HasActivityMissionRedDot = weapon.Mission;
    HasActivityTrialRedDot = weapon.Trial;
    HasActivityBattlePassRedDot = weapon.BattlePass;
    // Combines the weapon activity's own dots. The sign-in dot below belongs to a different
    // activity and is kept out of this total.
    HasActivitySRedDot = HasActivityWheelRedDot || HasActivityMissionRedDot || HasActivityBattlePassRedDot ||
                         HasActivityTrialRedDot || HasActivityShopRedDot;
    HasActivitySignRedDot = BiweeklySignin();
}

void RedDotSystem::UpdataSummerRedDot() {
    HasSummerMisionRedRot = Finished(UserData::MatchMissionDynamicInfoDic);
    // Without exchange rows there is nothing to exchange for.
    int cheapest = -1;
    // Finds the lowest cost, with -1 standing for "no row seen yet". Costs of 50, 30 and 80 give
    // 30, so 30 summer points are enough to light the exchange dot.
    for (const auto& row : SummerSystem::exchangeDatas)
        if (row && (cheapest < 0 || row->Cost < cheapest)) cheapest = row->Cost;
    // The sentinel has to be tested first; without that, -1 would be below any normal point total
    // and light the dot with nothing to exchange.
    HasSummerExChangeRedRot = cheapest >= 0 && UserData::SummerPoint() >= cheapest;
    HasSummerTouchRedRot = UserData::SummerTicket() > 0;
    HasSummerMainRedDot = HasSummerMisionRedRot || HasSummerExChangeRedRot || HasSummerTouchRedRot;
}

void RedDotSystem::UpadateRoleActivityRedDot() {
    // With no SRole activity running, the helper returns all false, so this also clears dots left
    // from an earlier one.
    const RoleActivityDots role = RoleActivity();
    HasRoleActivityTrialRedDot = role.Trial;
    HasRoleActivityWheelRedDot = role.Wheel;
    HasRoleActivityMissionRedDot = role.Mission;
    HasRoleActivityRedDot = HasRoleActivityTrialRedDot || HasRoleActivityWheelRedDot || HasRoleActivityMissionRedDot;
}

void RedDotSystem::UpdateMailRedDot() {
    HasMailRedDot = false;
    // An absent mail list leaves the flag at the false set above.
    if (!UserData::MailItemList) return;
    for (const auto& mail : *UserData::MailItemList) {
        // Mail counts only if it carries rewards that are still unclaimed; a plain message does
        // not light the dot, whether or not it has been read.
        if (mail && mail->Rewards && !mail->Claimed) {
            HasMailRedDot = true;
            return;
        }
    }
}

void RedDotSystem::UpadataGoldPigRedDot() {
    // The number of rows is the number of stages: with 4 rows, stages 0 to 3 can light the dot and
    // stage 4 cannot. A missing table counts as 0 stages.
    const int stages = GDM::GoldPigInfos ? static_cast<int>(GDM::GoldPigInfos->size()) : 0;
    HasGoldPigRedDot = UserData::GoldPigProgress >= 10 && UserData::GoldPigStage < stages;
}

void RedDotSystem::UpadaBatllePassSeasonRedDot() {
    // Cleared before the null test, so that without a current pass the early return leaves all
    // four flags off.
    HasBattlePassSeasonMainRedDot = HasBattlePassSeasonDailyMisionRedRot = HasBattlePassSeasonWeeklyMisionRedRot =
        HasBattlePassSeasonRewardRedDot = false;
    const UserBattlePassData* pass = UserData::GetUserBattlePassData();
    if (!pass) return;
    // The three flags are passed in for the pass to fill, in the order daily, weekly, reward; all
    // are plain flags, so a swapped order would compile unnoticed.
    pass->GetRedDot(HasBattlePassSeasonDailyMisionRedRot, HasBattlePassSeasonWeeklyMisionRedRot, HasBattlePassSeasonRewardRedDot);
    HasBattlePassSeasonMainRedDot = HasBattlePassSeasonDailyMisionRedRot || HasBattlePassSeasonWeeklyMisionRedRot ||
                                    HasBattlePassSeasonRewardRedDot;
    // An earlier pass with rewards left lights the main dot alone and leaves the reward flag to
    // the current pass. The id comparison keeps the same pass from being counted twice.
    if (const UserBattlePassData* last = UserData::LastBattlePassData(); last && last->Id != pass->Id && last->GetRewardRedDot())
        HasBattlePassSeasonMainRedDot = true;
}

void RedDotSystem::UpdateExpeditionCoinRedDot() {
    // The module is tested first, so while it is closed neither the remaining runs nor the star
    // rewards are asked for.
    HasExpeditionRedDot = GameHelper::CheckModuleOpen(ModuleType::Expedition) &&
                          (ExpeditionSystem::ExpeditionRemainTimes() >= 1 || ExpeditionSystem::HasStarCanGet());
}

void RedDotSystem::UpdateActorRedDot() {
    HasActorSkinRedDot = false;
    // Unlike the shop and equipment updaters, a closed module clears the sub-flags as well, so
    // none of them can stay lit from an earlier update.
    if (!GameHelper::CheckModuleOpen(ModuleType::Actor)) {
        HasActorRedDot = HasActorCanUnlock = HasActorCanLevelUp = HasActorCanStarUp = false;
        return;
    }
    HasActorCanUnlock = TroopSystem::HasActorCanUnlock();
    HasActorCanLevelUp = TroopSystem::HasActorCanLevelUp();
    HasActorCanStarUp = TroopSystem::HasActorCanStarUp();
    HasActorRedDot = HasActorCanUnlock || HasActorCanLevelUp || HasActorCanStarUp || HasActorSkinRedDot;
}

void RedDotSystem::UpdateFunctionPreviewRedDot() {
    HasFunctionPreviewRedDot = false;
    const std::vector<int>& got = FunctionOpenSystem::GotFunctionOpenRewardIds();
    for (const auto& row : FunctionOpenSystem::FunctionOpenPreviewInfos) {
        // The claimed test comes first because it is a simple list search, while the openness test
        // walks the row's conditions. The first open, unclaimed row settles the answer.
        if (row && !Contains(got, row->Id) && FunctionOpenSystem::CheckModuleOpen(*row)) {
            HasFunctionPreviewRedDot = true;
            return;
        }
    }
}

void RedDotSystem::UpdateBagRedDot() {
    HasAdTicketTimerRedDot = false;
    const UserActivityData* activity = Activity();
    // The reminder needs a month card, its recharge data and a reminder that has not been seen
    // yet. If one of them is missing, the flag stays off.
    if (ActivitySystem::IsMonthCardOrSuperMonthCard() && activity && activity->RechargeMonthCardData &&
        !activity->RechargeMonthCardData->HasSeenAdTicketRedDot) {
        // The difference is in milliseconds and becomes whole seconds here, so less than one
        // second left already counts as 0 and puts the dot out.
        const std::int64_t left = (activity->RechargeMonthCardData->MonthCardNowPeriodEndTime - engine::UtcClock::NowMilliseconds()) / 1000;
        // Lit only in the last stretch before the period ends. If the limit were 3 days, the
        // window would be 259200 seconds: 172800 seconds left lights it and 345600 does not. The
        // LL suffix makes the product 64 bits wide, matching `left`.
        HasAdTicketTimerRedDot = left > 0 && left <= 86400LL * StaticDatas::MonthCardRechargeRemainCanDays;
    }
    // New choice chests or a new role reset item light the consumable tab; the property tab
    // follows the ticket timer alone.
    HasBagConsumableRedDot = !BagSystem::NewChoiceChests.empty() || BagSystem::HasNewResetRole;
    HasBagPropRedDot = HasAdTicketTimerRedDot;
    HasBagRedDot = HasBagConsumableRedDot || HasBagPropRedDot;
}

void RedDotSystem::UpdateSpecialPackageRedDot() {
    const auto& byCycle = SpecialPackageSystem::SpecialPackageInfosByCycle;
    // A cycle without an entry in the map gives false. Using find rather than operator[] keeps the
    // lookup from adding an empty entry.
    const auto lit = [&](SpecialPackageCycleType cycle) {
        const auto packs = byCycle.find(cycle);
        return packs != byCycle.end() && CheckSpecialPackageSubRedDot(packs->second);
    };
    HasSpecialPackageDayRedDot = lit(SpecialPackageCycleType::DayRewards);
    HasSpecialPackageWeekRedDot = lit(SpecialPackageCycleType::WeekRewards);
    HasSpecialPackageMonthRedDot = lit(SpecialPackageCycleType::MonthRewards);
    // The reward for days of buying is asked for separately and does not depend on the packs of
    // the three cycles.
    HasSpecialPackageBuyDayRedDot = SpecialPackageSystem::CheckHasDontGetBuyDaysReward();
    HasSpecialPackageRedDot = HasSpecialPackageDayRedDot || HasSpecialPackageWeekRedDot || HasSpecialPackageMonthRedDot ||
                              HasSpecialPackageBuyDayRedDot;
}

void RedDotSystem::UpdataFriendRedDot() {
    HasFriendSendAndGetEnergy = false;
    const auto& friends = UserData::userFriendsData;
    const auto* accepted = friends && friends->EnergyGiftsFrom ? &*friends->EnergyGiftsFrom : nullptr;
    // Once the player has taken the allowed number of energy gifts, waiting gifts no longer light
    // the dot and the search is skipped.
    if (UserData::FriendGetEnergyCount() < StaticDatas::MaxFriendGetEnergy) {
        for (const auto& mate : UserData::FriendBothList) {
            // Friends whose gift was already accepted are left out, even if their message is still
            // in the list. Without the accepted set nobody is left out.
            if (accepted && accepted->contains(mate.UserId)) continue;
            for (const auto& message : UserData::FriendMessageList) {
                // A gift shows as a message from that friend's id. The first match is enough, and
                // the flag then also ends the outer loop, since this break leaves only the inner
                // one.
                if (message && message->FriendId == mate.UserId) {
                    HasFriendSendAndGetEnergy = true;
                    break;
                }
            }
            if (HasFriendSendAndGetEnergy) break;
        }
    }
    // Friend requests light their dot regardless of the energy limit above.
    HasApplyFriendRedDot = !UserData::FriendApplyList.empty();
    HasFriendMain = HasFriendSendAndGetEnergy || HasApplyFriendRedDot;
}

void RedDotSystem::UpdateWorldBossRedDot() {
    // One remaining attempt or one unclaimed reward is enough; no module check is made here.
    HasWorldBossRedDot = WorldBossSystem::WorldBossRemainTimes() >= 1 || WorldBossSystem::CheckHasDontGetWorldBossReward();
}

void RedDotSystem::UpdateDefendModeRedDot() { HasDefendModeRedDot = DefenseSystem::CheckHasDontGetDefenseReward(); }

// Combines stored flags without refreshing them, so it has to run again after a separate mail or
// friend update for the group dot to follow.
void RedDotSystem::UpdateSettingGroupRedDot() { HasSettingGroupRedDot = HasFriendMain || HasMailRedDot; }

void RedDotSystem::UpdateNoticeRedDot() { HasNoticeRedDot = false; }

void RedDotSystem::UpdateRankingRedDot() {
    const UserActivityData* activity = Activity();
    const auto* likes = activity && activity->RankingLikeIdsToday ? &*activity->RankingLikeIdsToday : nullptr;
    // Lit until the player has given today's like for that ranking. Without activity data or a
    // list, no like counts as given and both dots are lit.
    HasRankingPropertyScoreRedDot = !likes || !likes->contains(RankingType::PropertyScore);
    HasRankingMainFightDamageRedDot = !likes || !likes->contains(RankingType::MainFightDamage);
    HasRankingRedDot = HasRankingPropertyScoreRedDot || HasRankingMainFightDamageRedDot;
}

void RedDotSystem::UpdataCumulativeRechargeRedDot() {
    HasCumulativeRechargeRedDot = false;
    const UserActivityData* activity = Activity();
    // Without the claimed list or the reward table there is nothing to compare, so the dot stays
    // off.
    if (!activity || !activity->CumulativeRechargeGottedList || !GDM::CumulativeRechargeDic) return;
    const float recharged = UserData::CumulativeRecharge();
    std::size_t reached = 0;
    for (const auto& [amount, rewards] : *GDM::CumulativeRechargeDic)
        if (amount < recharged) ++reached;
    // Compares how many rewards were claimed with how many were reached, not which ones. With
    // amounts 6, 30 and 100 and 50 recharged, two are reached: one claim leaves the dot lit and
    // two put it out.
    HasCumulativeRechargeRedDot = activity->CumulativeRechargeGottedList->size() < reached;
}

void RedDotSystem::UpataAddupMonthCardRedDot() {
    const UserActivityData* activity = Activity();
    // Goes out only when the data records the reward as taken; a missing block or missing card
    // data therefore lights the dot.
    HasAddupMonthCardRedDot = !(activity && activity->RechargeMonthCardData && activity->RechargeMonthCardData->IsGetMonthCardRechargeReward);
}

void RedDotSystem::UpdateCNewYearRedDot() {
    HasCNewYearTrainRedDot = CNewYearTrain();
    HasCNewYearShopRedDot = CNewYearShop();
    // The mission dot uses the same finished-quest scan as the weapon and summer activities. The
    // gift dots are not part of this total; UpdateCNewYearGiftRedDot combines them on its own.
    HasCNewYearMissionRedDot = Finished(UserData::CNewYearMissionDynamicInfoDic);
    HasCNewYearRedDot = HasCNewYearTrainRedDot || HasCNewYearShopRedDot || HasCNewYearMissionRedDot;
}

void RedDotSystem::UpdateCNewYearGiftRedDot() {
    HasCNewYearMoreRedDot = CNewYearGiftMore();
    HasCNewYearExchangeRedDot = CNewYearExchange();
    HasCNewYearGiftRedDot = HasCNewYearMoreRedDot || HasCNewYearExchangeRedDot;
}

void RedDotSystem::UpdateHaloRedDot() {
    const auto* auras = EquipSystem::ActorOwnedAuraDataDic();
    // Lit while the player owns more auras than the stored count: 4 owned against a stored 3
    // lights it, and it goes out once the count has caught up. Missing aura data counts as 0.
    HasHaloRedDot = EquipSystem::OwnedHaloCount < (auras ? static_cast<int>(auras->size()) : 0);
}
