/*
 * Tells enemy from friend and registers both names for JSON.
 */
#pragma once

#include "game/data/JsonRecord.h"

enum class RelationType : int { Enemy = 0, Friend = 1 };
SC_JSON_ENUM(RelationType, Enemy, Friend)
