/*
 * Plain data with no logic of its own; the record macro at the end ties the fields to the JSON.
 * The maps and lists are optional, so one that has no value can be told from an empty one, and a
 * reader must test before dereferencing. The plain counters and flags start at 0 or false and
 * cannot show that difference.
 */
#pragma once
// The server's equipment block: owned items and what is equipped, materials, pieces, heroes, skins,
// costume parts, bag items and auras. Costume slots are kept as their JSON.

#include <map>
#include <optional>
#include <vector>

#include "game/data/JsonRecord.h"
#include "game/data/JsonValue.h"
#include "game/meta/equipment/EquipDynamicData.h"
#include "game/player/AuraData.h"

struct UserEquipData {
    // Item id -> owned item; slot -> item id (slot 0 holds the main weapon).
    std::optional<std::map<int, EquipDynamicData>> AllEquipDic;
    std::optional<std::map<int, int>> MergeItemDic;
    std::optional<std::map<int, int>> LevelUpItemDic;
    // The values are meant as keys of AllEquipDic, but nothing here keeps the two maps in step, so
    // look the item up and handle a miss.
    std::optional<std::map<int, int>> EquippedDic;
    std::optional<std::vector<int>> NewEquipIds;
    bool HasOwnedEquip = false;
    std::optional<std::map<int, int>> EquipPieceDic;
    std::optional<std::vector<int>> OwnedTroopIds;
    std::optional<std::map<int, int>> TroopLevelDic;
    std::optional<std::map<int, int>> TroopStarDic;
    std::optional<std::map<int, int>> OwnedTroopPieceDic;
    int SelectedTroopId = 0;
    std::optional<std::vector<int>> OwnedActorSkinIds;
    std::optional<std::map<int, int>> ActorUsingSkinDic;
    std::optional<std::map<int, int>> OwnedChoiceChests;
    std::optional<std::vector<int>> NewChoiceChests;
    int OwnedResetRole = 0;
    bool HasNewResetRole = false;
    std::optional<std::vector<int>> OwnedWeaponSkinIds;
    std::optional<std::map<int, int>> WeaponUsingSkinDic;
    // The values are raw JSON, so check their shape before use.
    std::optional<std::map<int, JsonValue>> ActorUsedParts;
    std::optional<std::map<int, int>> ActorOwnedParts;
    // Two levels of keys: an outer entry may exist and still hold an empty inner map.
    std::optional<std::map<int, std::map<int, int>>> ActorActivedSets;
    int SkinMergeProgress = 0;
    std::optional<std::map<int, int>> ActorUsingAuraDic;
    std::optional<std::map<int, AuraData>> ActorOwnedAuraDataDic;
};
// A field added to the struct must be added to this list too, or it takes no part in the record.
SC_JSON_RECORD(UserEquipData, AllEquipDic, MergeItemDic, LevelUpItemDic, EquippedDic, NewEquipIds, HasOwnedEquip,
               EquipPieceDic, OwnedTroopIds, TroopLevelDic, TroopStarDic, OwnedTroopPieceDic, SelectedTroopId,
               OwnedActorSkinIds, ActorUsingSkinDic, OwnedChoiceChests, NewChoiceChests, OwnedResetRole,
               HasNewResetRole, OwnedWeaponSkinIds, WeaponUsingSkinDic, ActorUsedParts, ActorOwnedParts,
               ActorActivedSets, SkinMergeProgress, ActorUsingAuraDic, ActorOwnedAuraDataDic)
