#pragma once
// The server's map block of the player record: main, hopeless and challenge progress and per-map bests;
// a reply that carries it replaces it whole, and the client writes battle results into it in between.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/data/JsonRecord.h"

struct UserMapData {
    int PassedBigMapIndex = 0;
    int OpenBigMapIndex = 0;
    int SelectedBigMapIndex = 0;
    // Map id -> best survival time, whole seconds.
    std::optional<std::map<int, int>> LevelAliveTimeDic{};
    int EnterMapTimes = 0;
    int PassedHopelessMapIndex = 0;
    int OpenHopelessMapIndex = 0;
    std::optional<std::vector<int>> RewardedHopelessMapIndex{};
    int HasOwnedEquipEnterMapTimes = 0;
    bool HasNewUnlockSkillsToShow = false;
    int MaxLevelAliveTime = 0;
    // Map id -> passes.
    std::optional<std::map<int, int>> LevelPassCountDic{};
    // Challenge group id -> highest passed index, and -> indexes whose reward was claimed.
    std::optional<std::map<int, int>> PassedChallengeMapIndexDic{};
    std::optional<std::map<int, std::vector<int>>> RewardedChallengeMapIndexDic{};
    std::string LastUpdateTime{};
};
SC_JSON_RECORD(UserMapData, EnterMapTimes, PassedBigMapIndex, OpenBigMapIndex, PassedHopelessMapIndex,
               OpenHopelessMapIndex, RewardedHopelessMapIndex, HasOwnedEquipEnterMapTimes, SelectedBigMapIndex,
               HasNewUnlockSkillsToShow, MaxLevelAliveTime, LevelPassCountDic, LevelAliveTimeDic,
               PassedChallengeMapIndexDic, RewardedChallengeMapIndexDic, LastUpdateTime)
