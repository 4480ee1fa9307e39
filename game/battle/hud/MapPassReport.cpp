/*
 * Gathers the outcome of a battle from the world, the menu and the player's data into one report.
 * Each of the three entry points starts from Common; the result and world-boss reports then add
 * the takings, and the result report goes on to fields that depend on the mode. A missing world or
 * menu is tolerated throughout: the fields it would have filled keep their defaults. Building a
 * report is not a pure read, since Common also finishes the quest events, so build one per battle.
 */
#include "game/battle/hud/MapPassReport.h"

#include <algorithm>
#include <map>
#include <vector>

#include "game/battle/flow/GameWorld.h"
#include "game/battle/flow/SurvivalQuestsManager.h"
#include "game/data/GameDataManager.h"
#include "game/meta/equipment/EquipSystem.h"
#include "game/meta/roles/SkinSystem.h"
#include "game/meta/roles/TroopSystem.h"
#include "game/player/UserData.h"
#include "game/ui/hub/root/GameMenu.h"

namespace {

// Position of the first entry with this map id, counted from 0. Null entries are skipped but still
// take up a position: in a list of null, 7, 9 the id 9 gives 2. A missing list gives -1, as does
// an id that is not found.
template <class List>
int IndexOf(const List* list, int mapId) {
    if (!list) return -1;
    for (std::size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i] && (*list)[i]->Id == mapId) return static_cast<int>(i);
    }
    return -1;
}

// What every report shares: the map, the battle clock, the speed switch, the battle's id and record,
// and the quest events (handed over, so they travel once).
MapPassInfo Common(bool result, std::optional<std::string> stats) {
    MapPassInfo info;
    const GameMenu* menu = GameMenu::Instance.Get();
    const GameWorld* world = GameWorld::Instance();
    // Without a menu the battle counts as a main-mode one, which also steers the mode checks in
    // ForResult.
    info.Category = menu ? menu->CurrentMapCategory : MapCategory::Main;
    info.Result = result;
    if (menu && menu->CurrentBigMapInfo) info.MapId = menu->CurrentBigMapInfo->Id;
    if (world) {
        info.Duration = world->BattleDuration;
        info.BattleId = world->BattleId;
    }
    info.IsQuicklyBattle = GameWorld::UsingQuicklyBattle();
    info.Stats = std::move(stats);
    info.UseSpeedUpCount = GameWorld::UseSpeedUpCount;
    // This call ends the collection of battle events, so a second report for the same battle
    // should not count on getting them again.
    info.BattleEvents = SurvivalQuestsManager::FinishBattleEvents();
    return info;
}

// The battle's takings: coins, their factor, drops, and the ranking entry.
void AddTakings(MapPassInfo& info) {
    // Only the figures of the world depend on it; the ranking entry is added either way.
    if (const GameWorld* world = GameWorld::Instance()) {
        info.RewardCoinCount = world->LevelRewardCoinCount;
        // The two bonuses add up and do not multiply: 0.2 and 0.1 give 0.3.
        info.RewardCoinFactor = world->BlessingProperty.BattleCoinFactor + world->AuraProperty.BattleCoinFactor;
        info.DropMaterialCount = world->LevelDropMaterialCount;
        info.DropEquipCount = world->LevelDropEquipCount;
    }
    info.RankingInfo = MapPassReport::Ranking();
}

}  // namespace

// Lists that are not loaded are passed on as null and come out as -1, the same answer as for a map
// that is not listed.
int MapPassReport::PassIndex(const BigMapInfo& map, MapCategory category) {
    switch (category) {
        case MapCategory::Main: return IndexOf(GameDataManager::BigMapInfos ? &*GameDataManager::BigMapInfos : nullptr, map.Id);
        case MapCategory::Challenge: {
            const auto& groups = GameDataManager::ChallengeMapInfoDicListByGroupId;
            if (!groups) return -1;
            // The position is counted inside the map's own group, so maps of different groups can
            // share an index; the group id that ForResult adds tells them apart.
            auto found = groups->find(map.GroupId);
            return found == groups->end() ? -1 : IndexOf(&found->second, map.Id);
        }
        case MapCategory::Hopeless:
            return IndexOf(GameDataManager::HopelessMapInfos ? &*GameDataManager::HopelessMapInfos : nullptr, map.Id);
        case MapCategory::Expedition: {
            const GameMenu* menu = GameMenu::Instance.Get();
            // Taken from the menu's current choice and not searched for, so the map argument plays
            // no part here.
            return menu ? menu->CurrentExpeditionCardIndex : 0;
        }
        default: return 0;
    }
}

