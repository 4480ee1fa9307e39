// The missions screen's daily list built from 200 daily quests (what opening the screen and every
// claim cost), against the same screen building an empty list; and its first build, when every row is
// copied from the template, against making the same number of bare objects in the same tree shape.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "CountingNew.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/Runtime.h"
#include "game/battle/flow/SurvivalQuestsDynamicInfo.h"
#include "game/core/EventDispatcher.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "game/startup/GameStartup.h"
#include "game/ui/hub/missions/MissionParts.h"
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

// Objects in the tree under `object`, itself included.
int CountObjects(const engine::GameObject& object) {
    int count = 1;
    engine::Transform* transform = object.transform();
    for (int i = 0; i < transform->childCount(); ++i) count += CountObjects(*transform->GetChild(i)->gameObject());
    return count;
}

// Bare objects in the shape of `source` under `parent`.
void CreateShape(const engine::GameObject& source, engine::Transform* parent) {
    engine::GameObject* made = engine::GameObject::Create(std::string(source.name), parent);
    engine::Transform* from = source.transform();
    for (int i = 0; i < from->childCount(); ++i) CreateShape(*from->GetChild(i)->gameObject(), made->transform());
}

struct Screen {
    engine::Runtime runtime{Options()};
    GameMenu* menu = nullptr;
    MissionUI* screen = nullptr;

    explicit Screen(int quests) {
        GameStartup::Start();
        menu = PlaceUIRoot();
        runtime.Step(kFrame);
        FillQuests(quests);
        EventDispatcher::TriggerEvent(Texts::EventOpenMissionUI);
        runtime.Step(kFrame);
        screen = menu->MissionUI();
    }
    ~Screen() {
        UserData::SurvivalQuestsDynamicInfoDic.clear();
        engine::Object::Destroy(menu->gameObject());
        runtime.Step(kFrame);
    }
    engine::GameObject* Content() const { return screen->ContentMission.Get(); }
};

// Every row made again: the template's copies are dropped (untimed) before each build.
void BM_MissionDailyFirstBuild200(benchmark::State& state) {
    Screen screen(200);
    engine::GameObject* content = screen.Content();
    const int perRow = CountObjects(*mission_parts::TemplateOf(content));
    long long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        mission_parts::ClearFrom(content, 1);
        screen.runtime.Step(kFrame);
        const long long before = benchalloc::allocations.load();
        state.ResumeTiming();
        screen.screen->InitDaily();
        allocations += benchalloc::allocations.load() - before;
    }
    const int rows = content->transform()->childCount() - 1;
    state.counters["rows"] = rows;
    state.counters["objects/row"] = perRow;
    state.counters["allocs/row"] = static_cast<double>(allocations) / static_cast<double>(state.iterations()) / rows;
}
BENCHMARK(BM_MissionDailyFirstBuild200)->Unit(benchmark::kMicrosecond);

// The peer: as many bare objects (a Transform each, no other component) in the rows' shape.
void BM_MissionBareObjects200(benchmark::State& state) {
    Screen screen(0);
    engine::GameObject* row = mission_parts::TemplateOf(screen.Content());
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    long long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = holder->transform()->childCount() - 1; i >= 0; --i) {
            engine::GameObject* child = holder->transform()->GetChild(i)->gameObject();
            child->transform()->SetParent(nullptr);
            engine::Object::Destroy(child);
        }
        screen.runtime.Step(kFrame);
        const long long before = benchalloc::allocations.load();
        state.ResumeTiming();
        for (int i = 0; i < 200; ++i) CreateShape(*row, holder->transform());
        allocations += benchalloc::allocations.load() - before;
    }
    state.counters["objects/row"] = CountObjects(*row);
    state.counters["allocs/row"] = static_cast<double>(allocations) / static_cast<double>(state.iterations()) / 200;
    engine::Object::Destroy(holder);
}
BENCHMARK(BM_MissionBareObjects200)->Unit(benchmark::kMicrosecond);

}  // namespace
