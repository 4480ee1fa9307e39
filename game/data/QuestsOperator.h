#pragma once

#include "game/data/JsonRecord.h"

// How an event's value updates a running progress.
enum class QuestsOperator : int {
    Add = 0,
    Max = 1,
    Replace = 2,
};
SC_JSON_ENUM(QuestsOperator, Add, Max, Replace)
