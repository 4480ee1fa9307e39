// The record blocks of the player record and the readings over them.

#include <algorithm>
#include <chrono>

#include "game/core/Extensions.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/StaticDatas.h"
#include "game/meta/shop/ActivitySystem.h"
#include "game/player/UserData.h"
#include "game/player/GameRpcResponse.h"

// No block has a start value: until a reply installs one, the readings below answer with their
// fallbacks.
SC_STATIC(UserData, userStatsData);
SC_STATIC(UserData, userShopData);
SC_STATIC(UserData, userQuestsData);
SC_STATIC(UserData, userEquipData);
SC_STATIC(UserData, userFriendsData);
SC_STATIC(UserData, SurvivalQuestsDynamicInfoDic);
SC_STATIC(UserData, NewbieSevenDynamicInfoDic);
SC_STATIC(UserData, MatchMissionDynamicInfoDic);
SC_STATIC(UserData, CNewYearMissionDynamicInfoDic);
SC_STATIC(UserData, SummerMissionStaticDataDic);

namespace {

// The fallback has the type the reader returns, so a plain 0 or false converts to it. The result
// is a copy and outlives the block.
template <class Block, class Read>
auto From(const std::optional<Block>& block, Read read, decltype(read(*block)) fallback) {
    return block ? read(*block) : fallback;
}

// Points into the block itself, so the pointer must not be kept across a replacement of that
// block. Null means the value is absent; a list that is present but empty gives a valid pointer.
template <class T>
const T* Held(const std::optional<T>& value) {
    return value ? &*value : nullptr;
}

// A block's date-time text; the minimum date for one that does not parse.
DateTime BlockDate(const std::string& text) { return DateTime::TryParse(text).value_or(DateTime()); }

TimeSpan CardLength() { return std::chrono::days(StaticDatas::MonthCardRechargeDays); }

// Whole days of a span, the fraction dropped toward zero.
int WholeDays(TimeSpan span) { return static_cast<int>(std::chrono::duration_cast<std::chrono::days>(span).count()); }

}  // namespace

// Name and field are separate arguments because ServerEnergy reads the field Energy. Diamond and
// ReliveCoin have no reading here: they are held copies that RefreshHeldCounts sets.
#define SC_CURRENCY(Name, Field) \
    int UserData::Name() { return From(userCurrencies, [](const UserCurrencies& c) { return c.Field; }, 0); }
SC_CURRENCY(Coin, Coin)
SC_CURRENCY(GoldenKey, GoldenKey)
SC_CURRENCY(SliverKey, SliverKey)
SC_CURRENCY(Ticket, Ticket)
SC_CURRENCY(DiamondKey, DiamondKey)
SC_CURRENCY(TalentPoint, TalentPoint)
SC_CURRENCY(BossPartyTicket, BossPartyTicket)
SC_CURRENCY(WeaponPiece, WeaponPiece)
SC_CURRENCY(ClothingPiece, ClothingPiece)
SC_CURRENCY(NecklacePiece, NecklacePiece)
SC_CURRENCY(BeltPiece, BeltPiece)
SC_CURRENCY(GlovesPiece, GlovesPiece)
SC_CURRENCY(ShoesPiece, ShoesPiece)
SC_CURRENCY(RoleExp, RoleExp)
SC_CURRENCY(ExpeditionCoin, ExpeditionCoin)
SC_CURRENCY(ServerEnergy, Energy)
#undef SC_CURRENCY

#define SC_SHOP_DATE(Name) \
    DateTime UserData::Name() { return userShopData ? BlockDate(userShopData->Name) : DateTime(); }
#define SC_SHOP(Type, Name, Fallback) \
    Type UserData::Name() { return From(userShopData, [](const UserShopData& s) -> Type { return s.Name; }, Fallback); }
