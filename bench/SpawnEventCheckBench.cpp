// One counted battle event through the spawn events: 50 watched events of 4 conditions each (a kill
// total, a prop id list, 5 s of damage, 10 s of health), at 10,000 counts a second of battle time,
// against a bare loop of the same rules over plain arrays. Both are warmed up over a whole window
// first; the timed loop reports its allocations per count.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "CountingNew.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/spawn/SpawnEvent.h"
#include "game/battle/spawn/SpawnEventSystem.h"
#include "game/data/CompareType.h"
#include "game/data/QuestConditionInfo.h"

namespace {

constexpr int kEvents = 50;
constexpr float kStep = 1.0f / 10000.0f;

QuestConditionInfo Cond(SurvivalCompleteType type, int count, CompareType comparer, float window, int id = -1,
                        std::optional<std::vector<int>> ids = std::nullopt) {
    QuestConditionInfo c;
    c.Type = type;
    c.Count = count;
    c.Comparer = comparer;
    c.CheckDuration = window;
    c.Id = id;
    c.Ids = std::move(ids);
    return c;
}

// Never all true, so every event stays watched: the kill total is out of reach.
std::vector<QuestConditionInfo> Conditions(int i) {
    return {Cond(SurvivalCompleteType::Kill, 1000000000, CompareType::EGreater, -1),
            Cond(SurvivalCompleteType::Pick, 1, CompareType::EGreater, -1, 800 + i, std::vector<int>{900, 901}),
            Cond(SurvivalCompleteType::DamagePerSecond, 100, CompareType::EGreater, 5),
            Cond(SurvivalCompleteType::HealthPercent, 30, CompareType::ELesser, 10)};
}

struct Count {
    SurvivalCompleteType type;
    int id;
    float value;
    QuestsOperator op;
};

// A frame's mix of counts.
const Count kCounts[] = {
    {SurvivalCompleteType::Kill, -1, 1, QuestsOperator::Add},
    {SurvivalCompleteType::DamagePerSecond, -1, 35, QuestsOperator::Add},
    {SurvivalCompleteType::HealthPercent, -1, 25, QuestsOperator::Max},
    {SurvivalCompleteType::Pick, 901, 1, QuestsOperator::Add},
    {SurvivalCompleteType::MoveDistance, -1, 0.1f, QuestsOperator::Add},
};
constexpr int kKinds = static_cast<int>(std::size(kCounts));

// Eleven seconds of counts, so every window has reached its steady length; then one count per
// iteration with its allocations.
template <class One>
void WarmThenTime(benchmark::State& state, One& one) {
    for (int i = 0; i < 110000; ++i) one();
    long long allocs = 0;
    for (auto _ : state) {
        const long long before = benchalloc::allocations.load();
        one();
        allocs += benchalloc::allocations.load() - before;
    }
    state.counters["allocs_per_check"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}

void BM_SpawnEventCheck(benchmark::State& state) {
    std::vector<std::shared_ptr<SpawnEvent>> events;
    for (int i = 0; i < kEvents; ++i) {
        auto event = std::make_shared<SpawnEvent>();
        event->Triggers = Conditions(i);
        events.push_back(event);
    }
    SpawnEventSystem::UpdateSpawnEvents(events, {});
    GameWorld::GameTime = 0;
    int k = 0;
    auto one = [&] {
        const Count& c = kCounts[k++ % kKinds];
        GameWorld::GameTime += kStep;
        SpawnEventSystem::Check(c.type, c.id, c.value, c.op);
    };
    WarmThenTime(state, one);
    SpawnEventSystem::UpdateSpawnEvents({}, {});
}

// The bare baseline: the same matching and the same window rules over plain arrays, written for this
// one mix (a ring of fixed size per window, no state machine, no nested counting).
void BM_BareConditionLoop(benchmark::State& state) {
    struct Window {
        std::vector<std::pair<float, float>> ring = std::vector<std::pair<float, float>>(1 << 16);
        std::size_t head = 0, count = 0;
        double sum = 0;
        std::size_t failing = 0;
    };
    struct Goal {
        std::vector<QuestConditionInfo> conditions;
        float progress[4] = {};
        Window windows[4];
    };
    std::vector<Goal> goals(kEvents);
    for (int i = 0; i < kEvents; ++i) goals[static_cast<std::size_t>(i)].conditions = Conditions(i);
    float now = 0;
    int k = 0;
    auto one = [&] {
        const Count& c = kCounts[k++ % kKinds];
        now += kStep;
        for (Goal& goal : goals) {
            bool all = true;
            for (std::size_t i = 0; i < 4; ++i) {
                const QuestConditionInfo& q = goal.conditions[i];
                const float target = static_cast<float>(q.Count);
                const bool applies = q.Type == c.type && (q.Id == -1 || q.Id == c.id ||
                                                          (q.Ids && std::find(q.Ids->begin(), q.Ids->end(), c.id) != q.Ids->end()));
                Window& w = goal.windows[i];
                if (applies && q.CheckDuration < 0) {
                    goal.progress[i] += c.value;
                } else if (applies) {
                    w.ring[(w.head + w.count++) % w.ring.size()] = {c.value, now};
                    w.sum += c.value;
                    if (!CompareByType(q.Comparer, c.value, target)) ++w.failing;
                    while (now - w.ring[w.head].second > q.CheckDuration) {
                        w.sum -= w.ring[w.head].first;
                        if (!CompareByType(q.Comparer, w.ring[w.head].first, target)) --w.failing;
                        w.head = (w.head + 1) % w.ring.size();
                        --w.count;
                    }
                }
                bool holds;
                if (q.CheckDuration > 0) {
                    const bool whole = w.count >= 2 && now >= q.CheckDuration;
                    holds = whole && (q.Type == SurvivalCompleteType::HealthPercent
                                          ? w.failing == 0
                                          : CompareByType(q.Comparer, static_cast<float>(w.sum / q.CheckDuration), target));
                } else {
                    holds = CompareByType(q.Comparer, goal.progress[i], target);
                }
                all = holds && all;
            }
            benchmark::DoNotOptimize(all);
        }
    };
    WarmThenTime(state, one);
}

}  // namespace

BENCHMARK(BM_SpawnEventCheck);
BENCHMARK(BM_BareConditionLoop);
BENCHMARK_MAIN();
