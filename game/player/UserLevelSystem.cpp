/*
 * Works out the account level bar from the statistics block and a stepped experience curve;
 * without a block the player counts as level 1 with no surplus experience.
 */
#include "game/player/UserLevelSystem.h"

#include <algorithm>
#include <cmath>

#include "game/player/UserData.h"

const std::vector<RewardInfo>& UserLevelSystem::LevelUpRewards() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<RewardInfo> rewards = [] {
        RewardInfo diamond;
        diamond.Type = RewardType::Diamond;
        diamond.Count = 50;
        RewardInfo energy;
        energy.Type = RewardType::Energy;
        energy.Count = 5;
        return std::vector<RewardInfo>{diamond, energy};
    }();
    return rewards;
}

int UserLevelSystem::GetUserLevelExp(int level) {
    // The step grows by one after each three levels: level 3 needs 4 * 3 * 1 * 300 = 3600, level 4
    // needs 4 * 4 * 2 * 300 = 9600. Integer division would round down before ceil could act.
    const int step = static_cast<int>(std::ceil(static_cast<float>(level) / static_cast<float>(UserLevelExpParam2)));
    return UserLevelExpParam1 * level * step * UserLevelExpParam3;
}

int UserLevelSystem::UserLevel() {
    return UserData::userStatsData ? std::max(1, UserData::userStatsData->UserLevel) : 1;
}

int UserLevelSystem::UserLevelSurplusExp() {
    return UserData::userStatsData ? UserData::userStatsData->UserLevelSurplusExp : 0;
}

int UserLevelSystem::HasNewLevelToShowCount() {
    return UserData::userStatsData ? UserData::userStatsData->HasNewLevelToShowCount : 0;
}

float UserLevelSystem::LevelProgress() {
    const int needed = GetUserLevelExp(UserLevel());
    if (needed <= 0) return 0;
    return std::clamp(static_cast<float>(UserLevelSurplusExp()) / static_cast<float>(needed), 0.0f, 1.0f);
}