SC_SHOP(bool, IsBugLowMonthCard, false)
SC_SHOP(bool, IsBugLowFund, false)
SC_SHOP(bool, IsBugSeniorFund, false)
SC_SHOP(bool, IsBugFristRecharge, false)
SC_SHOP(bool, IsBuySecondRecharge, false)
SC_SHOP(bool, IsBuyThirdRecharge, false)
SC_SHOP(bool, IsBuyRechargeGiftFirst, false)
SC_SHOP(bool, IsGiftPerDaily, false)
SC_SHOP(bool, IsLowDailyCard, false)
SC_SHOP(bool, IsSeniorDailyCard, false)
SC_SHOP(bool, IsLimintTimeGiftShow, false)
SC_SHOP(bool, IsBuyHalloween, false)
SC_SHOP(bool, IsBuyChristmas, false)
SC_SHOP_DATE(BugLowMonthData)
SC_SHOP_DATE(BugSeniorMonthData)
SC_SHOP_DATE(LastGiftShowDate)
SC_SHOP_DATE(LastLoginRewardData)
SC_SHOP_DATE(LastDayRewardData)
SC_SHOP_DATE(LimintTimeGiftStartTime)
SC_SHOP_DATE(LimintTimeGiftEndTime)
SC_SHOP_DATE(LastLimintTimeGiftShowTime)
SC_SHOP(int, GetChestBosIndex, 0)
SC_SHOP(int, RechargeDays, 0)
SC_SHOP(int, RechargeSecondDays, 0)
SC_SHOP(int, RechargeThirdDays, 0)
SC_SHOP(int, LuckySpinSignDays, 0)
SC_SHOP(int, NewbieSevenDays, 0)
SC_SHOP(int, LoginRewardTimes, 0)
SC_SHOP(int, DaysRewardTimes, 0)
SC_SHOP(int, DiamondBuyEnergyAmount, 0)
SC_SHOP(int, LimitTimeGiftIndex, 0)
SC_SHOP(int, OfflineVideoCount, 0)
SC_SHOP(int, OfflinePhyCount, 0)
SC_SHOP(int, VideoBugEnergy, 0)
#undef SC_SHOP
#undef SC_SHOP_DATE

#define SC_SHOP_COPY(Name) \
    std::vector<int> UserData::Name() { return userShopData ? userShopData->Name.value_or(std::vector<int>{}) : std::vector<int>{}; }
SC_SHOP_COPY(RMBBuyDiamondIndexTimes)
SC_SHOP_COPY(RMBBuyGiftIndexTimes)
SC_SHOP_COPY(RMBGiftIndexShowTimes)
#undef SC_SHOP_COPY

#define SC_LIST(Block, Name, Field) \
    const std::vector<int>* UserData::Name() { return Block ? Held(Block->Field) : nullptr; }
SC_LIST(userShopData, FristRechargeList, FirstRechargeList)
SC_LIST(userShopData, SecondRechargeList, SecondRechargeList)
SC_LIST(userShopData, ThirdRechargeList, ThirdRechargeList)
SC_LIST(userShopData, LuckySpinSignGetList, LuckySpinSignGetList)
SC_LIST(userActivityData, ActivityLevelDailyChestList, ActivityLevelDailyChestList)
SC_LIST(userActivityData, ActivityLevelWeeklyChestList, ActivityLevelWeeklyChestList)
SC_LIST(userActivityData, ActivityNewbieChestList, ActivityNewbieChestList)
SC_LIST(userActivityData, ActivityLuckySpinChestList, ActivityLuckySpinChestList)
SC_LIST(userActivityData, CNewYearTrainActivityList, CNewYearTrainActivityList)
SC_LIST(userMapData, RewardedHopelessMapIndex, RewardedHopelessMapIndex)
#undef SC_LIST

#define SC_COUNT(Block, Type, Name) \
    int UserData::Name() { return From(Block, [](const Type& b) { return b.Name; }, 0); }
