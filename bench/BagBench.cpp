// The bag rebuilt over 200 owned equipment pieces (what each opening and each bag update costs): in
// place, reusing the cells by position, against its peer, every cell destroyed and made anew.
// Counters: objects made per rebuild (cells) and heap allocations per rebuild.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>

#include "CountingNew.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutBuilder.h"
#include "engine/ui/UiObject.h"
#include "game/meta/BagSystem.h"
#include "game/player/UserData.h"
#include "game/ui/hub/GroupRewardItem.h"
#include "game/ui/hub/widgets/BagPopUpUI.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kPieces = 200;

engine::RuntimeOptions Options() {
    engine::RuntimeOptions options;
    options.resourceRoot = std::filesystem::path(SC_SOURCE_DIR) / "resources";
    options.persistentDataPath = std::filesystem::temp_directory_path() / "bag-bench-persistent";
    return options;
}

// The bag's screen under a canvas, shown, over 200 owned pieces.
BagPopUpUI* PlacedBag() {
    PropItemInfo row;
    row.Type = RewardType::EquipPiece;
    row.TypeInBag = BagPopUpUI::ConsumableType;
    BagSystem::PropInfos = {row};
    BagSystem::PropInfoDic = {{row.Type, row}};
    UserData::userEquipData.emplace();
    std::map<int, int> pieces;
    for (int i = 0; i < kPieces; ++i) pieces[1000 + i] = 1 + i % 5;
    UserData::userEquipData->EquipPieceDic = pieces;
    engine::GameObject* root = engine::ui::CreateUiObject("Canvas");
    root->AddComponent<engine::ui::Canvas>();
    root->AddComponent<engine::ui::CanvasScaler>()->Fit();
    engine::ui::LayoutResult built = engine::ui::LayoutBuilder::BuildScreen("BagPopUpUI", root->transform());
    BagPopUpUI* bag = built.root->AddComponent<BagPopUpUI>();
    bag->Init();
    return bag;
}

void BM_BagRebuildInPlace(benchmark::State& state) {
    engine::Runtime runtime(Options());
    BagPopUpUI* bag = PlacedBag();
    runtime.Step(kFrame);
    const std::size_t cells = bag->allRewards.size();
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) {
        bag->InitRewards();
        bag->Refresh();
    }
    const auto rounds = static_cast<double>(state.iterations());
    state.counters["cells"] = static_cast<double>(bag->allRewards.size());
    state.counters["made_per_rebuild"] = static_cast<double>(bag->allRewards.size() - cells) / rounds;
    state.counters["allocs_per_rebuild"] = static_cast<double>(benchalloc::allocations.load() - before) / rounds;
}
BENCHMARK(BM_BagRebuildInPlace)->Unit(benchmark::kMicrosecond);

// The peer: the list emptied and every cell made again, as a list that keeps only its template does.
void BM_BagRebuildFreshPeer(benchmark::State& state) {
    engine::Runtime runtime(Options());
    BagPopUpUI* bag = PlacedBag();
    runtime.Step(kFrame);
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) {
        for (const auto& cell : bag->allRewards) {
            if (GroupRewardItem* live = cell.Get()) engine::Object::Destroy(live->gameObject());
        }
        bag->allRewards.clear();
        bag->InitRewards();
        bag->Refresh();
        state.PauseTiming();
        runtime.Step(kFrame);  // the destroyed cells go
        state.ResumeTiming();
    }
    state.counters["made_per_rebuild"] = static_cast<double>(kPieces);
    state.counters["allocs_per_rebuild"] = static_cast<double>(benchalloc::allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BagRebuildFreshPeer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
