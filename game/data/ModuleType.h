/*
 * Numbers the features that can be unlocked and registers their names for JSON, so that records
 * can carry them by name.
 */
#pragma once

#include "game/data/JsonRecord.h"

// The features a player unlocks by progress; the numbers are those of the unlock table.
enum class ModuleType : int {
    // Keep the existing numbers when adding a feature, since the unlock table refers to features
    // by them.
    None = 0,
    Shop = 1,
    Equipment = 2,
    Challenge = 3,
    Talent = 4,
    Hopeless = 5,
    BossParty = 6,
    Actor = 7,
    Expedition = 8,
    SummerChickenActivity = 9,
    NewbieSeven = 10,
    Patrol = 11,
    MonthCard = 12,
    GoldPig = 13,
    InvisibleSwordActivity = 14,
    SRoleActivity = 15,
    Fund = 16,
    BattlePass = 17,
    Mission = 18,
    Sign = 19,
    Day = 20,
    LuckSpin = 21,
    LimitTimeGift = 22,
    WorldBoss = 23,
    Bless = 24,
    CNewYearActivity = 25,
    BiweeklySignin = 26,
    Defense = 27,
};
// List a new feature here too: a request payload writes a value that has no name as its bare
// number.
SC_JSON_ENUM(ModuleType, None, Shop, Equipment, Challenge, Talent, Hopeless, BossParty, Actor, Expedition,
             SummerChickenActivity, NewbieSeven, Patrol, MonthCard, GoldPig, InvisibleSwordActivity, SRoleActivity, Fund,
             BattlePass, Mission, Sign, Day, LuckSpin, LimitTimeGift, WorldBoss, Bless, CNewYearActivity,
             BiweeklySignin, Defense)
