#pragma once

#include <optional>
#include <vector>

#include "game/data/WorldBossRewards.h"
#include "game/meta/WorldBossBattleDurationRewardInfo.h"

// Its tables are loaded with the game data; the system's own containers come with its rules. So far
// the duration chests of the fight in progress, which the battle panel hands out.
class WorldBossSystem {
public:
    static void LoadStaticDatas() {}

    // The chests a fight earns by lasting, in rising Duration.
    static std::vector<WorldBossBattleDurationRewardInfo> WorldBossBattleDuartionRewards;
    // The next chest to earn; the battle entry resets it to 0.
    static int WorldBossDurationRewardIndex;
    // The reward definition of the last login; its rules read it when they come.
    static inline std::optional<::WorldBossRewards> WorldBossRewards;
    static void UpdateWorldBossRewards() {}
};
