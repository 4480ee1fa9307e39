// The reward and drop formulas of StaticDatas: a map's place in the map list and a time turned into
// reward amounts. Integer arithmetic is 32-bit and the fractional steps single precision, as the
// amounts the server grants are computed the same way.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/math/Random.h"
#include "game/battle/spawn/BigMapInfo.h"
#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"
#include "game/meta/equipment/EquipSystem.h"

namespace {

// 32-bit products that wrap instead of overflowing.
int Mul32(int a, int b) { return static_cast<int>(static_cast<std::int64_t>(a) * b); }

int Linear(int index, int base, int factor, int offset) { return base + Mul32(factor, index - offset + 1); }

// Halves go to the even neighbour.
int Nearest(float value) { return static_cast<int>(std::nearbyint(value)); }

// The map at the index clamped into the list; none when the list is empty.
const BigMapInfo* ClampedMap(int bigMapIndex) {
    const auto& maps = GameDataManager::BigMapInfos;
    if (!maps || maps->empty()) return nullptr;
    int last = static_cast<int>(maps->size()) - 1;
    int index = bigMapIndex < 0 ? 0 : (bigMapIndex > last ? last : bigMapIndex);
    return (*maps)[static_cast<std::size_t>(index)].get();
}

// The first difficulty's time limit; 0 for a missing map or one without difficulties.
int FirstTimeLimit(int bigMapIndex) {
    const BigMapInfo* map = ClampedMap(bigMapIndex);
    if (!map || !map->Hypers || map->Hypers->empty()) return 0;
    return map->Hypers->front().TimeLimit;
}

int BattleTimeReward(int bigMapIndex, float second, int base) {
    float t = static_cast<float>(FirstTimeLimit(bigMapIndex) / 3);
    float factor = 0.7f;
    for (float threshold : {1.0f, t + 1, 2 * t + 1}) {
        if (second < threshold) break;
        factor += 0.1f;
    }
    return Nearest(factor * static_cast<float>(base));
}

}  // namespace

int StaticDatas::GetPatrolCoin(int bigMapIndex, int minutes) {
    return Mul32(minutes, Linear(bigMapIndex, PatrolCoinParamB, PatrolCoinParamF, PatrolCoinParam1));
}

int StaticDatas::GetPassLevelExp(int bigMapIndex) {
    return Mul32(PassLevelExpParam2, Linear(bigMapIndex, PassLevelExpParamB, PassLevelExpParamF, PassLevelExpParam1));
}

int StaticDatas::GetPassLevelCoin(int bigMapIndex) {
    return Mul32(PassLevelCoinParam2,
                 Linear(bigMapIndex, PassLevelCoinParamB, PassLevelCoinParamF, PassLevelCoinParam1));
}

int StaticDatas::GetPassLevelEquipCount(int bigMapIndex) {
    float steps = std::floor(static_cast<float>(bigMapIndex + 1) / static_cast<float>(PassLevelEquipParamM));
    int count = static_cast<int>(steps) + PassLevelEquipParam1;
    return count < PassLevelEquipParamF ? count : PassLevelEquipParamF;
}

int StaticDatas::GetPassLevelEquipMaterialCount(int bigMapIndex) {
    int n = bigMapIndex + 1;
    float nf = static_cast<float>(n);
    float a = std::floor(static_cast<float>(n - PassLevelEquipMaterialParam1) /
                         (PassLevelEquipMaterialParamA * nf + static_cast<float>(PassLevelEquipMaterialParam2)));
    float base = std::floor(PassLevelEquipMaterialParamB * nf + static_cast<float>(PassLevelEquipMaterialParam3));
    return Nearest((base + a) / static_cast<float>(PassLevelEquipMaterialParam4));
}

int StaticDatas::GetBattleRewardExp(int bigMapIndex, float second) {
    return BattleTimeReward(bigMapIndex, second, GetPassLevelExp(bigMapIndex));
}

int StaticDatas::GetBattleRewardCoin(int bigMapIndex, float second) {
    return BattleTimeReward(bigMapIndex, second, GetPassLevelCoin(bigMapIndex));
}

int StaticDatas::GetBattleRewardBossPartyTicketCount(int bigMapIndex, float second) {
    return second >= static_cast<float>(FirstTimeLimit(bigMapIndex) / 3) ? 2 : 1;
}

EquipPartType StaticDatas::GetRandomEquipPartType() {
    return static_cast<EquipPartType>(engine::Random::Range(0, 6));
}

RewardInfo StaticDatas::GetLevelEquipDrop(int bigMapIndex) {
    RewardInfo reward;
    reward.Type = RewardType::Equip;
    if (auto equip = EquipSystem::GetRandomEquipStaticDataWithoutS()) reward.ItemId = equip->Id;
    const BigMapInfo* map = ClampedMap(bigMapIndex);
    if (!map) return reward;
    const auto& weights = map->EquipQualityProb;
    float sum = 0;
    for (float weight : weights) sum += weight;
    float r = engine::Random::Range(0.0f, sum);
    for (std::size_t i = 0; i < weights.size(); ++i) {
        r -= weights[i];
        if (r <= 0) {
            reward.Quality = static_cast<int>(i);
            break;
        }
    }
    return reward;
}

std::vector<RewardInfo> StaticDatas::GetLevelMaterialDrop(int count) {
    // Item id and count, in the order the ids were first drawn.
    std::vector<std::pair<int, int>> counts;
    for (int i = 0; i < count; ++i) {
        auto found = EquipSystem::EquipLevelUpItemDicByPartType.find(GetRandomEquipPartType());
        // A part type without a material adds nothing rather than failing the whole draw.
        if (found == EquipSystem::EquipLevelUpItemDicByPartType.end() || !found->second) continue;
        int id = found->second->Id;
        auto entry = std::find_if(counts.begin(), counts.end(), [id](const auto& c) { return c.first == id; });
        if (entry == counts.end()) {
            counts.emplace_back(id, 1);
        } else {
            ++entry->second;
        }
    }
    std::vector<RewardInfo> rewards;
    rewards.reserve(counts.size());
    for (const auto& [id, amount] : counts) {
        RewardInfo reward;
        reward.Type = RewardType::EquipLevelUpMaterial;
        reward.ItemId = id;
        reward.Count = amount;
        rewards.push_back(std::move(reward));
    }
    return rewards;
}