SC_COUNT(userActivityData, UserActivityData, ActivityLevelDaily)
SC_COUNT(userActivityData, UserActivityData, ActivityLevelDailyChest)
SC_COUNT(userActivityData, UserActivityData, ActivityLevelWeekly)
SC_COUNT(userActivityData, UserActivityData, ActivityLevelWeeklyChest)
SC_COUNT(userActivityData, UserActivityData, ActivityLevelNewbie)
SC_COUNT(userActivityData, UserActivityData, ActivityLevelLuckySpin)
SC_COUNT(userActivityData, UserActivityData, ActivityNewbieChest)
SC_COUNT(userActivityData, UserActivityData, ActivityLuckySpinChest)
SC_COUNT(userActivityData, UserActivityData, ExpeditionRemainADCount)
SC_COUNT(userFriendsData, UserFriendsData, FriendGetEnergyCount)
SC_COUNT(userMapData, UserMapData, EnterMapTimes)
SC_COUNT(userMapData, UserMapData, PassedHopelessMapIndex)
SC_COUNT(userMapData, UserMapData, OpenHopelessMapIndex)
SC_COUNT(userMapData, UserMapData, MaxLevelAliveTime)
SC_COUNT(userMapData, UserMapData, HasOwnedEquipEnterMapTimes)
#undef SC_COUNT

int UserData::ServerSelectedBigMapIndex() { return userMapData ? userMapData->SelectedBigMapIndex : 0; }

// Null when there is no activity block or the block carries no earlier season; otherwise it points
// into the block and lives only as long as that does.
const UserBattlePassData* UserData::LastBattlePassData() {
    return userActivityData ? Held(userActivityData->LastBattlePassData) : nullptr;
}

const UserBattlePassData* UserData::GetUserBattlePassData() {
    return userActivityData ? userActivityData->BattlePassData() : nullptr;
}

// Counts the prop that the summer activity names as its ticket, not the field of the same name in
// UserCurrencies. A prop id of 0 counts as no ticket and gives 0 without a lookup.
int UserData::SummerTicket() {
    if (!userActivityData || !userActivityData->SummerSurfData || userActivityData->SummerSurfData->TicketPropId == 0) return 0;
    return userActivityData->GetUserPropCount(userActivityData->SummerSurfData->TicketPropId);
}

int UserData::SummerPoint() {
    return userActivityData && userActivityData->SummerSurfData ? userActivityData->SummerSurfData->Points : 0;
}

DateTime UserData::lastOfflineTime() { return userStatsData ? BlockDate(userStatsData->lastOfflineTime) : DateTime(); }
float UserData::RunningTimer() { return userStatsData ? userStatsData->RunningTimer : 0.0f; }

const std::map<int, GrowthFundTypeInfo>* UserData::GrowthFundTypeDynamicInfoDic() {
    return userQuestsData ? Held(userQuestsData->GrowthFund) : nullptr;
}

const std::vector<std::string>* UserData::AddFriendApplyingList() {
    return userFriendsData ? Held(userFriendsData->AddFriendApplyingList) : nullptr;
}

// Null covers both a missing map block and a block without this dictionary, so callers need only
// one test.
const std::map<int, int>* UserData::LevelPassCountDic() { return userMapData ? Held(userMapData->LevelPassCountDic) : nullptr; }
const std::map<int, int>* UserData::PassedChallengeMapIndexDic() {
    return userMapData ? Held(userMapData->PassedChallengeMapIndexDic) : nullptr;
}
const std::map<int, std::vector<int>>* UserData::RewardedChallengeMapIndexDic() {
    return userMapData ? Held(userMapData->RewardedChallengeMapIndexDic) : nullptr;
}

