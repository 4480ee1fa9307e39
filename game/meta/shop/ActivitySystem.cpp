/*
 * Loads the activity, gift and month card tables and answers whether an activity is running, how
 * long it has left and what the player holds in it. Static tables describe the activities, the
 * server's activity block holds the player's state, and the two are joined by activity id. Time
 * windows are parsed on demand and cached by their text, and an activity's own window goes before
 * the one in the summary table. The summary tables must be loaded before UpdateDatas, which needs
 * the mission tables to convert server quests.
 */
#include "game/meta/shop/ActivitySystem.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>

#include "engine/base/Debug.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Format.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/DataFiles.h"
#include "game/data/GameDataManager.h"
#include "game/data/ScreenArguments.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "game/player/UserPropInfo.h"
#include "game/server/GameHelper.h"

SC_STATIC(ActivitySystem, ActivitySummaryInfos);
SC_STATIC(ActivitySystem, ValidActivityMissionStaticDataDic);
SC_STATIC(ActivitySystem, ValidActivityDayRewardsStaticDataDic);
SC_STATIC(ActivitySystem, ValidActivityBattlePassStaticDataDic);
SC_STATIC(ActivitySystem, ValidActivityShopStaticDataDic);
SC_STATIC(ActivitySystem, GiftInfos);
SC_STATIC(ActivitySystem, ChristmasGift);
SC_STATIC(ActivitySystem, CNewYearGift);
SC_STATIC(ActivitySystem, FestivalGiftInfos);
SC_STATIC(ActivitySystem, SkinGiftInfos);
SC_STATIC(ActivitySystem, CNewYearShopStaticDatas);
SC_STATIC(ActivitySystem, CNewYearTrainTotalRewardDatas);
SC_STATIC(ActivitySystem, CNewYearGiftMoreInfoList);
SC_STATIC(ActivitySystem, CNewYearGiftMoreInfoDic);
SC_STATIC(ActivitySystem, MonthCardRechargeRewardDic);
SC_STATIC(ActivitySystem, CurrentActivityId, 0);
SC_STATIC(ActivitySystem, RechargeMonthCardIsFristActive, true);
SC_STATIC(UserData, ActivitiesDynamicInfoDic);
SC_STATIC(UserData, ActivitiesBattlePassInfoDic);

const std::vector<int> ActivitySystem::SweepPropIds = {891, 890};
const std::string ActivitySystem::MonthCardProductId = "qx_seniormonthcard";
const std::string ActivitySystem::MonthCardTrailProductId = "qx_monthcard_trail";

