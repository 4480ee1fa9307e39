/*
 * Numbers the kinds of test a Condition record can ask for and lists the same names for the JSON
 * macro. The enum holds no logic: a Condition pairs one kind with a comparison and an operand.
 */
#pragma once

#include "game/data/JsonRecord.h"

enum class ConditionType : int {
    TalentUnlocked = 0,
    ShopUnlocked = 1,
    EquipmentUnlocked = 2,
    OpenShopChestTimes = 3,
    HpPercent = 4,
    IsMoving = 5,
    MapUnlocked = 6,
    SecretUnlocked = 7,
    ActorUnlocked = 8,
    ExpeditionUnlocked = 9,
    HasOwnedEquip = 10,
    UserLevel = 11,
    MaxLevelAliveTime = 12,
    EnterMapTimes = 13,
    PassMap = 14,
    OldUserOpen = 15,
    HasOwnedEquipEnterMapTimes = 16,
    HasOwnedActorCount = 17,
    HasPieceCanMergeActor = 18,
    BlessUnlocked = 19,
    IsNotShortcutExist = 20,
};
/* Repeats every enumerator by name, so a kind added, renamed or removed above needs the same
   change here. */
SC_JSON_ENUM(ConditionType, TalentUnlocked, ShopUnlocked, EquipmentUnlocked, OpenShopChestTimes, HpPercent, IsMoving,
             MapUnlocked, SecretUnlocked, ActorUnlocked, ExpeditionUnlocked, HasOwnedEquip, UserLevel,
             MaxLevelAliveTime, EnterMapTimes, PassMap, OldUserOpen, HasOwnedEquipEnterMapTimes, HasOwnedActorCount,
             HasPieceCanMergeActor, BlessUnlocked, IsNotShortcutExist)
