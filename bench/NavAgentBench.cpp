// Navigation agents: 200 agents over their hidden twins on a 60 x 60 mesh, each given its
// destination every frame (mostly the same one again), path checks every 2 s, against
// DetourCrowd's bare update of 200 agents on the same mesh in the same run; and a 200 x 200 mesh
// build. Heap allocations are counted in operator new and Detour's allocator alike.

#include <benchmark/benchmark.h>

#include <DetourAlloc.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>

#include <cstdlib>
#include <vector>

#include "CountingNew.h"
#include "engine/base/Debug.h"
#include "engine/math/Matrix4x4.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/detour/NavWorld.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/object/Transform.h"
#include "engine/render/Mesh.h"
#include "game/battle/movement/navigation/CustomNavMesh.h"
#include "game/battle/movement/navigation/CustomNavMeshAgent.h"
#include "game/battle/movement/navigation/HiddenNavMeshAgent.h"

namespace {

using engine::Vector3;

constexpr int kAgents = 200;
constexpr float kFrame = 1.0f / 60.0f;

// Adds Detour's allocations to the same counter that operator new feeds, so one before-and-after
// difference covers both. The hint is ignored: permanent and temporary blocks alike come from
// malloc, which is why std::free can serve as the matching release.
void* CountingDetourAlloc(std::size_t size, dtAllocHint) {
    benchalloc::allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}

// The plane is scaled by a tenth of the wanted side, so a side of 60 gives a scale of 6 in x and z
// and leaves y at 1.
std::vector<engine::NavMeshBuildSource> Ground(Vector3 centre, float side) {
    std::vector<engine::NavMeshBuildSource> sources(1);
    sources[0].mesh = engine::BuiltinMeshes::Get(engine::PrimitiveType::Plane);
    sources[0].transform = engine::Matrix4x4::TRS(centre, engine::Quaternion::identity, {side / 10, 1, side / 10});
    return sources;
}

// Twenty agents to a row, 2.5 apart, and ten rows 4 apart. Agent 0 stands at (-25, 0, -20) and
// agent 199 at (22.5, 0, 16). The far goals reach z = 26, still within the 30 that a 60-wide mesh
// extends from its centre.
Vector3 Home(int i) { return {static_cast<float>(i % 20) * 2.5f - 25.0f, 0, static_cast<float>(i / 20) * 4.0f - 20.0f}; }
// Each agent walks to the far side and back.
Vector3 Goal(int i, bool back) { return back ? Home(i) : Home(i) + Vector3(0, 0, 10); }

void BM_NavAgents200(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    // Installed before the runtime and the mesh exist, so that the blocks Detour takes for them
    // are counted and paired with std::free.
    dtAllocSetCustom(CountingDetourAlloc, std::free);
    engine::Runtime runtime;
    // The mesh is centred at x = 1000 although the agents below are placed and sent around the
    // origin. The bare crowd adds the same 1000 to its positions and goals by hand.
    engine::NavMesh::AddNavMeshData(engine::NavMeshBuilder::BuildNavMeshData(
        engine::NavMesh::GetSettingsByID(0), Ground({1000, 0, 0}, 60)));
    std::vector<CustomNavMeshAgent*> agents;
    for (int i = 0; i < kAgents; ++i) {
        engine::GameObject* object = engine::GameObject::Create("agent");
        object->transform()->SetPosition(Home(i));
        auto* agent = object->AddComponent<CustomNavMeshAgent>();
        agent->SetDuplicateAgent(false);
        agent->SetBlockAfterDuration(false);
        agent->SetUnblockAfterDuration(false);
        agent->SetUnblockAtSpeed(false);
        agent->SetIsAutoRecover(true);
        agents.push_back(agent);
    }
    int frame = 0;
    auto step = [&] {
        // Turn round every 6 s; in between the same destination every frame.
        const bool back = (frame / 360) % 2 == 1;
        // Integer division picks the leg: frames 0 to 359 head out, 360 to 719 head home. The
        // frame count runs on from the warm-up into the timed loop, so the first turn comes after
        // 350 timed frames.
        for (int i = 0; i < kAgents; ++i) agents[static_cast<std::size_t>(i)]->SetDestination(Goal(i, back));
        runtime.Step(kFrame);
        ++frame;
    };
    for (int i = 0; i < 10; ++i) step();  // warm-up: starts, first plans, first path checks
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) step();
    const long long made = benchalloc::allocations.load() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
    state.counters["agents"] = kAgents;
    // Shows whether the agents really moved. Read it with the iteration count, since a run that
    // ends late in a homeward leg brings them near their start again.
    float walked = 0;
    for (int i = 0; i < kAgents; ++i) {
        walked += Vector3::Distance(agents[static_cast<std::size_t>(i)]->transform()->position(), Home(i));
    }
    state.counters["mean_distance_from_home"] = walked / kAgents;
    int restarts = 0;
    for (CustomNavMeshAgent* agent : agents) restarts += agent->HiddenAgent()->isForceComponentFullRestart;
    state.counters["restarting_at_end"] = restarts;
    // Puts back Detour's default allocator. The runtime is destroyed only after this line, and its
    // remaining Detour blocks can still be released because the defaults are malloc and free as
    // well.
    dtAllocSetCustom(nullptr, nullptr);
}
BENCHMARK(BM_NavAgents200)->Unit(benchmark::kMicrosecond);

