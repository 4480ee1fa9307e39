#include "game/battle/flow/ConditionTotals.h"

#include <algorithm>

#include "game/core/Saturating.h"

void ConditionTotals::Apply(SurvivalCompleteType type, int id, int value, QuestsOperator op) {
    int& total = totals_[{type, id}];
    switch (op) {
        case QuestsOperator::Add: total = SaturatingAdd(total, value); break;
        case QuestsOperator::Max: total = std::max(total, value); break;
        case QuestsOperator::Replace: total = value; break;
    }
}