// Slot 0 of EquippedDic holds an item id, which AllEquipDic turns into an equip id. If slot 0
// holds 57 and item 57 has EquipId 1001, the result is 1001; if item 57 is not listed, the result
// is 57 itself. Without an equipment block the result is -1, and without an entry for slot 0 it is
// 0.
int UserData::GetMainEquipId() {
    if (!userEquipData) return -1;
    if (!userEquipData->EquippedDic) return 0;
    auto slot = userEquipData->EquippedDic->find(0);
    if (slot == userEquipData->EquippedDic->end()) return 0;
    const int itemId = slot->second;
    if (itemId < 1 || !userEquipData->AllEquipDic) return itemId;
    auto item = userEquipData->AllEquipDic->find(itemId);
    return item != userEquipData->AllEquipDic->end() ? item->second.EquipId : itemId;
}

// The low card counts calendar dates and the senior card full 24-hour spans, hence Today here and
// Now for the other.
int UserData::LowMonthCardDays() { return LowMonthCardDays(Today()); }
int UserData::SeniorMonthCardDays() { return SeniorMonthCardDays(Now()); }

// Both sides lose their time of day, so the count changes at midnight and not at the hour of
// purchase. With a card length of 30 days, a card bought on 1 June at 23:00 has 29 days left on 2
// June at 01:00, and 0 on 1 July.
int UserData::LowMonthCardDays(DateTime now) {
    if (!IsBugLowMonthCard()) return 0;
    return WholeDays((BugLowMonthData().Date() + CardLength()) - now.Date());
}

DateTime UserData::LowMonthCardEndTime() {
    if (!IsBugLowMonthCard()) return DateTime();
    return BugLowMonthData() + CardLength();
}

// Takes the later of two ends: the purchase date plus one card length, and the end the server
// gives. A purchase date that does not parse becomes the minimum date, so any normal server end
// wins over it. Without the card the result is the minimum date.
DateTime UserData::SeniorMonthCardEndTime() {
    if (!userShopData || !userShopData->IsBugSeniorMonthCard) return DateTime();
    const DateTime byPurchase = BugSeniorMonthData() + CardLength();
    const DateTime byServer = Extensions::ToLocalDateTime(userShopData->SeniorMonthCardEndTime);
    return byPurchase > byServer ? byPurchase : byServer;
}

// Only full days count: 36 hours left give 1, and 5 hours left give 0 although the card still
// runs. To learn whether it is still active, compare SeniorMonthCardEndTime with the time instead.
int UserData::SeniorMonthCardDays(DateTime now) {
    const DateTime end = SeniorMonthCardEndTime();
    if (!userShopData || !userShopData->IsBugSeniorMonthCard || end <= now) return 0;
    return WholeDays(end - now);
}

// The lowest possible start lets every record through the date test, so this is the sum over all
// purchases.
float UserData::CumulativeRecharge() { return CumulativeLimitTimeRecharge(INT64_MIN); }

// The start is in milliseconds since the Unix epoch and is exclusive: a purchase at exactly that
// moment is left out. No shop block or no records gives 0.
float UserData::CumulativeLimitTimeRecharge(std::int64_t startMilliseconds) {
    if (!userShopData || !userShopData->PurchaseRecords) return 0;
    float total = 0;
    for (const UserPurchaseRecord& record : *userShopData->PurchaseRecords) {
        // Ticks are 100 nanoseconds, so 10000 of them make a millisecond: 10,000,000 ticks after
        // the epoch become 1000. A date that does not parse lies far before the epoch, so a start
        // at or after the epoch leaves its record out.
        const std::int64_t at = (BlockDate(record.purchaseTime).Ticks() - DateTime::UnixEpochTicks) / 10000;
        // The amount is in hundredths: 499 adds 4.99.
        if (at > startMilliseconds) total += static_cast<float>(record.amount) / 100.0f;
    }
    return total;
}

// The dictionary holds one number per group, and every index up to it counts as passed; a group
// without an entry counts as 0. With 3 stored, index 4 is Unlocked and index 3 is Passed, or
// Rewarded once the group's reward list contains 3. Locked is never returned here.
UserData::ChallengeMapState UserData::GetChallengeMapState(int group, int index) {
    int passed = 0;
    if (const auto* dic = PassedChallengeMapIndexDic()) {
        if (auto found = dic->find(group); found != dic->end()) passed = found->second;
    }
    if (passed < index) return ChallengeMapState::Unlocked;
    if (const auto* rewarded = RewardedChallengeMapIndexDic()) {
        auto found = rewarded->find(group);
        if (found != rewarded->end() && std::ranges::find(found->second, index) != found->second.end()) {
            return ChallengeMapState::Rewarded;
        }
    }
    return ChallengeMapState::Passed;
}

