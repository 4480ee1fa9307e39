#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/battle/actor/BuffType.h"
#include "game/data/JsonRecord.h"

// One buff of the shared buff table "Datas/Equips/EquipBuffInfos", named by id from equipment, costumes,
// blessings, auras and in-battle rewards.
struct EquipBuffInfo {
    int Id = 0;
    ::BuffType BuffType = ::BuffType::None;
    int Count = 0;
    float GrowPercent = 0;
    // Applied to the whole equipment record rather than to one piece.
    bool IsInCommon = true;
    std::optional<std::vector<int>> TriggerIds;
    std::optional<std::vector<int>> BuffIds;
    // Below 1: the buff applies to the whole hero.
    int BindToEquipId = 0;
    std::string Desc;
};
SC_JSON_RECORD(EquipBuffInfo, Id, BuffType, Count, GrowPercent, IsInCommon, TriggerIds, BuffIds, BindToEquipId, Desc)
