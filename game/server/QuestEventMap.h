#pragma once
// Quest events that happened outside a battle: condition type -> target id (-1 any) -> operator ->
// amount, in the order they were added.

#include "game/data/JsonRecord.h"
#include "game/data/QuestsOperator.h"
#include "game/data/SurvivalCompleteType.h"

using QuestEventMap = json_record::InsertionMap<SurvivalCompleteType,
                                                json_record::InsertionMap<int, json_record::InsertionMap<QuestsOperator, int>>>;
