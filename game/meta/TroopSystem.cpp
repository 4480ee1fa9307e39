/*
 * Reads base health and attack from a troop's record, and resets the influence records and buff
 * maps that callers own and pass in. No state is kept here; each Init call overwrites its
 * arguments, so anything added to a record beforehand is lost.
 */
#include "game/meta/TroopSystem.h"

#include "game/battle/actor/EquipInfluenceData.h"
#include "game/battle/actor/TalentInfluenceData.h"
#include "game/data/TroopInfo.h"

int TroopSystem::GetTroopCoreHp(const TroopInfo* troopInfo) { return troopInfo ? troopInfo->HP() : 0; }

int TroopSystem::GetTroopCoreAttack(const TroopInfo* troopInfo) { return troopInfo ? troopInfo->Attack : 0; }

void TroopSystem::InitPlayerTalentInfluenceData(TalentInfluenceData& data) { data = {}; }

void TroopSystem::InitPlayerEquipInfluenceData(EquipInfluenceData& data, BuffMap& buffs) {
    // Record and map are separate outputs: resetting the record alone would leave old entries in a
    // reused map.
    data = {};
    buffs.clear();
}

void TroopSystem::InitPlayerActorInfluenceData(EquipInfluenceData& data, int, BuffMap& buffs) {
    data = {};
    buffs.clear();
}

void TroopSystem::InitBlessingInfluenceData(EquipInfluenceData& data) { data = {}; }

void TroopSystem::InitAuraInfluenceData(EquipInfluenceData& data, int) { data = {}; }

// Role, star and level are ignored, so the result is the same empty one for all of them.
void TroopSystem::InitPlayerActorInfluenceDefenseData(EquipInfluenceData& data, int, BuffMap& buffs, int, int) {
    data = {};
    buffs.clear();
}

void TroopSystem::InitPlayerEquipInfluenceDefenseData(EquipInfluenceData& data, BuffMap& buffs,
                                                      const std::map<int, EquipDynamicData>&) {
    data = {};
    buffs.clear();
}
