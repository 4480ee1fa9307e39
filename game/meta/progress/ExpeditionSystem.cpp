/*
 * Loads the star-reward and shop tables and answers questions about expedition stars, claims,
 * cards, refresh price and maps by combining them with the player's activity block. That block is
 * looked up again on each call, so a change in the player record shows at once and nothing here
 * has to be refreshed. HasStarCanGet finds nothing until LoadStaticDatas has filled the star
 * table.
 */
#include "game/meta/progress/ExpeditionSystem.h"

#include <algorithm>
#include <exception>

#include "engine/math/Random.h"
#include "game/battle/spawn/BigMapInfo.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/GameDataManager.h"
#include "game/data/Localisation.h"
#include "game/meta/progress/ProgressTableReader.h"
#include "game/player/UserData.h"

SC_STATIC(ExpeditionSystem, ExpeditionStarRewardDic);
SC_STATIC(ExpeditionSystem, ExpeditionTotalStarMax, 0);
SC_STATIC(ExpeditionSystem, ExpeditionShopInfo);
const std::map<int, float> ExpeditionSystem::StarProbDic{{0, 0.3f}, {1, 0.5f}, {2, 0.2f}};

std::string ExchangeInfo::RealDesc() const { return Localisation::GetText(Desc); }

namespace {
// The pointer leads into the player record itself, so use it within the call and do not keep it.
const UserActivityData* Activity() { return UserData::userActivityData ? &*UserData::userActivityData : nullptr; }
}  // namespace

void ExpeditionSystem::LoadStaticDatas() {
    // Emptiness is the only mark of "not loaded", so a table whose read failed is tried again on
    // the next call.
    if (ExpeditionStarRewardDic.empty()) {
        ExpeditionStarRewardDic = progress_tables::Read<std::map<int, std::vector<RewardInfo>>>(
            "Datas/Expedition/ExpeditionStarReward", "ExpeditionSystem");
        // The map is sorted by star total, so its last key is the largest.
        ExpeditionTotalStarMax = ExpeditionStarRewardDic.empty() ? 0 : ExpeditionStarRewardDic.rbegin()->first;
    }
    if (ExpeditionShopInfo.empty())
        ExpeditionShopInfo = progress_tables::ReadRows<ExchangeInfo>("Datas/Expedition/ExpeditionShop", "ExpeditionSystem");
}

int ExpeditionSystem::ExpeditionRemainTimes() { return Activity() ? Activity()->ExpeditionRemainTimes : 0; }
int ExpeditionSystem::ExpeditionTotalStar() { return Activity() ? Activity()->ExpeditionTotalStar : 0; }
int ExpeditionSystem::RefreshTimes() { return Activity() ? Activity()->RefreshTimes : 0; }

std::vector<int> ExpeditionSystem::GotStarRewardIndexs() {
    return Activity() ? Activity()->GotStarRewardIndexs.value_or(std::vector<int>{}) : std::vector<int>{};
}

std::vector<ExpeditionCardInfo> ExpeditionSystem::CachedExpeditionCards() {
    std::vector<ExpeditionCardInfo> cards;
    const UserActivityData* activity = Activity();
    if (!activity || !activity->CachedExpeditionCards) return cards;
    for (const auto& card : *activity->CachedExpeditionCards) {
        // A card the record cannot read is left out rather than shown wrong.
        try {
            // The cards after a skipped one move up, so a position in this result can differ from
            // the position in the server's list.
            cards.push_back(card.Get().get<ExpeditionCardInfo>());
        } catch (const std::exception&) {
        }
    }
    return cards;
}

// After 3 refreshes the price is 120; from 5 on it stays at 200.
int ExpeditionSystem::GetRefreshPrice() { return std::min(RefreshPriceParam1 * RefreshTimes(), RefreshPriceParam2); }

bool ExpeditionSystem::HasStarCanGet() {
    const int stars = ExpeditionTotalStar();
    const UserActivityData* activity = Activity();
    const std::vector<int>* got = activity && activity->GotStarRewardIndexs ? &*activity->GotStarRewardIndexs : nullptr;
    for (const auto& [total, rewards] : ExpeditionStarRewardDic) {
        // Keys ascend, so the first total out of reach ends the search. With 12 stars and totals
        // 5, 10 and 15, only 5 and 10 are looked at.
        if (total > stars) break;
        // Claims are matched by star total, not by row position; without a claim list every
        // reached total counts as unclaimed.
        if (!got || std::find(got->begin(), got->end(), total) == got->end()) return true;
    }
    return false;
}

int ExpeditionSystem::GetRandomBigMapId(int star) {
    const auto& byStar = GameDataManager::ExpeditionInfoDicListByGroupId;
    if (!byStar) return 0;
    const auto found = byStar->find(star);
    if (found == byStar->end() || found->second.empty()) return 0;
    const auto& maps = found->second;
    // The index fits only if Range leaves out its upper bound; the emptiness test above guarantees
    // at least one map to pick.
    const auto& map = maps[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(maps.size())))];
    return map ? map->Id : 0;
}
