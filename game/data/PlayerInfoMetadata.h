/*
 * A plain record with its JSON declaration. Its lists sit behind shared pointers, so a copy is
 * cheap, and a change made to a list through one copy shows in the others.
 */
#pragma once
// A player's public profile snapshot.

#include <map>
#include <memory>
#include <vector>

#include "game/data/JsonRecord.h"
#include "game/meta/equipment/EquipData.h"
#include "game/meta/roles/PartType.h"
#include "game/meta/roles/SkinSystem.h"

struct PlayerInfoMetadata {
    int HeadIconId = 0;
    // The actor shown.
    int AvatarId = 0;
    // Null is left out of a request and written as null in the full form; an empty map is written
    // as {} in both.
    std::shared_ptr<std::map<PartType, SkinSystem::PartSlotInfo>> SkinSlots;
    int Attack = 0;
    int Hp = 0;
    std::shared_ptr<std::vector<EquipData>> Equips;
    int Chapter = 0;
    double Score = 0;
    int TroopStar = 0;
    int TroopLevel = 0;
    int UserLevel = 0;
    int WeaponSkinId = 0;
    std::shared_ptr<std::vector<int>> SkinTriggerIds;
    int WeaponId = 0;

    // Every member copied; the lists stay shared with this record.
    PlayerInfoMetadata CloneNew() const { return *this; }
};
SC_JSON_RECORD(PlayerInfoMetadata, HeadIconId, AvatarId, SkinSlots, Attack, Hp, Equips, Chapter, Score, TroopStar,
               TroopLevel, UserLevel, WeaponSkinId, SkinTriggerIds, WeaponId)
