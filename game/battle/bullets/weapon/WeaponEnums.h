/*
 * Integer-backed enums for a weapon's kind, body, holder, targeting and firing progress. The first
 * four are also listed for SC_JSON_ENUM; the two fire states are not.
 */
#pragma once
// The kinds and states of a weapon, with the values rows and templates store.

#include "game/data/JsonRecord.h"

enum class WeaponType : int { None = 0, Pistol = 1, Rifle = 2, Shotgun = 3, Bow = 4, Melee = 5, RPG = 6, Grenade = 7, Gatling = 8 };
// Repeats the enumerators above by name, so a new kind has to be entered in both lists, at an
// unused number.
SC_JSON_ENUM(WeaponType, None, Pistol, Rifle, Shotgun, Bow, Melee, RPG, Grenade, Gatling)

enum class WeaponBodyType : int { None = 0, Pistol = 1, Rifle = 2, Gatling = 3, Melee = 4, Shield = 5, Grenade = 6 };
SC_JSON_ENUM(WeaponBodyType, None, Pistol, Rifle, Gatling, Melee, Shield, Grenade)

enum class WeaponHolderType : int { None = 0, Right = 1, Left = 2, Body = 3, Feet = 4 };
SC_JSON_ENUM(WeaponHolderType, None, Right, Left, Body, Feet)

enum class TargetType : int { None = 0, Nearest = 1, Farthest = 2, Area = 3, Random = 4 };
SC_JSON_ENUM(TargetType, None, Nearest, Farthest, Area, Random)

enum class FireState : int { Ready = 0, Reload = 1, Firing = 2, Fired = 3 };

enum class ParallelFireState : int { ParallelWaitFire = 0, ParallelCanFire = 1, ParallelFired = 2 };
