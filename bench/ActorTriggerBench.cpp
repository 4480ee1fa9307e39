// The actors' own trigger and bullet-buff frame, against the buff manager step of the same actors
// in the same run. 500 actors of the buff step's scene each carry 4 event triggers (two update
// triggers firing through their standing bullets every 0.2 s, one Hurt trigger and one Inside
// trigger with its radius checker) and 2 bullet buffs (a slow and a damage over time that ticks every
// 0.3 s, raising the Hurt place). The clock advances one 60 Hz frame per step, outside the timing.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "BuffBenchScene.h"
#include "CountingNew.h"
#include "game/battle/bullets/BulletEntity.h"
#include "game/battle/flow/GameWorld.h"
#include "game/data/JsonRecordIO.h"

namespace {

using buffbench::kActors;
using buffbench::kFrame;

void AddTrigger(int id, const char* json) {
    auto row = std::make_shared<DataBulletEventTrigger>();
    nlohmann::json text = nlohmann::json::parse(json);
    text["Id"] = id;
    json_record::detail::ReadValue(text, *row);
    (*GameDataManager::BulletEventTriggerDict)[id] = row;
}

std::shared_ptr<BulletBuffData> Buff(BulletBuffType type, float power, int value) {
    auto buff = std::make_shared<BulletBuffData>();
    buff->BuffType = type;
    buff->BuffPower = power;
    buff->BuffValue = value;
    buff->BuffDuration = 1e6f;
    return buff;
}

// The buff step's scene with the triggers and bullet buffs added, once for the program.
buffbench::Scene& TriggerScene() {
    static buffbench::Scene& scene = [&]() -> buffbench::Scene& {
        buffbench::Scene& base = buffbench::TheScene();
        GameDataManager::BulletEventTriggerDict.emplace();
        AddTrigger(1, R"({"triggerPlace": "Update", "triggerAmount": 0, "triggerInterval": 0.2})");
        AddTrigger(2, R"({"triggerPlace": "Update", "triggerAmount": 0, "triggerInterval": 0.2, "delayTime": 0.1})");
        AddTrigger(3, R"({"triggerPlace": "Hurt", "triggerAmount": 0})");
        AddTrigger(4, R"({"triggerPlace": "Inside", "triggerAmount": 0, "triggerClassIds": [1001], "Radius": 4})");
        for (Agent* actor : base.actors) {
            actor->transform()->SetPosition(engine::Vector3(static_cast<float>(actor->UniqueId) * 10, 0, 0));
            for (int id = 1; id <= 4; ++id) actor->AddEventTrigger(id);
            actor->OnBuff(Buff(BulletBuffType::Speed, 0.3f, 0), nullptr, nullptr);
            actor->OnBuff(Buff(BulletBuffType::DOT, 0, 3), nullptr, nullptr);
        }
        return base;
    }();
    return scene;
}

// One frame of the clock, outside the timing.
void Advance(buffbench::Scene& scene) {
    scene.runtime.Step(kFrame);
    GameWorld::GameTime += kFrame;
}

void BM_ActorTriggerStep500Actors(benchmark::State& state) {
    buffbench::Scene& scene = TriggerScene();
    // Warm-up: every trigger has fired and every buff has ticked once.
    for (int i = 0; i < 60; ++i) {
        Advance(scene);
        for (Agent* actor : scene.actors) {
            actor->DoUpdateBuff();
            actor->DoUpdateEventTriggers();
        }
    }
    long long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Advance(scene);
        const long long before = benchalloc::allocations.load();
        state.ResumeTiming();
        for (Agent* actor : scene.actors) {
            actor->DoUpdateBuff();
            actor->DoUpdateEventTriggers();
        }
        allocations += benchalloc::allocations.load() - before;
    }
    // What the frames did: passings of the update triggers, and actors whose damage over time ticked.
    long long passings = 0;
    int ticked = 0;
    for (Agent* actor : scene.actors) {
        for (const auto& trigger : actor->UpdateTriggers()) passings += trigger->TriggeredCount;
        ticked += actor->lastDotTime > 0;
    }
    state.counters["actors"] = kActors;
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["passings_per_actor"] = static_cast<double>(passings) / kActors;
    state.counters["dot_ticked_actors"] = ticked;
}
BENCHMARK(BM_ActorTriggerStep500Actors)->Unit(benchmark::kMicrosecond);

// The peer: the buff manager step of the same actors.
void BM_BuffStepSameActors(benchmark::State& state) {
    buffbench::Scene& scene = TriggerScene();
    long long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Advance(scene);
        const long long before = benchalloc::allocations.load();
        state.ResumeTiming();
        for (Agent* actor : scene.actors) actor->BuffManager()->OnUpdate();
        allocations += benchalloc::allocations.load() - before;
    }
    state.counters["actors"] = kActors;
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BuffStepSameActors)->Unit(benchmark::kMicrosecond);

}  // namespace