// The same 200 agents on the same mesh, steered by a bare DetourCrowd.
void BM_DetourCrowdBare200(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    dtAllocSetCustom(CountingDetourAlloc, std::free);
    auto data = engine::NavMeshBuilder::BuildNavMeshData(engine::NavMesh::GetSettingsByID(0), Ground({1000, 0, 0}, 60));
    // A borrowed pointer: `data` owns the mesh and has to outlive the crowd that walks on it.
    dtNavMesh* mesh = data->impl().mesh;
    dtCrowd* crowd = dtAllocCrowd();
    crowd->init(kAgents, 1.0f, mesh);
    // The avoidance the agents above ask for (high quality).
    dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 7;
    avoidance.adaptiveRings = 3;
    avoidance.adaptiveDepth = 3;
    // Stored in slot 3, which each agent selects below through obstacleAvoidanceType. The fields
    // not set here keep the values copied from slot 0.
    crowd->setObstacleAvoidanceParams(3, &avoidance);
    const dtNavMeshQuery* query = crowd->getNavMeshQuery();
    const float extents[3] = {1, 2, 1};
    std::vector<int> slots;
    for (int i = 0; i < kAgents; ++i) {
        // Zeroed first, so queryFilterType is 0, the same filter the goal search uses.
        dtCrowdAgentParams params{};
        params.radius = 0.5f;
        params.height = 2.0f;
        params.maxAcceleration = 8.0f;
        params.maxSpeed = 3.5f;
        params.collisionQueryRange = 6.0f;
        params.pathOptimizationRange = 15.0f;
        params.separationWeight = 2.0f;
        params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                             DT_CROWD_SEPARATION | DT_CROWD_OBSTACLE_AVOIDANCE;
        params.obstacleAvoidanceType = 3;
        const Vector3 at = Home(i) + Vector3(1000, 0, 0);
        // Detour reads three floats from this address, so x, y and z must lie next to each other
        // in Vector3.
        slots.push_back(crowd->addAgent(&at.x, &params));
    }
    int frame = 0;
    auto step = [&] {
        // The crowd keeps a target until it gets another, so one request per leg is enough (frames
        // 0, 360, 720). The engine's agents are handed theirs every frame, and that cost is part
        // of what the comparison shows.
        if (frame % 360 == 0) {
            const bool back = (frame / 360) % 2 == 1;
            for (int i = 0; i < kAgents; ++i) {
                const Vector3 goal = Goal(i, back) + Vector3(1000, 0, 0);
                dtPolyRef ref = 0;
                float nearest[3];
                query->findNearestPoly(&goal.x, extents, crowd->getFilter(0), &ref, nearest);
                // With no polygon within the search extents, ref stays 0 and the crowd turns the
                // request down, leaving the agent's earlier target in place.
                crowd->requestMoveTarget(slots[static_cast<std::size_t>(i)], ref, nearest);
            }
        }
        crowd->update(kFrame, nullptr);
        ++frame;
    };
    for (int i = 0; i < 10; ++i) step();
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) step();
    const long long made = benchalloc::allocations.load() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
    state.counters["agents"] = kAgents;
    // Freed while `data` is still alive, because the crowd refers to its mesh.
    dtFreeCrowd(crowd);
    dtAllocSetCustom(nullptr, nullptr);
}
BENCHMARK(BM_DetourCrowdBare200)->Unit(benchmark::kMicrosecond);

void BM_BuildMesh200x200(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    // Made once outside the loop, so the timing covers the build and the release of each result,
    // not the preparation of the sources.
    const auto sources = Ground({0, 0, 0}, 200);
    int tiles = 0;
    for (auto _ : state) {
        auto data = engine::NavMeshBuilder::BuildNavMeshData(engine::NavMesh::GetSettingsByID(0), sources);
        tiles = data ? data->tileCount() : 0;
        benchmark::DoNotOptimize(data);
    }
    state.counters["tiles"] = tiles;
}
BENCHMARK(BM_BuildMesh200x200)->Unit(benchmark::kMillisecond);

}  // namespace
