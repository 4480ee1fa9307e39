// The missions screen's daily list built from 200 daily quests (what opening the screen and every
// claim cost), against the same screen building an empty list.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "game/battle/flow/SurvivalQuestsDynamicInfo.h"
#include "game/core/EventDispatcher.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "game/startup/GameStartup.h"
#include "game/ui/hub/missions/MissionUI.h"
#include "game/ui/hub/root/GameMenu.h"
#include "game/ui/hub/root/UIRootPlacement.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

engine::RuntimeOptions Options() {
    engine::RuntimeOptions options;
    options.resourceRoot = std::filesystem::path(SC_SOURCE_DIR) / "resources";
    options.persistentDataPath = std::filesystem::temp_directory_path() / "mission-bench-persistent";
    return options;
}

// A third each finished, doing and claimed, as a full day looks.
void FillQuests(int count) {
    UserData::SurvivalQuestsDynamicInfoDic.clear();
    for (int id = 1; id <= count; ++id) {
        auto data = std::make_shared<SurvivalQuestsStaticData>();
        data->Id = id;
        data->Desc = "击杀敌人";
        data->AcceptType = AcceptType::Daily;
        QuestConditionInfo condition;
        condition.Count = 100;
        data->Conditions.push_back(condition);
        data->Rewards.push_back({});
        auto entry = std::make_shared<SurvivalQuestsDynamicInfo>();
        entry->Id = id;
        entry->AcceptType = AcceptType::Daily;
        entry->QuestsState = id % 3 == 0 ? QuestsState::Finished : id % 3 == 1 ? QuestsState::Doing : QuestsState::Gotted;
        entry->Progress = 50;
        entry->StaticData = data;
        UserData::SurvivalQuestsDynamicInfoDic[id] = entry;
    }
}

void DailyList(benchmark::State& state, int quests) {
    engine::Runtime runtime(Options());
    GameStartup::Start();
    GameMenu* menu = PlaceUIRoot();
    runtime.Step(kFrame);
    FillQuests(quests);
    EventDispatcher::TriggerEvent(Texts::EventOpenMissionUI);
    runtime.Step(kFrame);
    MissionUI* screen = menu->MissionUI();
    for (auto _ : state) {
        screen->InitDaily();
        state.PauseTiming();
        // The rows the rebuild dropped leave at the end of the frame.
        runtime.Step(kFrame);
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(screen->dailyFinished.size() + screen->dailyUnfinished.size() +
                                                 screen->dailyGotted.size());
    UserData::SurvivalQuestsDynamicInfoDic.clear();
    engine::Object::Destroy(menu->gameObject());
    runtime.Step(kFrame);
}

void BM_MissionDailyList200(benchmark::State& state) { DailyList(state, 200); }
BENCHMARK(BM_MissionDailyList200)->Unit(benchmark::kMicrosecond);

// The peer: the same rebuild with no quest to list.
void BM_MissionDailyListEmpty(benchmark::State& state) { DailyList(state, 0); }
BENCHMARK(BM_MissionDailyListEmpty)->Unit(benchmark::kMicrosecond);

}  // namespace
