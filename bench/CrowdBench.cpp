// The crowd: the ORCA step of 256, 512 and 1,024 actors chasing a hero round 16 box obstacles (and
// 1,024 without them), inline and on the workers, against DetourCrowd's update of the same scene (the
// same boxes in its mesh, the same agents and goal, its low-quality avoidance) in the same run; and
// the contact pass's job chain over 1,024 actors with bodies. Every run steps the same 600 frames
// (10 s of battle) from the same start; the scene is CrowdBenchScene.h's, whose outcome the crowd
// tests check. Heap allocations are counted in operator new and Detour's allocator alike.

#include <benchmark/benchmark.h>

#include <DetourAlloc.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "CountingNew.h"
#include "CrowdBenchScene.h"
#include "engine/base/Debug.h"
#include "engine/jobs/JobSystem.h"
#include "engine/jobs/RaycastCommand.h"
#include "engine/math/Matrix4x4.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/OrcaCrowd.h"
#include "engine/navigation/detour/NavWorld.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/object/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "game/battle/movement/AgentManagerJobs.h"
#include "game/server/GameHelper.h"

namespace {

using engine::Vector3;

using crowdscene::BoxCentres;
using crowdscene::kBoxHalf;
using crowdscene::kFrame;
using crowdscene::kRadius;
using crowdscene::kSpeed;
using crowdscene::Start;

constexpr int kFrames = 600;

void* CountingDetourAlloc(std::size_t size, dtAllocHint) {
    benchalloc::allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}

void Counters(benchmark::State& state, long long allocations, int agents) {
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["agents"] = agents;
}

// The bits of every agent's place and velocity after the run, so that a run shows whether a change
// kept the steps bit for bit; 40 bits survive a counter's double exactly.
double StateHash(const std::vector<engine::OrcaAgent>& agents) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const engine::OrcaAgent& agent : agents) {
        const Vector3 p = agent.position(), v = agent.velocity();
        for (const float f : {p.x, p.z, v.x, v.z}) {
            std::uint32_t bits = 0;
            std::memcpy(&bits, &f, sizeof bits);
            hash = (hash ^ bits) * 0x100000001b3ull;
        }
    }
    return static_cast<double>(hash >> 24);
}

void BM_OrcaStep(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    const int count = static_cast<int>(state.range(0));
    const bool inlineJobs = state.range(1) != 0;
    const bool boxes = state.range(2) != 0;
    engine::JobSystem::SetInlineMode(inlineJobs);
    engine::OrcaCrowd crowd;
    const std::vector<engine::OrcaAgent> agents = crowdscene::Populate(crowd, count, boxes);
    auto frame = [&] {
        crowdscene::ChaseHero(agents);
        crowd.ScheduleStep(kFrame);
        crowd.CompleteStep();
    };
    frame();  // warm-up: the edges, the grids and the job states
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) frame();
    Counters(state, benchalloc::allocations.load() - before, count);
    state.counters["state_hash"] = StateHash(agents);
    engine::JobSystem::SetInlineMode(false);
}
BENCHMARK(BM_OrcaStep)
    ->ArgsProduct({{256, 512, 1024}, {1, 0}, {1}})
    ->Args({1024, 1, 0})  // the same without the boxes: what the obstacles cost
    ->ArgNames({"agents", "inline", "boxes"})
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond);

