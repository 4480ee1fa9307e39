// The ranking list: a leaderboard of the game server read directly and turned into display entries.
#include <exception>
#include <utility>

#include "engine/base/Debug.h"
#include "game/data/JsonRecordIO.h"
#include "game/data/PlayerInfoMetadata.h"
#include "game/data/StaticDatas.h"
#include "game/meta/equipment/EquipSystem.h"
#include "game/meta/roles/SkinSystem.h"
#include "game/meta/roles/TroopSystem.h"
#include "game/player/UserData.h"
#include "game/meta/progress/RankingInfo.h"
#include "game/server/LeaderboardRecordList.h"

namespace {

// Passed as the record limit of the one listing request; no further page is asked for here.
constexpr int kRankingLimit = 100;

// Falls back to a default-constructed record for empty text, for JSON that is not an object and
// for text that fails to parse. Only a failure that throws is logged. This keeps one bad row from
// costing the player the whole list.
PlayerInfoMetadata ReadMetadata(const std::string& text) {
    if (text.empty()) return {};
    try {
        auto json = json_record::ParseJson(text, "PlayerInfoMetadata");
        if (json.is_object()) return json_record::ReadRecord<PlayerInfoMetadata>(json, "PlayerInfoMetadata");
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("Unreadable ranking metadata: ") + e.what());
    }
    return {};
}

// If two entries share a part type, the later one in the vector wins.
std::map<PartType, SkinSystem::PartSlotInfo> SlotsByPart(const std::vector<SkinSystem::PartSlotInfo>& parts) {
    std::map<PartType, SkinSystem::PartSlotInfo> slots;
    for (const auto& part : parts) slots[part.Type] = part;
    return slots;
}

}  // namespace

// Builds one display row. ownWeaponId is used only when the record belongs to the signed-in
// player; other rows take their look from the metadata stored with the record.
RankingInfo UserData::ToRankingInfo(const sdk::nakama::LeaderboardRecord& record, int ownWeaponId) {
    RankingInfo info;
    info.Id = record.OwnerId;
    // The emptiness check comes first because a session without a user id would otherwise match a
    // record whose OwnerId is empty.
    if (!Connection.Session.UserId.empty() && record.OwnerId == Connection.Session.UserId) {
        // The player's own look is the current one, whatever the server last stored.
        const int troop = TroopSystem::SelectedTroopId();
        info.Name = UserName;
        info.HeadIconId = HeadIconId;
        info.AvatarId = troop;
        info.SkinSlots = SlotsByPart(SkinSystem::GetActorUsedParts(troop));
        info.WeaponId = ownWeaponId;
        info.SkinTriggerIds = TroopSystem::GetPlayerShowTriggerIds(troop);
    } else {
        const PlayerInfoMetadata meta = ReadMetadata(record.Metadata);
        info.Name = record.Username;
        // Ids below 1 count as unset: a stored 0 gives the default icon, a stored 7 stays 7. The
        // avatar below follows the same rule.
        info.HeadIconId = meta.HeadIconId < 1 ? StaticDatas::DefaultHeadIconId : meta.HeadIconId;
        info.AvatarId = meta.AvatarId < 1 ? StaticDatas::DefaultTroopId : meta.AvatarId;
        // A weapon skin takes precedence over the weapon. With skin 0 and weapon 12 the row shows
        // 12, with skin 5 it shows 5 whatever the weapon, and with both at 0 it shows
        // DefaultSoulId.
        info.WeaponId = meta.WeaponSkinId >= 1 ? meta.WeaponSkinId
                        : meta.WeaponId >= 1   ? meta.WeaponId
                                               : StaticDatas::DefaultSoulId;
        if (meta.SkinSlots) info.SkinSlots = *meta.SkinSlots;
        if (meta.SkinTriggerIds) info.SkinTriggerIds = *meta.SkinTriggerIds;
    }
    info.Ranking = static_cast<int>(record.Rank);
    // A double holds whole numbers exactly up to 2 to the power 53; larger scores would be
    // rounded.
    info.Score = static_cast<double>(record.Score);
    return info;
}

// Reports false with no list when there is no connection or the server answers with an error,
// otherwise true with a list that may be empty.
void UserData::GetRankingList(const std::string& leaderboardId, RankingReply onFinished) {
    if (!Connection.Client) {
        engine::Debug::LogWarning("Error GetWorldBossRankingList: no game-server connection");
        if (onFinished) onFinished(false, std::nullopt);
        return;
    }
    // Naming the player's own id as an owner brings their record back in OwnerRecords even when
    // they rank below the limit.
    Connection.Client->ListLeaderboardRecordsAsync(
        Connection.Session, leaderboardId, {Connection.Session.UserId}, kRankingLimit, "",
        [onFinished](const sdk::nakama::Answer<sdk::nakama::LeaderboardRecordList>& answer) {
            if (answer.Error) {
                engine::Debug::LogWarning("Error GetWorldBossRankingList: " + answer.Error->Message);
                if (onFinished) onFinished(false, std::nullopt);
                return;
            }
            LeaderboardRecordList list;
            list.RankCount = std::to_string(answer.Value.RankCount);
            // Worked out once, when the answer arrives, so the player's row looks the same in both
            // lists. A skin id below 1 means none: with skin 0 and SelectedSoulId 3, the row uses
            // 3.
            const int skin = EquipSystem::GetWeaponSkinId(MainEquipId);
            const int ownWeapon = skin < 1 ? SelectedSoulId : skin;
            list.Records.reserve(answer.Value.Records.size());
            for (const auto& record : answer.Value.Records) list.Records.push_back(ToRankingInfo(record, ownWeapon));
            for (const auto& record : answer.Value.OwnerRecords) {
                list.OwnerRecords.push_back(ToRankingInfo(record, ownWeapon));
            }
            if (onFinished) onFinished(true, list);
        });
}