// The reward list is asked first, so a listed index is Rewarded whatever the counters say. After
// that, with 2 passed and 3 open, index 2 is Passed, 3 is Unlocked and 4 is Locked. Without a map
// block both counters read 0, so index 1 is Locked.
UserData::ChallengeMapState UserData::GetHopelessMapState(int index) {
    if (const auto* rewarded = RewardedHopelessMapIndex(); rewarded && std::ranges::find(*rewarded, index) != rewarded->end()) {
        return ChallengeMapState::Rewarded;
    }
    if (PassedHopelessMapIndex() >= index) return ChallengeMapState::Passed;
    if (OpenHopelessMapIndex() < index) return ChallengeMapState::Locked;
    return ChallengeMapState::Unlocked;
}

// Must follow each assignment of userQuestsData, because UpdateDatas works on the block now
// installed.
void UserData::OnQuestsInstalled() {
    if (userQuestsData) userQuestsData->UpdateDatas();
}

// Hands over a pointer to the installed block, so it has to run after the assignment and not on
// the reply's copy.
void UserData::OnActivityInstalled() {
    if (userActivityData) ActivitySystem::UpdateDatas(&*userActivityData);
}

// These values are copies, unlike the readings above, and show a new block only after this call.
// Each flag selects the copies taken from one block, so a partial update leaves the others alone.
// A missing block resets its copies to 0 or false, but MainEquipId to -1.
void UserData::RefreshHeldCounts(bool currencies, bool shop, bool maps, bool activity, bool equips) {
    if (currencies) {
        Diamond = userCurrencies ? userCurrencies->Diamond : 0;
        ReliveCoin = userCurrencies ? userCurrencies->ReliveCoin : 0;
    }
    // The senior card's end and day count read the block directly, not this copy.
    if (shop) IsBugSeniorMonthCard = userShopData && userShopData->IsBugSeniorMonthCard;
    if (maps) {
        PassedBigMapIndex = userMapData ? userMapData->PassedBigMapIndex : 0;
        OpenBigMapIndex = userMapData ? userMapData->OpenBigMapIndex : 0;
    }
    if (activity) BossPartyCount = userActivityData ? userActivityData->BossPartyCount : 0;
    if (equips) MainEquipId = GetMainEquipId();
}

void UserData::RefreshFromBlocks() { RefreshHeldCounts(true, true, true, true, true); }

// Installs a full reply: a block the reply does not carry empties the held one instead of keeping
// it. Pointers obtained earlier from the readings must not be used after this call.
void UserData::ReplaceAllBlocks(const GameRpcResponse& reply) {
    userCurrencies = reply.Currencies;
    userShopData = reply.ShopData;
    userStatsData = reply.Stats;
    userEquipData = reply.Equips;
    userQuestsData = reply.Quests;
    // Runs right after its own block is set and before the activity block is replaced, so quest
    // updating must not count on the new activity data.
    OnQuestsInstalled();
    userActivityData = reply.Activity;
    OnActivityInstalled();
    userMapData = reply.Maps;
    // A separate copy of the map block's dictionary, empty when the block or the dictionary is
    // absent, so no times from the former record remain.
    LevelAliveTimeDic = userMapData ? userMapData->LevelAliveTimeDic.value_or(std::map<int, int>{}) : std::map<int, int>{};
    userFriendsData = reply.Friends;
    RefreshFromBlocks();
    // Called last, so that a listener finds every block and every held copy already new.
    if (OnActivityDataReplaced) OnActivityDataReplaced();
}
