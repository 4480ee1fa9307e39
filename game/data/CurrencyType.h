/*
 * Gives each currency a fixed number and lists the same names for the JSON macro. It carries no
 * amounts or behaviour.
 */
#pragma once

#include "game/data/JsonRecord.h"

// The currencies, as the currency-changed event and the daily-sale offers name them.
enum class CurrencyType : int {
    Free = 0,
    Coin = 1,
    Diamond = 2,
    Energy = 3,
    UserExp = 4,
    TalentPoint = 5,
    DoubleRewardVideoTicket = 6,
    LevelUpVideoTicket = 7,
    ReliveVideoTicket = 8,
    GatlinVideoTicket = 9,
    DiamondRandomRewardVideoTicket = 10,
    GeneralVideoTicket = 11,
    DailyLevel = 12,
    WeeklyLevel = 13,
    NewbieSevenActivity = 14,
    // A separate value from BattlePassExp (18), so the two must not be swapped; the spelling has
    // to match the list below.
    ActvityBattlePassExp = 15,
    RoleExp = 16,
    ExpeditionCoin = 17,
    BattlePassExp = 18,
    InBagProp = 19,
    SummerTicket = 20,
};
// Holds all the enumerators above, in the same order; extend both together.
SC_JSON_ENUM(CurrencyType, Free, Coin, Diamond, Energy, UserExp, TalentPoint, DoubleRewardVideoTicket,
             LevelUpVideoTicket, ReliveVideoTicket, GatlinVideoTicket, DiamondRandomRewardVideoTicket,
             GeneralVideoTicket, DailyLevel, WeeklyLevel, NewbieSevenActivity, ActvityBattlePassExp, RoleExp,
             ExpeditionCoin, BattlePassExp, InBagProp, SummerTicket)
