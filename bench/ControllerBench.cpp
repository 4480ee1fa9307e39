// The actor controller's frame: 1,000 walking actors each running the move-state step (as the crowd
// manager calls it) and the controller's animator step (about a dozen parameter writes) inside the
// engine frame, against the same 1,000 actors' frame without controllers, in the same run.
// Allocations are counted per frame after warm-up.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "bench/CountingNew.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/GamePoolManager.h"
#include "game/data/GameDataManager.h"
#include "game/startup/GameStartup.h"

namespace {

// Both benchmarks go through Run, which gets the shared world from Battle, spawns kActors actors
// of one troop, steps them untimed until they settle and then times Frame. Battle builds the world
// and one template pool per kind of body on its first call, so that set-up is paid once and
// outside the timed loop. The allocation figure is the growth of a global counter around each
// timed frame. A run destroys its actors at the end, so that the next one does not step them too.
constexpr int kActors = 1000;
constexpr float kFrame = 1.0f / 60.0f;
// Troops whose templates differ only in the controller: the peer's bodies have none.
constexpr int kPlainTroop = 1001;       // "Actors/Zombie"
constexpr int kControlledTroop = 1002;  // "Actors/FastZombie"

// Both kinds of template get the same Agent, child object and clips. Only a controlled one also
// gets the Animator, which takes the shared controller, and the AgentController with its damping
// values.
engine::GameObject* Body(const char* name, bool controlled,
                         const std::shared_ptr<engine::AnimatorController>& controller) {
    engine::GameObject* prefab = engine::GameObject::CreateTemplate(name);
    Agent* agent = prefab->AddComponent<Agent>();
    engine::GameObject::Create("ef_01", prefab->transform());
    agent->Animations["Idle"].clip = std::make_shared<engine::AnimationClip>("idle", 1.0f, true);
    agent->Animations["Walk"].clip = std::make_shared<engine::AnimationClip>("walk", 1.0f, true);
    if (controlled) {
        prefab->AddComponent<engine::Animator>(controller);
        auto* motor = prefab->AddComponent<AgentController>();
        motor->AnimatorSprintDampValue = 0.1f;
        motor->AnimatorAimingDampValue = 0.1f;
    }
    return prefab;
}

// The static pointer is set by a lambda that runs on the first call; later calls return the same
// runtime. It is held by a plain pointer and not deleted, so no teardown runs at program exit.
engine::Runtime& Battle() {
    static engine::Runtime* runtime = [] {
        engine::RuntimeOptions options;
        options.resourceRoot = std::filesystem::path(SC_SOURCE_DIR) / "resources";
        options.persistentDataPath = std::filesystem::temp_directory_path() / "controller-bench-persistent";
        auto* made = new engine::Runtime(options);
        GameDataManager::InitDatas();
        GameStartup::StartBattleServices();
        engine::GameObject::Create("GameWorld")->AddComponent<GameWorld>();

        // States go on a layer by index: Idle and Walk on layer 0, which is used without an
        // AddLayer call, the others on the index that AddLayer returns.
        auto controller = std::make_shared<engine::AnimatorController>("Walker");
        controller->AddState(0, "Idle", 1.0f, true);
        controller->AddState(0, "Walk", 1.0f, true);
        controller->AddState(controller->AddLayer("WeaponActions"), "Aim", 1.0f, true);
        controller->AddState(controller->AddLayer("PartialActions"), "Empty", 1.0f, true);
        GamePoolManager::instance.CreateTemplatePool(Body("Actors/Zombie", false, controller), kActors, 0);
        GamePoolManager::instance.CreateTemplatePool(Body("Actors/FastZombie", true, controller), kActors, 0);
        return made;
    }();
    return *runtime;
}

std::vector<engine::Ref<Agent>> SpawnAll(int troopId) {
    std::vector<engine::Ref<Agent>> live;
    live.reserve(kActors);
    for (int i = 0; i < kActors; ++i) {
        // Places the actors on a grid of 40 columns and 25 rows, 2 units apart. Integer division
        // picks the row: i = 83 gives column 3 and row 2, so x = 6 and z = 4.
        const engine::Vector3 at{static_cast<float>(i % 40) * 2, 0, static_cast<float>(i / 40) * 2};
        Agent* agent = GameWorld::AddAgentToWorld(troopId, at, engine::Quaternion::identity, AgentUtils::GroupEnemyId,
                                                  EnemyGrade::Normal, false, -1, -1, {});
        // Plain actors have no controller and skip this block. The heading grows by 7 degrees per
        // actor and wraps at 360: i = 60 gives 420 % 360 = 60 degrees.
        if (AgentController* motor = agent->Controller()) {
            // Every actor walks its own way; a third of them fire.
            motor->SetMoveDir(engine::Quaternion::Euler(0, static_cast<float>(i * 7 % 360), 0) * engine::Vector3::forward);
            motor->UpdateWeaponWeight(nullptr, WeaponBodyType::Rifle, WeaponType::Rifle, nullptr, true);
            motor->SetIsFiring(i % 3 == 0);
        }
        live.emplace_back(agent);
    }
    return live;
}

// The extra step runs outside the timed loop, so work that the destroy calls leave to the engine
// frame is not charged to the next run.
void DestroyAll(engine::Runtime& runtime, std::vector<engine::Ref<Agent>>& live) {
    for (const engine::Ref<Agent>& agent : live) agent->ForceDestroy();
    live.clear();
    runtime.Step(kFrame);
}

// The move-state pass comes before the engine frame. It uses Controller() without a null check, so
// `controlled` may be true only for actors of the controlled troop.
void Frame(engine::Runtime& runtime, const std::vector<engine::Ref<Agent>>& live, bool controlled) {
    if (controlled) {
        for (const engine::Ref<Agent>& agent : live) agent->Controller()->UpdateMoveState();
    }
    runtime.Step(kFrame);
}

void Run(benchmark::State& state, int troopId, bool controlled) {
    engine::Runtime& runtime = Battle();
    std::vector<engine::Ref<Agent>> live = SpawnAll(troopId);
    // 90 frames are 1.5 s of game time.
    for (int i = 0; i < 90; ++i) Frame(runtime, live, controlled);  // registrations applied, fade-ins over
    long long made = 0;
    for (auto _ : state) {
        // The counter covers the whole program, so allocations made on other threads during the
        // frame are included.
        const long long before = benchalloc::allocations.load();
        Frame(runtime, live, controlled);
        made += benchalloc::allocations.load() - before;
    }
    state.counters["actors"] = kActors;
    state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
    DestroyAll(runtime, live);
}

// The peer: the same actors' frame without controllers.
void BM_Frame1000WithoutControllers(benchmark::State& state) { Run(state, kPlainTroop, false); }
BENCHMARK(BM_Frame1000WithoutControllers)->Unit(benchmark::kMicrosecond);

void BM_Frame1000WithControllers(benchmark::State& state) { Run(state, kControlledTroop, true); }
BENCHMARK(BM_Frame1000WithControllers)->Unit(benchmark::kMicrosecond);

}  // namespace