namespace {

template <class T>
std::optional<T> Read(const std::string& table) {
    // A missing table passes without a log line here, so an activity may lack some of its tables;
    // one that cannot be read is reported as an error.
    try {
        return DataFiles::ReadDataServiceRequest<T>(table);
    } catch (const std::exception& error) {
        engine::Debug::LogError("ActivitySystem: " + table + " unreadable: " + error.what());
    }
    return std::nullopt;
}

template <class T>
std::vector<T> ReadList(const std::string& table) {
    // Missing and unreadable tables both become an empty list, so a loader that assigns the result
    // directly loses its old rows in those cases.
    return Read<std::vector<T>>(table).value_or(std::vector<T>{});
}

const UserActivityData* Block() { return UserData::userActivityData ? &*UserData::userActivityData : nullptr; }

// A window's date-time texts read once: the texts it was read from are kept, so a changed row or a
// new block is read again without a hook on every writer.
struct Window {
    std::string startText;
    std::string endText;
    DateTime start;
    DateTime end;
};

DateTime ReadTime(const std::string& text) {
    if (text.empty()) return DateTime{};
    // Bad text gives the same default time as empty text, and IsSet then takes that bound as not
    // set.
    if (std::optional<DateTime> parsed = DateTime::TryParse(text)) return *parsed;
    engine::Debug::LogWarning("ActivitySystem: not a date-time: \"" + text + "\"");
    return DateTime{};
}

// Each bound is parsed again only when its text differs. A fresh entry holds empty texts and
// default times, which already fit an empty window, and an unchanged bad text is not parsed or
// warned about again at each query.
const Window& WindowOf(Window& cached, const std::string& start, const std::string& end) {
    if (cached.startText != start) {
        cached.startText = start;
        cached.start = ReadTime(start);
    }
    if (cached.endText != end) {
        cached.endText = end;
        cached.end = ReadTime(end);
    }
    return cached;
}

// Summary windows are kept by table position, those of the player's activities by id.
std::vector<Window> summaryWindows;
std::unordered_map<int, Window> dataWindows;

const Window& SummaryWindow(std::size_t index) {
    // After a reload a position may belong to another activity, and the text comparison in
    // WindowOf then renews its times. The returned reference holds only until the next resize.
    if (summaryWindows.size() != ActivitySystem::ActivitySummaryInfos.size())
        summaryWindows.resize(ActivitySystem::ActivitySummaryInfos.size());
    const ActivitySummaryInfo& summary = ActivitySystem::ActivitySummaryInfos[index];
    return WindowOf(summaryWindows[index], summary.StartTime, summary.EndTime);
}

const Window& DataWindow(const ActivityData& data) { return WindowOf(dataWindows[data.Id], data.StartTime, data.EndTime); }

const Window* SummaryWindowOf(int activityId) {
    const auto& summaries = ActivitySystem::ActivitySummaryInfos;
    for (std::size_t i = 0; i < summaries.size(); ++i)
        if (summaries[i].Id == activityId) return &SummaryWindow(i);
    return nullptr;
}

bool IsSet(DateTime time) { return time > DateTime{}; }

// A summary's window: running when it holds now.
bool SummaryEnded(const Window& window, DateTime now) { return window.end < now || window.start > now; }

bool IsEndedAt(const ActivityData& data, const Window* summary, DateTime now) {
    const Window& own = DataWindow(data);
    // The player's own window counts only with both bounds set; with just one, the summary
    // decides. An activity with neither a full own window nor a summary is ended. Both bounds are
    // inclusive, so at the exact end time it still runs.
    if (IsSet(own.start) && IsSet(own.end)) return own.end < now || own.start > now;
    return !summary || SummaryEnded(*summary, now);
}

std::string RemainText(DateTime end, DateTime now) {
    // Seconds are cut off, not rounded: 1565 minutes and 40 seconds show as 1 day, 2 hours and 5
    // minutes, and less than a minute shows as zeros.
    const auto left = std::chrono::duration_cast<std::chrono::minutes>(end - now).count();
    return Format(Texts::String_DayAndHoursAndMin(), left / (24 * 60), left / 60 % 24, left % 60);
}

// "yyyy-MM-dd-HH:mm:ss", every field in its exact width.
std::optional<DateTime> ParseConfiguredEnd(const std::string& text) {
    // The length is tested first because the loop indexes the shape by the position in the text.
    if (text.size() != 19) return std::nullopt;
    static constexpr const char* kShape = "dddd-dd-dd-dd:dd:dd";
    // In the shape, d stands for one digit and the other characters must match exactly. After
    // this, std::stoi below sees nothing but digits, four at most, so it cannot throw.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
    }
    const auto field = [&](std::size_t at, std::size_t width) { return std::stoi(text.substr(at, width)); };
    const int year = field(0, 4), month = field(5, 2), day = field(8, 2);
    const int hour = field(11, 2), minute = field(14, 2), second = field(17, 2);
    const date::year_month_day ymd{date::year{year}, date::month{static_cast<unsigned>(month)},
                                   date::day{static_cast<unsigned>(day)}};
    // The shape lets impossible values through, such as 30 February or hour 24; they are refused
    // here, before a DateTime is built.
    if (!ymd.ok() || year < 1 || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return DateTime(year, month, day, hour, minute, second);
}

template <class List>
const typename List::value_type* EntryAt(const std::unordered_map<int, List>& lists, int activityId, int index) {
    auto found = lists.find(activityId);
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    if (found == lists.end() || index < 0 || static_cast<std::size_t>(index) >= found->second.size()) return nullptr;
    return &found->second[static_cast<std::size_t>(index)];
}

void OpenBigChest(std::vector<RewardInfo> rewardInfos) {
    // The flag goes up before the payout and the chest event, so code that reacts to them can
    // already read it. It is not lowered here.
    ActivitySystem::IsActivityOpenBox = true;
    GameHelper::PayReward(rewardInfos, "活动抽奖", true);
    EventDispatcher::TriggerEvent(Texts::EventOpenOpenChestUI, rewardInfos, ChestStyle::Big);
}

}  // namespace