// DetourCrowd's update of the same scene: a 100 x 100 ground with the boxes built into it, every
// agent sent to the hero once, low-quality avoidance.
void BM_DetourCrowdUpdate(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    const int count = static_cast<int>(state.range(0));
    dtAllocSetCustom(CountingDetourAlloc, std::free);
    std::vector<engine::NavMeshBuildSource> sources(1);
    sources[0].mesh = engine::BuiltinMeshes::Get(engine::PrimitiveType::Plane);
    sources[0].transform = engine::Matrix4x4::TRS({}, engine::Quaternion::identity, {10, 1, 10});
    for (const Vector3& c : BoxCentres()) {
        engine::NavMeshBuildSource box;
        box.shape = engine::NavMeshBuildSourceShape::Box;
        box.size = {2 * kBoxHalf, 2, 2 * kBoxHalf};
        box.transform = engine::Matrix4x4::TRS(c + Vector3(0, 1, 0), engine::Quaternion::identity, Vector3::one);
        sources.push_back(box);
    }
    auto data = engine::NavMeshBuilder::BuildNavMeshData(engine::NavMesh::GetSettingsByID(0), sources);
    dtCrowd* crowd = dtAllocCrowd();
    crowd->init(count, kRadius, data->impl().mesh);
    dtObstacleAvoidanceParams low = *crowd->getObstacleAvoidanceParams(0);
    low.velBias = 0.5f;
    low.adaptiveDivs = 5;
    low.adaptiveRings = 2;
    low.adaptiveDepth = 1;
    crowd->setObstacleAvoidanceParams(0, &low);
    const dtNavMeshQuery* query = crowd->getNavMeshQuery();
    const float extents[3] = {2, 2, 2};
    const float hero[3] = {0, 0, 0};
    dtPolyRef heroRef = 0;
    float heroPoint[3];
    query->findNearestPoly(hero, extents, crowd->getFilter(0), &heroRef, heroPoint);
    for (int i = 0; i < count; ++i) {
        dtCrowdAgentParams params{};
        params.radius = kRadius;
        params.height = 2.0f;
        params.maxAcceleration = 8.0f;
        params.maxSpeed = kSpeed;
        params.collisionQueryRange = kRadius * 12;
        params.pathOptimizationRange = kRadius * 30;
        params.separationWeight = 2.0f;
        params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                             DT_CROWD_SEPARATION | DT_CROWD_OBSTACLE_AVOIDANCE;
        params.obstacleAvoidanceType = 0;
        const Vector3 at = Start(i, count);
        const int slot = crowd->addAgent(&at.x, &params);
        crowd->requestMoveTarget(slot, heroRef, heroPoint);
    }
    crowd->update(kFrame, nullptr);  // warm-up
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) crowd->update(kFrame, nullptr);
    Counters(state, benchalloc::allocations.load() - before, count);
    dtFreeCrowd(crowd);
    dtAllocSetCustom(nullptr, nullptr);
}
BENCHMARK(BM_DetourCrowdUpdate)->ArgName("agents")->Arg(256)->Arg(512)->Arg(1024)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

// The contact pass's chain over 1,024 actors with bodies on the actor layer, each moving outwards:
// prepare, the batched raycast, integrate, respond.
void BM_ContactPass1024(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    const bool inlineJobs = state.range(0) != 0;
    engine::JobSystem::SetInlineMode(inlineJobs);
    constexpr int kCount = 1024;
    engine::Runtime runtime;
    std::vector<Vector3> feet;
    for (int i = 0; i < kCount; ++i) {
        feet.push_back(Start(i, kCount));
        engine::GameObject* body = engine::GameObject::Create("body");
        body->layer = GameHelper::ActorLayer;
        body->transform()->SetPosition(feet.back());
        body->AddComponent<engine::SphereCollider>()->SetCenter({0, 1, 0});
    }
    runtime.Step(kFrame);
    using engine::Allocator;
    engine::NativeArray<Vector3> velocities(kCount, Allocator::Persistent), positions(kCount, Allocator::Persistent);
    engine::NativeArray<float> radius(kCount, Allocator::Persistent);
    engine::NativeArray<engine::RaycastCommand> commands(kCount, Allocator::Persistent);
    engine::NativeArray<engine::RaycastHit> hits(kCount, Allocator::Persistent);
    auto pass = [&] {
        for (int i = 0; i < kCount; ++i) {
            velocities[i] = feet[static_cast<std::size_t>(i)].normalized() * 6;
            positions[i] = feet[static_cast<std::size_t>(i)] + Vector3(0, 1, 0);
            radius[i] = kRadius;
        }
        PrepareRaycastCommands prepare;
        prepare.DeltaTime = kFrame;
        prepare.LayerMask = GameHelper::ActorLayerMask | GameHelper::ObstacleLayerMask;
        prepare.Raycasts = commands;
        prepare.Velocities = velocities;
        prepare.Positions = positions;
        prepare.Radius = radius;
        // As the manager runs it: inline at once, else scheduled.
        auto step = [&](const auto& job, engine::JobHandle after) {
            if (inlineJobs) {
                job.Run(kCount);
                return engine::JobHandle{};
            }
            return job.Schedule(kCount, 32, after);
        };
        engine::JobHandle handle = step(prepare, {});
        handle = engine::RaycastCommand::ScheduleBatch(commands, kCount, hits, 32, 1, handle);
        IntegratePhysics integrate;
        integrate.DeltaTime = kFrame;
        integrate.Velocities = velocities;
        integrate.Hits = hits;
        integrate.Positions = positions;
        handle = step(integrate, handle);
        CalculateCollisionResponse response;
        response.Hits = hits;
        response.Velocities = velocities;
        step(response, handle).Complete();
    };
    pass();
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) pass();
    Counters(state, benchalloc::allocations.load() - before, kCount);
    for (auto* array : {&velocities, &positions}) array->Dispose();
    radius.Dispose();
    commands.Dispose();
    hits.Dispose();
    engine::JobSystem::SetInlineMode(false);
}
BENCHMARK(BM_ContactPass1024)->ArgName("inline")->Arg(1)->Arg(0)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
