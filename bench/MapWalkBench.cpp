// The endless map under a hero walking 1,000 cells in a straight line at 12 m/s (0.2 a frame) on a
// portrait screen, so each new column lays three cells and recycles three: every frame of the walk
// is timed, the frames that re-laid the map apart, and heap allocations are counted in the frames
// that loaded no new cell. Its peer in the same run is the same walk without the map (the engine's
// frame alone), so the ratio says what the ground costs.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "CountingNew.h"
#include "engine/base/Debug.h"
#include "engine/math/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/object/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LightProbeGroup.h"
#include "engine/render/Screen.h"
#include "game/battle/spawn/MapGenerator.h"
#include "game/battle/spawn/TileMapPart.h"

namespace {

using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kTileSize = 40;
constexpr float kStepPerFrame = 0.2f;
constexpr int kCells = 1000;
constexpr int kFrames = static_cast<int>(kCells * kTileSize / kStepPerFrame);

// A ground tile as the maps carry one: floor, three rocks, a light-probe group, a walk zone.
engine::GameObject* GroundTemplate() {
    engine::GameObject* tile = engine::GameObject::CreateTemplate("Ground");
    engine::GameObject::Create("Floor", engine::GameObject::Create("Ground", tile->transform())->transform());
    engine::GameObject* statics = engine::GameObject::Create("Static", tile->transform());
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* rock = engine::GameObject::Create("Rock", statics->transform());
        rock->transform()->SetLocalPosition({-10.0f + 10.0f * static_cast<float>(i), 0, 6});
        rock->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 3});
    }
    tile->AddComponent<engine::LightProbeGroup>();
    engine::GameObject* zone = engine::GameObject::Create("Zone", tile->transform());
    zone->tag = "WalkZone";
    zone->AddComponent<engine::BoxCollider>()->SetSize({kTileSize, 1, kTileSize});
    return tile;
}

struct Walk {
    double totalUs = 0;
    double layoutUs = 0;
    double layoutMaxUs = 0;
    long long layoutFrames = 0;
    long long plainFrames = 0;
    long long plainAllocations = 0;
    double clampOffUs = 0;
    double toValidUs = 0;
    std::size_t registeredCells = 0;
    double loadUs = 0;
    double loadMaxUs = 0;
    double loadP99Us = 0;
    long long loadFrames = 0;
    long long loadAllocations = 0;
    std::vector<double> loadTimes;
};

// A cheap picture of the shown cells, to tell the frames that loaded one.
long long ShownSignature(const MapGenerator& map) {
    long long signature = static_cast<long long>(map._activeMapParts.size());
    for (const auto& tile : map._activeMapParts) {
        if (tile) signature = signature * 1000003 + tile->CurrentPosition.X * 7919 + tile->CurrentPosition.Y;
    }
    return signature;
}

