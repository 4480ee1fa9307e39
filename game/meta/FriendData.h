/*
 * Plain data holder: the record macro at the end lists the members by name for the JSON layer, so
 * a member added, renamed or dropped here has to change in that list too.
 */
#pragma once
// A player as the friends screens show him: from the friend listing, a search or a profile read.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/data/JsonRecord.h"
#include "game/meta/equipment/EquipData.h"
#include "game/meta/roles/PartType.h"
#include "game/meta/roles/SkinSystem.h"

struct FriendData {
    std::string NickName;
    std::string UserId;
    std::int64_t UserSequenceId = 0;
    int AvatarId = 0;
    // The optional members keep "not given" apart from an empty container, so test them before
    // reading.
    std::optional<std::map<PartType, SkinSystem::PartSlotInfo>> SkinSlots;
    std::optional<std::vector<int>> SkinTriggerIds;
    int WeaponSkinId = 0;
    int HeadIcon = 0;
    int Attack = 0;
    int Hp = 0;
    std::optional<std::vector<EquipData>> Equips;
    int Chapter = 0;
    std::string AddedTime;
    int TroopStar = 0;
    int TroopLevel = 0;
    int UserLevel = 0;
};
SC_JSON_RECORD(FriendData, NickName, UserId, UserSequenceId, AvatarId, SkinSlots, SkinTriggerIds, WeaponSkinId,
               HeadIcon, Attack, Hp, Equips, Chapter, AddedTime, TroopStar, TroopLevel, UserLevel)
