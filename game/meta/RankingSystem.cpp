/*
 * Builds the player's own leaderboard entry from the current player state and hands it as JSON to
 * the ranking handler. Both setters go through PlayerRankingInfo and differ in the score and the
 * request name. The entry's user id and place keep their defaults.
 */
#include "game/meta/RankingSystem.h"

#include <cfenv>
#include <cmath>

#include "game/meta/equipment/EquipSystem.h"
#include "game/meta/roles/SkinSystem.h"
#include "game/meta/roles/TroopSystem.h"
#include "game/player/UserData.h"
#include "game/player/UserPrefsX.h"

RankingInfo RankingSystem::PlayerRankingInfo(double score) {
    RankingInfo info;
    const int troop = TroopSystem::SelectedTroopId();
    info.Score = score;
    info.Name = UserData::UserName;
    info.HeadIconId = UserData::HeadIconId;
    info.AvatarId = troop;
    std::map<PartType, SkinSystem::PartSlotInfo> slots;
    // Should two used parts share a type, the later one takes the slot.
    for (const auto& part : SkinSystem::GetActorUsedParts(troop)) slots[part.Type] = part;
    info.SkinSlots = std::move(slots);
    info.SkinTriggerIds = TroopSystem::GetPlayerShowTriggerIds(troop);
    const int skin = EquipSystem::GetWeaponSkinId(UserData::MainEquipId);
    // A skin id below 1 means no skin is worn, and the selected soul id is sent in its place.
    info.WeaponId = skin < 1 ? UserData::SelectedSoulId : skin;
    return info;
}

void RankingSystem::SetChapterRanking(int chapterIndex) {
    UserData::DoRankingHandler("SetChapterRanking", UserPrefsX::ToJson(PlayerRankingInfo(chapterIndex + 1)), nullptr);
}

void RankingSystem::SetPropertyScoreRanking(double score) {
    // Halves go to the even neighbour, whatever rounding mode the process runs in.
    const int saved = std::fegetround();
    // nearbyint follows the current rounding mode, so it is set for this one call and put back at
    // once: 2.5 becomes 2 and 3.5 becomes 4.
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(score);
    std::fesetround(saved);
    UserData::DoRankingHandler("SetPropertyScoreRanking", UserPrefsX::ToJson(PlayerRankingInfo(rounded)), nullptr);
}
