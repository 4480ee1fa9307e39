#include <algorithm>
#include <utility>

#include "engine/math/Random.h"
#include "game/data/PropInfo.h"
#include "game/server/GameHelper.h"

int GameHelper::GetRandomPropEquipmentInfos(const std::unordered_map<int, float>& weights) {
    // In id order, so that one seed draws the same id on every build.
    std::vector<std::pair<int, float>> sorted(weights.begin(), weights.end());
    std::sort(sorted.begin(), sorted.end());
    float total = 0;
    for (const auto& [id, weight] : sorted) total += std::max(0.0f, weight);
    if (!(total > 0)) return -1;
    float r = engine::Random::Range(0.0f, total);
    int last = -1;
    for (const auto& [id, weight] : sorted) {
        if (!(weight > 0)) continue;
        last = id;
        if (r < weight) return id;
        r -= weight;
    }
    // Rounding left the draw past the end: the last weighted id.
    return last;
}

std::vector<std::shared_ptr<PropInfo>> GameHelper::GetRandomPropInfos(const std::vector<std::shared_ptr<PropInfo>>& list) {
    std::vector<std::shared_ptr<PropInfo>> drawn;
    if (list.empty()) return drawn;
    drawn.reserve(5);
    for (int i = 0; i < 5; ++i) drawn.push_back(list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))]);
    return drawn;
}