RankingInfo MapPassReport::Ranking() {
    RankingInfo entry;
    if (const GameWorld* world = GameWorld::Instance()) entry.Score = world->TotalPlayerDamage;
    entry.Name = UserData::UserName;
    entry.HeadIconId = UserData::HeadIconId;
    entry.AvatarId = TroopSystem::SelectedTroopId();
    std::map<PartType, SkinSystem::PartSlotInfo> slots;
    // Keyed by part type: if two slots share a type, the later one replaces the earlier.
    for (const SkinSystem::PartSlotInfo& slot : SkinSystem::GetActorUsedParts(entry.AvatarId)) slots[slot.Type] = slot;
    entry.SkinSlots = std::move(slots);
    entry.SkinTriggerIds = TroopSystem::GetPlayerShowTriggerIds(entry.AvatarId);
    const int skin = EquipSystem::GetWeaponSkinId(UserData::MainEquipId);
    // A weapon skin, whose id is 1 or more, takes precedence; at 0 or below the selected soul's id
    // is reported.
    entry.WeaponId = skin >= 1 ? skin : UserData::SelectedSoulId;
    return entry;
}

// Starts from the shared fields and adds what the mode calls for: boss party gets its dropped
// pieces, challenge its group, and a won main map its extra diamonds.
MapPassInfo MapPassReport::ForResult(bool victory, std::optional<std::string> stats) {
    MapPassInfo info = Common(victory, std::move(stats));
    const GameWorld* world = GameWorld::Instance();
    const GameMenu* menu = GameMenu::Instance.Get();
    const BigMapInfo* map = menu && menu->CurrentBigMapInfo ? menu->CurrentBigMapInfo.get() : nullptr;
    // 0 can mean the first map of a list as well as no current map, while -1 is left for a map
    // that is not in its list.
    info.PassIndex = map ? PassIndex(*map, info.Category) : 0;
    AddTakings(info);
    if (info.Category == MapCategory::BossParty) {
        std::vector<int> ids;
        if (world) {
            for (const PropInfo& piece : world->BossPartyDropEquipInfos) ids.push_back(piece.Id);
        }
        // Assigned even when nothing dropped, so a boss-party report carries an empty list where
        // other modes leave the field untouched.
        info.DropEquipIds = std::move(ids);
    }
    if (info.Category == MapCategory::Challenge && map) info.GroupId = map->GroupId;
    if (victory && info.Category == MapCategory::Main && world) {
        const int diamonds =
            world->BlessingProperty.VictoryAdditionalDiamond + world->AuraProperty.VictoryAdditionalDiamond;
        // Blessing and aura are summed first, so 10 and 5 report 15; a sum of 0 or less leaves the
        // field as it was.
        if (diamonds > 0) info.VictoryAdditionalDiamond = diamonds;
    }
    if (world) {
        info.Attack = world->CurrentPanelAttack;
        info.Hp = static_cast<float>(world->GetCurrentPanelHp());
    }
    info.Equips = EquipSystem::GetEquipDynamicDataList();
    return info;
}

MapPassInfo MapPassReport::ForWorldBoss(bool bossBeaten, std::optional<std::string> stats) {
    MapPassInfo info = Common(bossBeaten, std::move(stats));
    info.PassIndex = 0;
    AddTakings(info);
    return info;
}

// Carries the shared fields alone, as a loss: no takings, ranking entry or map position.
MapPassInfo MapPassReport::ForBreakOff(std::optional<std::string> stats) { return Common(false, std::move(stats)); }