// ---- Tables ----

void ActivitySystem::LoadStaticDatas() {
    LoadActivitySummaryInfos();
    LoadGiftInfo();
    LoadStaticActivityCNewYearShopData();
    LoadMonthCardRechargeReward();
}

void ActivitySystem::LoadActivitySummaryInfos() {
    // Each call starts over: the list is replaced and the four per-activity maps are emptied, so
    // an activity dropped from the summary leaves no rows behind. Pointers taken from the getters
    // before a reload are no longer valid.
    ActivitySummaryInfos = ReadList<ActivitySummaryInfo>("Datas/Activity/ActivitySummaryInfos");
    ValidActivityMissionStaticDataDic.clear();
    ValidActivityDayRewardsStaticDataDic.clear();
    ValidActivityBattlePassStaticDataDic.clear();
    ValidActivityShopStaticDataDic.clear();
    const std::string dir = "Datas/Activity/";
    for (const ActivitySummaryInfo& summary : ActivitySummaryInfos) {
        // Table names are built from the Key: with Key Spring the reads are SpringMission,
        // SpringDayRewards, SpringBattlePass and SpringShop. An absent table leaves the activity
        // without an entry in that map.
        if (auto rows = Read<std::vector<SurvivalQuestsStaticData>>(dir + summary.Key + "Mission")) {
            MissionTable table;
            for (SurvivalQuestsStaticData& row : *rows) {
                // A repeated quest id is a data error; the later row stands, as in every other table.
                if (table.count(row.Id))
                    engine::Debug::LogError("ActivitySystem: " + summary.Key + "Mission repeats quest " + std::to_string(row.Id));
                // The id is copied first because the next statement moves the row away.
                const int id = row.Id;
                table[id] = std::make_shared<SurvivalQuestsStaticData>(std::move(row));
            }
            ValidActivityMissionStaticDataDic[summary.Id] = std::move(table);
            engine::Debug::Log("加载活动任务数据: " + summary.Key + "Mission");
        }
        if (auto rows = Read<std::vector<DayRewardInfo>>(dir + summary.Key + "DayRewards")) {
            ValidActivityDayRewardsStaticDataDic[summary.Id] = std::move(*rows);
            engine::Debug::Log("加载活动奖励数据: " + summary.Key + "DayRewards");
        }
        if (auto rows = Read<std::vector<ActivityBattlePassInfo>>(dir + summary.Key + "BattlePass")) {
            ValidActivityBattlePassStaticDataDic[summary.Id] = std::move(*rows);
            engine::Debug::Log("加载活动战斗通行证数据: " + summary.Key + "BattlePass");
        }
        if (auto rows = Read<std::vector<ActivityShopInfo>>(dir + summary.Key + "Shop")) {
            ValidActivityShopStaticDataDic[summary.Id] = std::move(*rows);
            engine::Debug::Log("加载活动商店数据: " + summary.Key + "Shop");
        }
    }
}

void ActivitySystem::LoadGiftInfo() {
    GiftInfos = ReadList<ActivityShopInfo>("Datas/Activity/ChristmasGiftPack");
    // Returns a copy, so the two gifts do not depend on GiftInfos staying in place, and no value
    // when the id is not in the table.
    const auto pick = [](int id) -> std::optional<ActivityShopInfo> {
        for (const ActivityShopInfo& row : GiftInfos)
            if (row.Id == id) return row;
        return std::nullopt;
    };
    ChristmasGift = pick(ChristmasGiftId);
    CNewYearGift = pick(CNewYearGiftId);
    FestivalGiftInfos = ReadList<ActivityShopInfo>("Datas/Activity/HalloweenGiftPack");
    SkinGiftInfos = ReadList<ShopGiftInfo>("Datas/Activity/SkinGiftInfo");
}

