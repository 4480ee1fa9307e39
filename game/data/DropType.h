/*
 * Numbers the kinds of air drop and lists the same names for the JSON macro; a new kind goes into
 * both lists, and None keeps 0.
 */
#pragma once

#include "game/data/JsonRecord.h"

// Kinds of air drop.
enum class DropType : int {
    None = 0,
    Coin = 1,
    Diamond = 2,
    HP = 3,
    ExplosiveBarrel = 4,
    FenceTrigger = 5,
    InfinityAmmo = 6,
    RapidReload = 7,
    Flamethrower = 8,
    HandGrenade = 9,
    RPG = 10,
    Landmine = 11,
    Flashbomb = 12,
    Spring = 13,
    Fort = 14,
};
SC_JSON_ENUM(DropType, None, Coin, Diamond, HP, ExplosiveBarrel, FenceTrigger, InfinityAmmo, RapidReload, Flamethrower,
             HandGrenade, RPG, Landmine, Flashbomb, Spring, Fort)
