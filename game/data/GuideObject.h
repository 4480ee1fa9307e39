/*
 * Gives each control that a tutorial step can point at a fixed number, and passes the same names
 * to the JSON layer. GuideStaticData stores one of these values per step.
 */
#pragma once

#include "game/data/JsonRecord.h"

// The control a tutorial step highlights.
enum class GuideObject : int {
    // What a GuideStaticData holds until a step sets its control.
    None = 0,
    MainPlayBtn = 1,
    TalentBtn = 2,
    FirstTalentItem = 3,
    UnlockTalentBtn = 4,
    ShopBtn = 5,
    ChestTab = 6,
    OpenSilverChestBtn = 7,
    EquipmentBtn = 8,
    FirstEquipmentItem = 9,
    EquipEquipmentBtn = 10,
    FirstWeaponItem = 11,
    ChallengeBtn = 12,
    PatrolBtn = 13,
    SecretBtn = 14,
    SecretPlayBtn = 15,
    EquipmentActorBtn = 16,
    ActorUpgradeBtn = 17,
    ActorStarUpTab = 18,
    ActorStarUpBtn = 19,
    ExpeditionBtn = 20,
    FirstExpeditionStartBtn = 21,
    BlessBtn = 22,
    FirstBlessItem = 23,
    CreateShortcutBtn = 24,
};
// Repeats every enumerator above, so one added there belongs here as well.
SC_JSON_ENUM(GuideObject, None, MainPlayBtn, TalentBtn, FirstTalentItem, UnlockTalentBtn, ShopBtn, ChestTab,
             OpenSilverChestBtn, EquipmentBtn, FirstEquipmentItem, EquipEquipmentBtn, FirstWeaponItem, ChallengeBtn,
             PatrolBtn, SecretBtn, SecretPlayBtn, EquipmentActorBtn, ActorUpgradeBtn, ActorStarUpTab, ActorStarUpBtn,
             ExpeditionBtn, FirstExpeditionStartBtn, BlessBtn, FirstBlessItem, CreateShortcutBtn)
