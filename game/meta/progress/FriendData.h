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

// One account entry of the server's friend list, named after the server's keys; `MetaData` is the
// `metadata` text read as a profile (none when the text is empty or unreadable).
struct FriendIdData {
    std::string id;
    std::string username;
    std::string display_name;
    std::string lang_tag;
    bool online = false;
    int edge_count = 0;
    std::string create_time;
    std::string update_time;
    std::string metadata;
    std::int64_t sequence_id = 0;
    std::optional<FriendData> MetaData;

    // The entry from the server's JSON text, `MetaData` parsed; none when the text is not an entry.
    static std::optional<FriendIdData> Parse(const std::string& text);
};
SC_JSON_RECORD(FriendIdData, id, username, display_name, lang_tag, online, edge_count, create_time, update_time, metadata,
               sequence_id)
