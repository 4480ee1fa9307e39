// The battle controller's own cost: one frame, physics step and after-frame of a running battle with
// no flag pending, against the same clock and flag checks on a plain struct; and entering, starting
// and leaving a battle over a 2,000-record skill table, against building the unlock list alone.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unordered_set>
#include <vector>

#include "CountingNew.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/movement/AgentController.h"
#include "game/core/GamePoolManager.h"
#include "game/data/GameDataManager.h"
#include "game/startup/GameStartup.h"
#include "game/ui/hub/root/GameMenu.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSkills = 2000;

// The engine's three calls, reachable from the benchmark.
struct BenchWorld : GameWorld {
    void Frame() {
        Update();
        FixedUpdate();
        LateUpdate();
    }
};

// Members are built in the order written, and that order matters: the runtime comes first, then
// the startup call, then the menu and world objects, and the constructor body runs last with all
// of them in place. Moving the runtime below them would create game objects before there is a
// runtime.
struct Battle {
    engine::Runtime runtime{[] {
        engine::RuntimeOptions options;
        options.resourceRoot = std::filesystem::path(SC_SOURCE_DIR) / "resources";
        options.persistentDataPath = std::filesystem::temp_directory_path() / "flow-bench-persistent";
        return options;
    }()};
    bool started = GameStartup::Start();
    GameMenu* menu = engine::GameObject::Create("GameMenu")->AddComponent<GameMenu>();
    BenchWorld* world = engine::GameObject::Create("GameWorld")->AddComponent<BenchWorld>();
    std::shared_ptr<BigMapInfo> map;

    // The hero's pool and the skill records have to be in place before the first Enter. The ids
    // run from 50001 to 52000; a record already under one of them is replaced, and the table's
    // other records stay. The map is looked up once here, so entering a battle does not time the
    // lookup.
    Battle() {
        engine::GameObject* hero = engine::GameObject::CreateTemplate("Actors/Hero");
        hero->AddComponent<Agent>();
        hero->AddComponent<AgentController>();
        GamePoolManager::instance.CreateTemplatePool(hero, 0, 0);
        for (int id = 1; id <= kSkills; ++id) {
            auto record = std::make_shared<EquipInfo>();
            record->ID = 50000 + id;
            GameDataManager::NormalEquipInfoDict->insert_or_assign(record->ID, record);
        }
        map = GameDataManager::GetMapInfo(1);
        runtime.Step(kFrame);
    }

    void Enter() {
        world->NewPlay(nullptr, 0, "bench");
        menu->PlayWithSoul(map, MapCategory::Main);
        world->StartBattle();
    }
    // The frame step is part of leaving, so BM_EnterStartLeave2000Skills times it too, while
    // BM_BattleFrameNoFlag leaves after its loop and does not.
    void Leave() {
        menu->DoBackToMain();
        runtime.Step(kFrame);
    }
};

// Built on the first call and then shared by both battle benchmarks, which ask for it before their
// loops so that the setup is never timed. Because the world carries over from one to the next,
// each Enter needs its Leave.
Battle& TheBattle() {
    static Battle battle;
    return battle;
}

void BM_BattleFrameNoFlag(benchmark::State& state) {
    Battle& battle = TheBattle();
    battle.Enter();
    // Three frames pass untimed, so work left over from the start of the battle stays out of the
    // timing. The allocation count is read only after them for the same reason.
    for (int i = 0; i < 3; ++i) battle.world->Frame();
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) battle.world->Frame();
    const long long made = benchalloc::allocations.load() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
    battle.Leave();
}
BENCHMARK(BM_BattleFrameNoFlag);

// The peer: the clocks and the nine flag checks on a plain struct.
struct PlainClock {
    float gameTime = 0;
    int frames = 0;
    float duration = 0;
    bool suspended = false;
    bool acting = false;
    bool flags[8] = {};
    // With the eight flags this list makes up the nine checks.
    std::vector<int> chests;
};

void BM_PlainClockAndFlags(benchmark::State& state) {
    PlainClock clock;
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) {
        if (!clock.suspended) {
            ++clock.frames;
            clock.gameTime += kFrame;
            clock.duration += kFrame;
        }
        // No flag is ever set and the list stays empty, so each pass looks at all eight flags and
        // then the list without taking a branch.
        if (!clock.acting) {
            for (bool& flag : clock.flags) {
                if (flag) {
                    flag = false;
                    break;
                }
            }
            if (!clock.chests.empty()) clock.chests.erase(clock.chests.begin());
        }
        // The compiler must treat the clock as read and changed here; otherwise it could see that
        // the flags stay false and drop the loop over them.
        benchmark::DoNotOptimize(clock);
    }
    const long long made = benchalloc::allocations.load() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlainClockAndFlags);

void BM_EnterStartLeave2000Skills(benchmark::State& state) {
    Battle& battle = TheBattle();
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) {
        battle.Enter();
        battle.Leave();
    }
    const long long made = benchalloc::allocations.load() - before;
    state.counters["allocs_per_battle"] = static_cast<double>(made) / static_cast<double>(state.iterations());
    state.counters["unlocked"] = static_cast<double>(battle.world->UnlockedEquipIds.size());
}
BENCHMARK(BM_EnterStartLeave2000Skills)->Unit(benchmark::kMillisecond);

// The peer: the unlock list of 2,000 ids and its set, built alone.
void BM_PlainUnlockList2000(benchmark::State& state) {
    std::vector<int> list;
    std::unordered_set<int> seen;
    for (auto _ : state) {
        // Clearing keeps the vector's capacity, so only the first pass grows it, while the set has
        // to make its 2,000 nodes again each time.
        list.clear();
        seen.clear();
        for (int id = 1; id <= kSkills; ++id) {
            if (seen.insert(id).second) list.push_back(id);
        }
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(BM_PlainUnlockList2000)->Unit(benchmark::kMillisecond);

}  // namespace
