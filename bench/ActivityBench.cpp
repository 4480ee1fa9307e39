// The activity queries the hub asks at every refresh: the current activity of a kind over 50 summaries
// (the running one last), against the bare walk of the player's activity data; and the merge of a
// server activity block of 10 activities of 50 missions each, against the block's own battle-pass
// rebuild that it ends with.

#include <benchmark/benchmark.h>

#include <memory>

#include "game/core/StaticsRegistry.h"
#include "game/meta/shop/ActivitySystem.h"
#include "game/player/UserData.h"

namespace {

constexpr int kSummaries = 50;

// 50 summaries of one kind, all held by the player; only the last one is running.
void FiftySummaries() {
    StaticsRegistry::ResetAll();
    UserData::SetNow(DateTime(2025, 1, 31, 12, 0, 0));
    UserActivityData& block = UserData::userActivityData.emplace();
    block.Activities.emplace();
    for (int id = 1; id <= kSummaries; ++id) {
        ActivitySummaryInfo summary;
        summary.Id = id;
        summary.Type = ActivityType::SWeapon;
        summary.StartTime = "2025-01-01T00:00:00";
        summary.EndTime = id == kSummaries ? "2025-02-28T00:00:00" : "2025-01-30T00:00:00";
        ActivitySystem::ActivitySummaryInfos.push_back(summary);
        ActivityData& data = (*block.Activities)[id];
        data.Id = id;
    }
}

void BM_GetCurrentActivity(benchmark::State& state) {
    FiftySummaries();
    for (auto _ : state) benchmark::DoNotOptimize(ActivitySystem::GetCurrentActivity(ActivityType::SWeapon));
    if (!ActivitySystem::GetCurrentActivity(ActivityType::SWeapon)) state.SkipWithError("no running activity");
    StaticsRegistry::ResetAll();
}
BENCHMARK(BM_GetCurrentActivity)->Unit(benchmark::kMicrosecond);

// The peer: only finding each summary's data, without the windows.
void BM_WalkActivityData(benchmark::State& state) {
    FiftySummaries();
    for (auto _ : state) {
        for (const ActivitySummaryInfo& summary : ActivitySystem::ActivitySummaryInfos)
            benchmark::DoNotOptimize(ActivitySystem::GetActivityData(summary.Id));
    }
    StaticsRegistry::ResetAll();
}
BENCHMARK(BM_WalkActivityData)->Unit(benchmark::kMicrosecond);

constexpr int kActivities = 10;
constexpr int kMissions = 50;

void TenActivitiesOfFiftyMissions() {
    StaticsRegistry::ResetAll();
    UserActivityData& block = UserData::userActivityData.emplace();
    block.Activities.emplace();
    for (int id = 1; id <= kActivities; ++id) {
        auto& table = ActivitySystem::ValidActivityMissionStaticDataDic[id];
        std::map<int, std::shared_ptr<SurvivalQuestsDynamicInfo>> quests;
        for (int q = 1; q <= kMissions; ++q) {
            auto statics = std::make_shared<SurvivalQuestsStaticData>();
            statics->Id = id * 1000 + q;
            table[statics->Id] = statics;
            auto progress = std::make_shared<SurvivalQuestsDynamicInfo>();
            progress->Id = statics->Id;
            quests[statics->Id] = progress;
        }
        ActivityData& data = (*block.Activities)[id];
        data.Id = id;
        data.Mission.emplace()[SurvivalCompleteType::Kill] = std::move(quests);
        auto& cells = data.BattlePass.emplace();
        for (int level = 1; level <= 30; ++level) cells[level] = GrowthFundTypeInfo{level};
    }
}

void BM_UpdateActivityDatas(benchmark::State& state) {
    TenActivitiesOfFiftyMissions();
    for (auto _ : state) ActivitySystem::UpdateDatas(&*UserData::userActivityData);
    StaticsRegistry::ResetAll();
}
BENCHMARK(BM_UpdateActivityDatas)->Unit(benchmark::kMicrosecond);

void BM_BlockBattlePassRebuild(benchmark::State& state) {
    TenActivitiesOfFiftyMissions();
    for (auto _ : state) UserData::userActivityData->UpdateDatas(nullptr, nullptr);
    StaticsRegistry::ResetAll();
}
BENCHMARK(BM_BlockBattlePassRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
