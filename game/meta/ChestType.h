/*
 * Defines the daily and weekly chest types and their JSON names.
 */
#pragma once

#include "game/data/JsonRecord.h"

enum class ChestType : int {
    Daily = 0,
    Weekly = 1,
};
SC_JSON_ENUM(ChestType, Daily, Weekly)