void ActivitySystem::LoadStaticActivityCNewYearShopData() {
    // The lists in this method are read only while empty, so loaded rows survive a second call and
    // a failed read is tried again.
    if (CNewYearShopStaticDatas.empty()) CNewYearShopStaticDatas = ReadList<ActivityShopInfo>("Datas/Activity/CNewYearShop");
    if (CNewYearTrainTotalRewardDatas.empty())
        CNewYearTrainTotalRewardDatas = ReadList<CumulativeRechargeDatas>("Datas/Activity/CNewYearTotalReward");
    if (CNewYearGiftMoreInfoList.empty()) {
        CNewYearGiftMoreInfoList = ReadList<CumulativeRechargeDatas>("Datas/Activity/PurchaseBonus");
        CNewYearGiftMoreInfoDic.clear();
        // The index is rebuilt only together with its list, so the two stay in step. A repeated
        // amount keeps the later row.
        for (const CumulativeRechargeDatas& row : CNewYearGiftMoreInfoList) CNewYearGiftMoreInfoDic[row.RechargeAmount] = row;
    }
}

void ActivitySystem::LoadMonthCardRechargeReward() {
    MonthCardRechargeRewardDic.clear();
    for (MonthCardRechargeRewardInfo& row : ReadList<MonthCardRechargeRewardInfo>("Datas/Activity/MonthCardRechargeReward")) {
        // The type is copied before the row is handed over to the map. On a repeat, emplace leaves
        // the first row standing, whereas repeated quest ids keep the later one.
        const MonthCardRechargeRewardType type = row.Type;
        if (!MonthCardRechargeRewardDic.emplace(type, std::move(row)).second)
            engine::Debug::LogError("ActivitySystem: MonthCardRechargeReward repeats a type");
    }
}

// ---- Queries ----

const ActivityData* ActivitySystem::GetActivityData(int activityId) {
    // The pointer returned leads into the block and must not be kept once the block is replaced.
    const UserActivityData* block = Block();
    if (!block || !block->Activities) return nullptr;
    auto found = block->Activities->find(activityId);
    return found == block->Activities->end() ? nullptr : &found->second;
}

const ActivitySummaryInfo* ActivitySystem::GetActivitySummaryInfo(int activeId) {
    for (const ActivitySummaryInfo& summary : ActivitySummaryInfos)
        if (summary.Id == activeId) return &summary;
    return nullptr;
}

const std::vector<ActivityBattlePassInfo>* ActivitySystem::GetActivityBattlePassInfos(int activityId) {
    auto found = ValidActivityBattlePassStaticDataDic.find(activityId);
    return found == ValidActivityBattlePassStaticDataDic.end() ? nullptr : &found->second;
}

const std::vector<DayRewardInfo>* ActivitySystem::GetActivityDayRewardInfos(int activityId) {
    auto found = ValidActivityDayRewardsStaticDataDic.find(activityId);
    return found == ValidActivityDayRewardsStaticDataDic.end() ? nullptr : &found->second;
}

const ActivityBattlePassInfo* ActivitySystem::GetActivityBattlePassInfo(int activityId, int index) {
    return EntryAt(ValidActivityBattlePassStaticDataDic, activityId, index);
}

const ActivityShopInfo* ActivitySystem::GetActivityShopInfo(int activityId, int index) {
    return EntryAt(ValidActivityShopStaticDataDic, activityId, index);
}

int ActivitySystem::BattlePassExpSwitch(int activityId, int level) {
    const ActivityData* data = GetActivityData(activityId);
    if (!data) return 0;
    int exp = data->BattlePassExp;
    if (const auto* levels = GetActivityBattlePassInfos(activityId)) {
        // BattlePassExp is a running total, so the experience of the levels before this one is
        // taken off. With 250 in total and 100 for each level, level 3 leaves 50. Levels 0 and 1
        // take nothing off, and a level not yet reached can give a negative result.
        const std::size_t before = level > 1 ? static_cast<std::size_t>(level - 1) : 0;
        for (std::size_t i = 0; i < before && i < levels->size(); ++i) exp -= (*levels)[i].exp;
    }
    return exp;
}

const ActivityData* ActivitySystem::GetCurrentActivity(ActivityType actvityType) {
    const DateTime now = UserData::Now();
    // Table order decides between several activities of one kind: the first with player data and a
    // running window is returned. The loop counts by index because SummaryWindow is addressed by
    // position.
    for (std::size_t i = 0; i < ActivitySummaryInfos.size(); ++i) {
        const ActivitySummaryInfo& summary = ActivitySummaryInfos[i];
        if (summary.Type != actvityType) continue;
        const ActivityData* data = GetActivityData(summary.Id);
        if (data && !IsEndedAt(*data, &SummaryWindow(i), now)) return data;
    }
    return nullptr;
}

