// A bag of 500 owned pieces over the sample-sized tables (six parts, two kinds each, the merge rules of
// the shipped table): rebuilding the two views after a reply, and the equipment badge's question
// whether any piece can be merged, once with one mergeable piece at the end of the walk and once with
// none; beside it, the same answer asked piece by piece.

#include <benchmark/benchmark.h>

#include <map>

#include "game/core/StaticsRegistry.h"
#include "game/meta/equipment/EquipSystem.h"
#include "game/player/UserData.h"

namespace {

constexpr int kPieces = 500;

void Tables() {
    StaticsRegistry::ResetAll();
    for (int part = 0; part < 6; ++part) {
        for (int kind = 0; kind < 2; ++kind) {
            auto row = std::make_shared<EquipStaticData>();
            row->Id = 1000 * (part + 1) + kind + 1;
            row->Type = static_cast<EquipPartType>(part);
            EquipSystem::EquipInfos.push_back(row);
            EquipSystem::EquipInfoDic[row->Id] = row;
        }
    }
    using Q = EquipQuality;
    using T = EquipMergeCostItemType;
    EquipSystem::EquipQualityMergeInfoDic = {
        {Q::White, {Q::Green, T::SameEquip, Q::White, 2}},   {Q::Green, {Q::Blue, T::SameEquip, Q::Green, 2}},
        {Q::Blue, {Q::Purple, T::SamePart, Q::Blue, 2}},     {Q::Purple, {Q::Purple1, T::SamePart, Q::Purple, 3}},
        {Q::Purple1, {Q::Purple2, T::SamePart, Q::Purple, 1}}, {Q::Orange, {Q::Orange1, T::SamePart, Q::Orange, 2}},
    };
}

// Every piece is Purple1, whose rule consumes Purple pieces that nobody has: each walks all others
// and then looks for a material. With `lastMergeable` the last three are whites of one kind.
void Bag(bool lastMergeable) {
    UserEquipData block;
    block.AllEquipDic.emplace();
    for (int i = 0; i < kPieces; ++i) {
        EquipDynamicData piece;
        piece.Id = i + 1;
        piece.EquipId = 1000 * (i % 6 + 1) + (i / 6) % 2 + 1;
        piece.Quality = static_cast<int>(EquipQuality::Purple1);
        piece.Level = 1 + i % 60;
        (*block.AllEquipDic)[piece.Id] = piece;
    }
    if (lastMergeable) {
        for (int id : {kPieces - 2, kPieces - 1, kPieces}) {
            auto& piece = (*block.AllEquipDic)[id];
            piece.EquipId = 1001;
            piece.Quality = 0;
        }
    }
    block.EquippedDic = std::map<int, int>{{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}};
    UserData::userEquipData = std::move(block);
}

void BM_RebuildViews(benchmark::State& state) {
    Tables();
    Bag(false);
    EquipSystem::LoadUserData();
    for (auto _ : state) {
        EquipSystem::UpdateEquipedEquip();
        benchmark::DoNotOptimize(EquipSystem::UnequipedEquipDic.size());
    }
    StaticsRegistry::ResetAll();
}
BENCHMARK(BM_RebuildViews)->Unit(benchmark::kMicrosecond);

void BM_CheckCanMergeAnyEquip(benchmark::State& state) {
    Tables();
    Bag(state.range(0) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(EquipSystem::CheckCanMergeAnyEquip());
    StaticsRegistry::ResetAll();
}
BENCHMARK(BM_CheckCanMergeAnyEquip)->Arg(0)->Arg(1)->ArgName("lastMergeable")->Unit(benchmark::kMicrosecond);

// Its peer: the same answer asked piece by piece, each walking the whole bag.
void BM_CheckEachPieceByItself(benchmark::State& state) {
    Tables();
    Bag(state.range(0) != 0);
    for (auto _ : state) {
        bool any = false;
        for (const auto& [id, piece] : *EquipSystem::AllEquipDic()) {
            if (EquipSystem::CheckEquipCanMerge(piece)) {
                any = true;
                break;
            }
        }
        benchmark::DoNotOptimize(any);
    }
    StaticsRegistry::ResetAll();
}
BENCHMARK(BM_CheckEachPieceByItself)->Arg(0)->Arg(1)->ArgName("lastMergeable")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