Walk RunWalk(bool withMap) {
    engine::Runtime runtime;
    engine::Debug::SetConsoleEnabled(false);
    engine::Random::InitState(3);
    engine::Screen::SetResolution(1080, 1920);
    engine::GameObject* ground = GroundTemplate();
    engine::GameObject* hero = engine::GameObject::Create("Hero");
    MapGenerator* map = nullptr;
    MapGenerator::links.DropUnitProp = [](Vector3, DropPlacer& placer) { placer.OnPropAdded(1); };
    if (withMap) {
        map = engine::GameObject::Create("Map")->AddComponent<MapGenerator>();
        const Vector3 size(kTileSize, 2, kTileSize);
        map->Init(size, {0.25f, 0, 0.25f}, size * 0.5f, 0, 3, {ground}, true);
        map->Player = hero->transform();
    }
    runtime.Step(kFrame);

    Walk walk;
    walk.loadTimes.reserve(4 * kCells);
    Vector3 at = Vector3::zero;
    for (int frame = 0; frame < kFrames; ++frame) {
        at.x += kStepPerFrame;
        hero->transform()->SetPosition(at);
        const long long shownBefore = map ? ShownSignature(*map) : 0;
        const Vector3 laidBefore = map ? map->lastPlayerPosition : Vector3::zero;
        const long long allocationsBefore = benchalloc::allocations.load();
        const auto start = std::chrono::steady_clock::now();
        runtime.Step(kFrame);
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        const long long allocated = benchalloc::allocations.load() - allocationsBefore;
        walk.totalUs += us;
        if (map && !(map->lastPlayerPosition == laidBefore)) {
            ++walk.layoutFrames;
            walk.layoutUs += us;
            walk.layoutMaxUs = std::max(walk.layoutMaxUs, us);
        }
        if (!map || ShownSignature(*map) == shownBefore) {
            ++walk.plainFrames;
            walk.plainAllocations += allocated;
        } else {
            ++walk.loadFrames;
            walk.loadUs += us;
            walk.loadMaxUs = std::max(walk.loadMaxUs, us);
            walk.loadTimes.push_back(us);
            walk.loadAllocations += allocated;
        }
    }
    if (!walk.loadTimes.empty()) {
        std::sort(walk.loadTimes.begin(), walk.loadTimes.end());
        walk.loadP99Us = walk.loadTimes[walk.loadTimes.size() * 99 / 100];
    }
    if (map) {
        // The valid-position queries once the walk has registered its cells: a point on the hero's
        // cell, and one off every registered cell (which scans them all).
        walk.registeredCells = map->_activedMapPartsZoneDict.size();
        constexpr int kQueries = 1000;
        float sink = 0;
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kQueries; ++i) sink += map->ToVaildPosition(at + Vector3(0, 0, 30 + 0.001f * i), 0.5f).z;
        walk.toValidUs = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / kQueries;
        start = std::chrono::steady_clock::now();
        for (int i = 0; i < kQueries; ++i) sink += map->ClampToVaildPosition({-500, 0, 500.0f + 0.001f * i}, 0.5f).z;
        walk.clampOffUs = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / kQueries;
        benchmark::DoNotOptimize(sink);
    }
    MapGenerator::links = {};
    return walk;
}

void Report(benchmark::State& state, const Walk& walk) {
    state.counters["frame_mean_us"] = walk.totalUs / kFrames;
    state.counters["layout_frames"] = static_cast<double>(walk.layoutFrames);
    state.counters["layout_mean_us"] = walk.layoutFrames ? walk.layoutUs / static_cast<double>(walk.layoutFrames) : 0;
    state.counters["layout_max_us"] = walk.layoutMaxUs;
    state.counters["plain_frames"] = static_cast<double>(walk.plainFrames);
    state.counters["plain_allocs"] = static_cast<double>(walk.plainAllocations);
    state.counters["registered_cells"] = static_cast<double>(walk.registeredCells);
    state.counters["to_valid_us"] = walk.toValidUs;
    state.counters["clamp_off_registry_us"] = walk.clampOffUs;
    state.counters["load_frames"] = static_cast<double>(walk.loadFrames);
    state.counters["load_mean_us"] = walk.loadFrames ? walk.loadUs / static_cast<double>(walk.loadFrames) : 0;
    state.counters["load_max_us"] = walk.loadMaxUs;
    state.counters["load_p99_us"] = walk.loadP99Us;
    state.counters["load_allocs_per_frame"] =
        walk.loadFrames ? static_cast<double>(walk.loadAllocations) / static_cast<double>(walk.loadFrames) : 0;
}

void BM_MapWalk(benchmark::State& state) {
    Walk walk;
    for (auto _ : state) walk = RunWalk(true);
    Report(state, walk);
}

void BM_BareWalk(benchmark::State& state) {
    Walk walk;
    for (auto _ : state) walk = RunWalk(false);
    Report(state, walk);
}

}  // namespace

BENCHMARK(BM_MapWalk)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWalk)->Iterations(1)->Unit(benchmark::kMillisecond);