bool ActivitySystem::IsActivityEnd(const ActivityData& activityData) {
    return IsEndedAt(activityData, SummaryWindowOf(activityData.Id), UserData::Now());
}

std::string ActivitySystem::GetActivityEndTime(int activityId) {
    const DateTime now = UserData::Now();
    if (const ActivityData* data = GetActivityData(activityId)) {
        const Window& own = DataWindow(*data);
        // For the remaining time an own end is enough, with or without an own start, while
        // IsEndedAt needs both. An own end that has passed falls through to the summary window.
        if (IsSet(own.end) && own.end >= now) return RemainText(own.end, now);
    }
    const Window* summary = SummaryWindowOf(activityId);
    // A missing summary and one that is over give the same text, so this string does not tell
    // whether the activity runs; IsActivityEnd does.
    if (!summary || summary->end < now) return Texts::PPkey_RemainTimeUnlimited;
    return RemainText(summary->end, now);
}

std::optional<std::string> ActivitySystem::GetActivityEndTime(const std::optional<std::string>& endTime) {
    // No setting means no limit. An empty optional means that the period is over or its setting
    // could not be read.
    if (!endTime) return std::string(Texts::PPkey_RemainTimeUnlimited);
    const std::optional<DateTime> end = ParseConfiguredEnd(*endTime);
    if (!end) {
        // A bad setting closes the period rather than stopping whoever asked.
        engine::Debug::LogError("GetActivityEndTime: not a yyyy-MM-dd-HH:mm:ss time: \"" + *endTime + "\"");
        return std::nullopt;
    }
    const DateTime now = UserData::Now();
    // At the exact end this period is already over, unlike the activity windows, which include
    // their last moment.
    if (now >= *end) return std::nullopt;
    return RemainText(*end, now);
}

int ActivitySystem::GetTicketCount(int activityId) {
    const ActivityData* data = GetActivityData(activityId);
    // The ticket id comes from the player's data, not from the summary row, so an activity without
    // player data has 0 tickets.
    return data ? GetUserPropCount(data->TicketId) : 0;
}

int ActivitySystem::GetUserPropCount(int id) {
    const UserActivityData* block = Block();
    return block ? block->GetUserPropCount(id) : 0;
}

const UserPropInfo* ActivitySystem::GetUserPropInfo(int id) {
    if (!GameDataManager::UserPropInfoDic) return nullptr;
    auto found = GameDataManager::UserPropInfoDic->find(id);
    return found == GameDataManager::UserPropInfoDic->end() ? nullptr : found->second.get();
}

bool ActivitySystem::IsSpeedUpTicketActive() { return GetUserPropCount(SpeedUpTicketId) >= 1; }

int ActivitySystem::SkinMergeProgress() { return UserData::userEquipData ? UserData::userEquipData->SkinMergeProgress : 0; }

const std::map<int, int>* ActivitySystem::CNewYearShopIndexCount() {
    const UserActivityData* block = Block();
    return block && block->CNewYearShopIndexCount ? &*block->CNewYearShopIndexCount : nullptr;
}

// ---- The activity block, the draws and the battle pass ----

void ActivitySystem::UpdateDatas(UserActivityData* userActivityData) {
    if (!userActivityData) return;
    if (userActivityData->Activities) {
        // Only activities in the given block are renewed here; the other ids keep the entries they
        // had.
        for (const auto& [id, data] : *userActivityData->Activities) {
            auto table = ValidActivityMissionStaticDataDic.find(id);
            // Quests are converted only when the activity's mission table is loaded; otherwise
            // they are passed over. The subscript creates the target entry for a new activity.
            if (data.Mission && table != ValidActivityMissionStaticDataDic.end())
                UserQuestsData::ToGameQuests(data.Mission, &UserData::ActivitiesDynamicInfoDic[id], &table->second);
            if (data.BattlePass) UserData::ActivitiesBattlePassInfoDic[id] = *data.BattlePass;
        }
    }
    // Absent quest and shop blocks are passed on as null. The call comes after the loop, when the
    // quests and battle passes are already renewed.
    const UserQuestsData* quests = UserData::userQuestsData ? &*UserData::userQuestsData : nullptr;
    const UserShopData* shop = UserData::userShopData ? &*UserData::userShopData : nullptr;
    userActivityData->UpdateDatas(quests, shop);
}

