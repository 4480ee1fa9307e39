/*
 * Loads the special packs and their buy-days rewards, and combines them with the counters and slot
 * choices in the player's shop block. LoadStaticDatas fills the lookups by Id and by PlayId on
 * which GetRewardRemainTimes and MoneyBuySpecialPackage depend, so it comes first. The block is
 * only read here: a completed purchase pays its rewards and raises an event, but does not touch
 * the counters.
 */
#include "game/meta/shop/SpecialPackageSystem.h"

#include <algorithm>

#include "game/core/EventDispatcher.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/Texts.h"
#include "game/meta/progress/ProgressTableReader.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"

SC_STATIC(SpecialPackageSystem, SpecialPackageInfosByCycle);
SC_STATIC(SpecialPackageSystem, SpecialPackageInfoDicById);
SC_STATIC(SpecialPackageSystem, SpecialPackageInfoDicByPid);
SC_STATIC(SpecialPackageSystem, SpecialPackageBuyDaysRewards);

namespace {
const UserShopData* Shop() { return UserData::userShopData ? &*UserData::userShopData : nullptr; }

// The stored choice of a pack's slot; none without one.
std::optional<int> StoredChoice(int packId, int slot) {
    const UserShopData* shop = Shop();
    if (!shop || !shop->SpecialPackageUserChoiceDic) return std::nullopt;
    const auto pack = shop->SpecialPackageUserChoiceDic->find(packId);
    if (pack == shop->SpecialPackageUserChoiceDic->end()) return std::nullopt;
    const auto choice = pack->second.find(slot);
    if (choice == pack->second.end()) return std::nullopt;
    return choice->second;
}
}  // namespace

void SpecialPackageSystem::LoadStaticDatas() {
    using ByCycle = std::map<SpecialPackageCycleType, std::vector<Pack>>;
    SpecialPackageInfosByCycle = progress_tables::Read<ByCycle>("Datas/Activity/SpecialPackageInfo", "SpecialPackageSystem");
    SpecialPackageInfoDicById.clear();
    SpecialPackageInfoDicByPid.clear();
    for (auto& [cycle, packs] : SpecialPackageInfosByCycle) {
        // Null entries are removed first, because the loop below reads through each pointer.
        std::erase(packs, nullptr);
        for (const Pack& pack : packs) {
            // The list and both maps share the same pack object. Cycles are visited in the order
            // day, week, month, so a month pack would replace a day pack with the same Id.
            SpecialPackageInfoDicById[pack->Id] = pack;
            // Video packs and packs without a PlayId stay out, so MoneyBuySpecialPackage cannot
            // find them.
            if (!pack->IsAD && !pack->PlayId.empty()) SpecialPackageInfoDicByPid[pack->PlayId] = pack;
        }
    }
    SpecialPackageBuyDaysRewards = progress_tables::Read<std::vector<ActivityLoginReward>>(
        "Datas/Activity/SpecialPackageBuyDaysReward", "SpecialPackageSystem");
}

// Returns a copy, so a caller's changes do not reach the block.
std::map<int, int> SpecialPackageSystem::SpecialPackageBuyTimes() {
    return Shop() ? Shop()->SpecialPackageBuyTimes.value_or(std::map<int, int>{}) : std::map<int, int>{};
}
std::map<int, std::map<int, int>> SpecialPackageSystem::SpecialPackageUserChoiceDic() {
    using Choices = std::map<int, std::map<int, int>>;
    return Shop() ? Shop()->SpecialPackageUserChoiceDic.value_or(Choices{}) : Choices{};
}
DateTime SpecialPackageSystem::SpecialPackageLastBuyDay() {
    if (!Shop()) return DateTime();
    // A text that does not parse gives the minimum date, just like a missing block.
    return DateTime::TryParse(Shop()->SpecialPackageLastBuyDay).value_or(DateTime());
}
int SpecialPackageSystem::SpecialPackageAdditionalBuyDays() { return Shop() ? Shop()->SpecialPackageAdditionalBuyDays : 0; }
std::vector<int> SpecialPackageSystem::SpecialPackageBuyDaysRewardHasGet() {
    return Shop() ? Shop()->SpecialPackageBuyDaysRewardHasGet.value_or(std::vector<int>{}) : std::vector<int>{};
}

