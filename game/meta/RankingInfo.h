#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/data/JsonRecord.h"
#include "game/meta/roles/PartType.h"
#include "game/meta/roles/SkinSystem.h"

// One leaderboard entry.
struct RankingInfo {
    // The player's user id; none in the player's own reports.
    std::optional<std::string> Id;
    // 1 for the first place; below 1: not ranked.
    int Ranking = 0;
    double Score = 0;
    std::string Name;
    int HeadIconId = 0;
    int AvatarId = 0;
    int WeaponId = 0;
    std::optional<std::map<PartType, SkinSystem::PartSlotInfo>> SkinSlots;
    std::optional<std::vector<int>> SkinTriggerIds;
};
SC_JSON_RECORD(RankingInfo, Id, Ranking, Score, Name, HeadIconId, AvatarId, WeaponId, SkinSlots, SkinTriggerIds)