// The kind is not used, and the ten-draw method takes the same path, so the two differ only in the
// rewards the caller passes.
void ActivitySystem::DoOpenBigChestOnce(ActivityType, std::vector<RewardInfo> rewardInfos) { OpenBigChest(std::move(rewardInfos)); }

void ActivitySystem::DoOpenBigChestTenTimes(ActivityType, std::vector<RewardInfo> rewardInfos) {
    OpenBigChest(std::move(rewardInfos));
}

void ActivitySystem::DoActBattlePassBought(const std::string& productId) {
    const UserActivityData* block = Block();
    if (!block || !block->Activities) return;
    // The loop does not stop at a match, so a product listed by two running activities raises an
    // event for both. The low and senior ids are tested separately, not as alternatives. Only
    // events go out; the purchase flags in the block are left alone.
    for (const auto& [id, data] : *block->Activities) {
        if (IsActivityEnd(data)) continue;
        const ActivitySummaryInfo* summary = GetActivitySummaryInfo(id);
        if (!summary) continue;
        if (productId == summary->BattlePassLowProductId)
            EventDispatcher::TriggerEvent(Texts::EventBuyActBattlePassLow, summary->Id);
        if (productId == summary->BattlePassSeniorProductId)
            EventDispatcher::TriggerEvent(Texts::EventBuyActBattlePassSenior, summary->Id);
    }
}

// ---- Month card and ad tickets ----

const RechargeMonthCard* ActivitySystem::RechargeMonthCardData() {
    const UserActivityData* block = Block();
    return block && block->RechargeMonthCardData ? &*block->RechargeMonthCardData : nullptr;
}

bool ActivitySystem::IsMonthCard() {
    const RechargeMonthCard* card = RechargeMonthCardData();
    return card && card->MonthCardRechargeActivie;
}

// The super flag and the active flag are read independently of each other, so a test for either
// card needs both, as in IsMonthCardOrSuperMonthCard.
bool ActivitySystem::IsSuperMonthCard() {
    const RechargeMonthCard* card = RechargeMonthCardData();
    return card && card->IsSuperMonthCard;
}

bool ActivitySystem::IsMonthCardOrSuperMonthCard() { return IsMonthCard() || IsSuperMonthCard(); }

bool ActivitySystem::IsGetMonthCardRechargeReward() {
    const RechargeMonthCard* card = RechargeMonthCardData();
    return card && card->IsGetMonthCardRechargeReward;
}

DateTime ActivitySystem::RechargeMonthCardEndTime() {
    const RechargeMonthCard* card = RechargeMonthCardData();
    // The stored end is in Unix milliseconds and is turned into local time; without a card the
    // default time comes back.
    return card ? DateTime::FromUnixTimeMilliseconds(card->MonthCardNowPeriodEndTime).ToLocalTime() : DateTime{};
}

int ActivitySystem::MonthCardAdTicketCount() {
    const RechargeMonthCard* card = RechargeMonthCardData();
    return card ? card->MonthCardRechargeAdCount : 0;
}

int ActivitySystem::AdTicketAndPropCount() {
    // Holding this prop replaces the count with a flat 999. Otherwise 3 tickets from the month
    // card and 2 among the props give 5.
    if (GetUserPropCount(FreeAdCardPropId) > 0) return 999;
    return MonthCardAdTicketCount() + GetUserPropCount(AdTicketId);
}

int ActivitySystem::AdSkillMaxTimes() {
    const std::vector<int>& times = StaticDatas::AdSkillMaxTimes;
    if (times.empty()) return 0;
    // The super card is asked first, since both flags can be set at once.
    const std::size_t wanted = IsSuperMonthCard() ? 2 : (IsMonthCard() ? 1 : 0);
    // A shorter list falls back on its last entry: with limits 5 and 10, a super card wants index
    // 2 and gets 10.
    return times[std::min(wanted, times.size() - 1)];
}

const std::vector<float>* ActivitySystem::CumulativeRechargeGottedList() {
    const UserActivityData* block = Block();
    return block && block->CumulativeRechargeGottedList ? &*block->CumulativeRechargeGottedList : nullptr;
}
