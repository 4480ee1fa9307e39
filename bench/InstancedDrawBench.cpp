// One frame of instanced drawing: 10,000 members of a one-part render group, all within the
// visible radius, drawn for one camera in batches of 1023.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "CountingNew.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/render/Graphics.h"
#include "game/core/RenderEntitiyManager.h"

namespace {

// Times Graphics::RenderFrame while a RenderEntitiyManager draws 10,000 motionless members. A
// Pellet keeps its own position and rotation and has no transform, so the manager learns its pose
// through the entity interface alone. The prefab is registered under group 3 before any pellet is
// added, and RenderGroupId must return that same number. The manager is given raw addresses into
// the vector, which is therefore sized in full at the start and must not grow.
struct Pellet : Game::Weapon::IEntity {
    engine::Vector3 position;
    engine::Quaternion rotation = engine::Quaternion::identity;

    engine::Vector3 Position() const override { return position; }
    void SetPosition(engine::Vector3 value) override { position = value; }
    engine::Quaternion Rotation() const override { return rotation; }
    void SetRotation(engine::Quaternion value) override { rotation = value; }
    engine::Vector3 Forward() const override { return rotation * engine::Vector3::forward; }
    engine::Vector3 Scale() const override { return engine::Vector3::one; }
    int RenderGroupId() const override { return 3; }
    engine::Transform* Root() const override { return nullptr; }
    bool IsActived() const override { return true; }
};

void BM_InstancedDraw10000(benchmark::State& state) {
    engine::Runtime runtime;
    engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
    auto* manager = engine::GameObject::Create("renderer")->AddComponent<RenderEntitiyManager>();
    engine::GameObject* prefab = engine::GameObject::CreateTemplate("bullet");
    prefab->AddComponent<engine::MeshFilter>()->sharedMesh = std::make_shared<engine::Mesh>();
    prefab->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>("bullet"));
    manager->Register(prefab, true, 3);
    std::vector<Pellet> pellets(10000);
    for (int i = 0; i < 10000; ++i) {
        // Ten pellets share each spot, on 40 columns from -20 to 19 and 25 rows from -12 to 12: i
        // = 5, 45 and 365 all land at x = -15, z = -12.
        pellets[i].position = engine::Vector3(static_cast<float>(i % 40 - 20), 0, static_cast<float>(i / 400 - 12));
        pellets[i].rotation = engine::Quaternion::Euler(0, static_cast<float>(i % 360), 0);
        manager->Add(&pellets[i]);
    }
    for (int i = 0; i < 3; ++i) engine::Graphics::RenderFrame();  // warm-up: the records reach their size

    const long long before = benchalloc::allocations.load();
    for (auto _ : state) engine::Graphics::RenderFrame();
    const long long made = benchalloc::allocations.load() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
    // Must be read before ClearRecords. In batches of 1023, 10,000 members take ten draws: nine
    // full ones and one of 793.
    state.counters["draws"] = static_cast<double>(engine::Graphics::frameDraws().size());
    state.counters["members"] = 10000;
    engine::Graphics::ClearRecords();
}
BENCHMARK(BM_InstancedDraw10000)->Unit(benchmark::kMicrosecond);

}  // namespace