// With a Limit of 3 and one purchase the result is 2. A pack with no stored count has its full
// Limit left.
int SpecialPackageSystem::GetRewardRemainTimes(int id) {
    const auto pack = SpecialPackageInfoDicById.find(id);
    if (pack == SpecialPackageInfoDicById.end() || !pack->second) return 0;
    int bought = 0;
    if (const UserShopData* shop = Shop(); shop && shop->SpecialPackageBuyTimes) {
        const auto times = shop->SpecialPackageBuyTimes->find(id);
        if (times != shop->SpecialPackageBuyTimes->end()) bought = times->second;
    }
    return pack->second->Limit - bought;
}

bool SpecialPackageSystem::CheckIsFilledRewards(const SpecialPackageInfo& specialPackageInfo) {
    if (!specialPackageInfo.ChoiceRewards || specialPackageInfo.ChoiceRewards->empty()) return true;
    for (const auto& [slot, choices] : *specialPackageInfo.ChoiceRewards) {
        // The first entry of a list is index 0, a choice like any other.
        const auto chosen = StoredChoice(specialPackageInfo.Id, slot);
        // A negative index counts as no choice, as it does in GetAllFilledRewards.
        if (chosen && *chosen >= 0) return true;
    }
    return false;
}

std::vector<RewardInfo> SpecialPackageSystem::GetAllFilledRewards(const SpecialPackageInfo& specialPackageInfo) {
    std::vector<RewardInfo> rewards;
    // Both maps are walked by ascending slot number, so the order of the result is stable.
    if (specialPackageInfo.FixedRewards)
        for (const auto& [slot, reward] : *specialPackageInfo.FixedRewards) rewards.push_back(reward);
    if (specialPackageInfo.ChoiceRewards) {
        for (const auto& [slot, choices] : *specialPackageInfo.ChoiceRewards) {
            const auto chosen = StoredChoice(specialPackageInfo.Id, slot);
            // For a list of three, indexes 0 to 2 add a reward; a missing, negative or larger
            // index adds nothing, so the result can be shorter than the number of slots.
            if (chosen && *chosen >= 0 && static_cast<std::size_t>(*chosen) < choices.size())
                rewards.push_back(choices[static_cast<std::size_t>(*chosen)]);
        }
    }
    return rewards;
}

// Only the list passed in is paid; the pack itself is not consulted.
void SpecialPackageSystem::DoBuySpecialPackage(const SpecialPackageInfo&, std::vector<RewardInfo> rewardInfos) {
    GameHelper::PayReward(rewardInfos, "购买特惠礼包活动", true);
    EventDispatcher::TriggerEvent(Texts::EventOnBuySpecialPackage, rewardInfos);
}

void SpecialPackageSystem::MoneyBuySpecialPackage(const std::string& pid, std::vector<RewardInfo> rewardInfos) {
    const auto pack = SpecialPackageInfoDicByPid.find(pid);
    // The pack is looked up before anything is paid, so an unknown product raises no event either.
    if (pack == SpecialPackageInfoDicByPid.end() || !pack->second) return;
    DoBuySpecialPackage(*pack->second, std::move(rewardInfos));
}

bool SpecialPackageSystem::CheckHasDontGetBuyDaysReward() {
    const int days = SpecialPackageAdditionalBuyDays();
    const UserShopData* shop = Shop();
    // A pointer to the claimed list avoids the copy its getter would make. Null means nothing has
    // been claimed.
    const std::vector<int>* got = shop && shop->SpecialPackageBuyDaysRewardHasGet ? &*shop->SpecialPackageBuyDaysRewardHasGet : nullptr;
    for (const auto& row : SpecialPackageBuyDaysRewards) {
        // Skips instead of stopping, so the rows need not be sorted by Count.
        if (row.Count > days) continue;
        // Claims are stored by the row's Count. With 5 buy days, rows 3, 5 and 7 and a claim for
        // 3, row 5 gives true; once 5 is claimed too, the result is false.
        if (!got || std::find(got->begin(), got->end(), row.Count) == got->end()) return true;
    }
    return false;
}
