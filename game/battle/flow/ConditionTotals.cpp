#include "game/battle/flow/ConditionTotals.h"

#include <algorithm>

#include "game/core/Saturating.h"

namespace {

auto Find(auto& totals, const ConditionTotals::Key& key) {
    return std::lower_bound(totals.begin(), totals.end(), key,
                            [](const ConditionTotals::Entry& entry, const ConditionTotals::Key& k) { return entry.first < k; });
}

}  // namespace

void ConditionTotals::Apply(SurvivalCompleteType type, int id, int value, QuestsOperator op) {
    const Key key{type, id};
    auto at = Find(totals_, key);
    if (at == totals_.end() || at->first != key) at = totals_.insert(at, {key, 0});
    int& total = at->second;
    switch (op) {
        case QuestsOperator::Add: total = SaturatingAdd(total, value); break;
        case QuestsOperator::Max: total = std::max(total, value); break;
        case QuestsOperator::Replace: total = value; break;
    }
}

int ConditionTotals::Get(SurvivalCompleteType type, int id) const {
    const Key key{type, id};
    const auto at = Find(totals_, key);
    return at == totals_.end() || at->first != key ? 0 : at->second;
}
