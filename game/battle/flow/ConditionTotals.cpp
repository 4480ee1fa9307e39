#include "game/battle/flow/ConditionTotals.h"

#include <algorithm>

#include "game/core/Saturating.h"

std::size_t ConditionTotals::Find(std::uint64_t code) const {
    std::uint32_t& recent = recent_[((code >> 32) * 7 + code) % recent_.size()];
    if (recent != 0 && codes_[recent - 1] == code) return recent - 1;
    const std::size_t at = static_cast<std::size_t>(std::lower_bound(codes_.begin(), codes_.end(), code) - codes_.begin());
    if (at < codes_.size() && codes_[at] == code) recent = static_cast<std::uint32_t>(at + 1);
    return at;
}

void ConditionTotals::Apply(SurvivalCompleteType type, int id, int value, QuestsOperator op) {
    const std::uint64_t code = Code(type, id);
    const std::size_t at = Find(code);
    if (at == codes_.size() || codes_[at] != code) {
        codes_.insert(codes_.begin() + static_cast<std::ptrdiff_t>(at), code);
        totals_.insert(totals_.begin() + static_cast<std::ptrdiff_t>(at), {{type, id}, 0});
        // The places after it moved.
        recent_.fill(0);
    }
    int& total = totals_[at].second;
    switch (op) {
        case QuestsOperator::Add: total = SaturatingAdd(total, value); break;
        case QuestsOperator::Max: total = std::max(total, value); break;
        case QuestsOperator::Replace: total = value; break;
    }
}

int ConditionTotals::Get(SurvivalCompleteType type, int id) const {
    const std::uint64_t code = Code(type, id);
    const std::size_t at = Find(code);
    return at < codes_.size() && codes_[at] == code ? totals_[at].second : 0;
}
