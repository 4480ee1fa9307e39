#pragma once
// The player's account level: the experience curve and the level read from the statistics block. The
// server raises the level; the client only shows progress.

#include <vector>

#include "game/data/RewardInfo.h"

class UserLevelSystem {
public:
    static constexpr int UserLevelExpParam1 = 4;
    static constexpr int UserLevelExpParam2 = 3;
    static constexpr int UserLevelExpParam3 = 300;
    static constexpr int BaseExpPerWave = 10;
    static constexpr float ExpDanFactor = 2;
    // Diamond x 50, then energy x 5, per level-up.
    static const std::vector<RewardInfo>& LevelUpRewards();

    // The experience a player needs at `level` to reach the next.
    static int GetUserLevelExp(int level);
    // The block's level, never below 1: a block without one must not give a bar divided by zero.
    static int UserLevel();
    static int UserLevelSurplusExp();
    static int HasNewLevelToShowCount();
    // The filled part of the level bar, 0..1.
    static float LevelProgress();

    static void LoadUserData() {}
    static void SaveUserData() {}
    static void OnUserLevelUpUIShow() {}
};
