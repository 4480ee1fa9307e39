/*
 * Gives each reward kind an explicit number and registers the kinds by name for JSON.
 */
#pragma once

#include "game/data/JsonRecord.h"

// Kinds of in-battle and battle-quest rewards.
enum class SurvivalRewardType : int {
    GiftBag = 0,
    Coin = 1,
    EXP = 2,
    Weapon = 3,
    Prop = 4,
    Map = 5,
    DefaultWeapon = 6,
    EvolveWeapon = 7,
    Hard = 8,
    activityLevel = 9,
    Diamond = 10,
    SEquipTicket = 11,
    ActionTicket = 12,
    UserProp = 13,
    SkillGroup = 14,
    DefenseSkill = 15,
    Aura = 16,
    HeadIcon = 17,
    RolePieceChoiceChest = 18,
    ChoiceChest = 19,
};
// Repeats the enumerators by hand, so a kind added above must be added here too.
SC_JSON_ENUM(SurvivalRewardType, GiftBag, Coin, EXP, Weapon, Prop, Map, DefaultWeapon, EvolveWeapon, Hard,
             activityLevel, Diamond, SEquipTicket, ActionTicket, UserProp, SkillGroup, DefenseSkill, Aura, HeadIcon,
             RolePieceChoiceChest, ChoiceChest)
