// Granting a mail's 50 rewards and ending the frame, with the red-dot pass it asks for once (peer:
// the same grants with a red-dot pass after every reward, as granting did before passes were
// gathered per frame). The pass stands in for the hub's recompute of 300 markers.
// Showing them: the obtained-rewards screen's Init of 50 rewards, its cells copied from the kept
// template (peer: each cell built from its layout description instead); and one frame of 50 flying
// icons, with the allocations it makes.

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "bench/CountingNew.h"
#include "engine/object/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutBuilder.h"
#include "engine/ui/UiObject.h"
#include "game/core/EasyDiamondParameter.h"
#include "game/ui/hub/GroupRewardItem.h"
#include "game/ui/hub/widgets/EasyDiamondMove.h"
#include "game/ui/hub/widgets/ObtainUI.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventHandler.h"
#include "game/data/Texts.h"
#include "game/server/GameHelper.h"

namespace {

std::vector<RewardInfo> MailRewards() {
    const RewardType types[] = {RewardType::Coin, RewardType::Diamond, RewardType::Equip, RewardType::SliverKey,
                                RewardType::EquipLevelUpMaterial, RewardType::TalentPoint, RewardType::ChoiceChest,
                                RewardType::RolePiece, RewardType::HeadIcon, RewardType::UserExp};
    std::vector<RewardInfo> rewards(50);
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        rewards[i].Type = types[i % std::size(types)];
        rewards[i].Count = static_cast<int>(i);
        rewards[i].ItemId = 3000 + static_cast<int>(i);
    }
    return rewards;
}

struct Markers {
    std::array<int, 300> shown{};
    int passes = 0;
    void Recompute() {
        ++passes;
        for (std::size_t i = 0; i < shown.size(); ++i) shown[i] = static_cast<int>((i * 31 + passes) % 7 == 0);
        benchmark::DoNotOptimize(shown.data());
    }
};

void BM_PayRewardsOnePassPerFrame(benchmark::State& state) {
    engine::Runtime runtime;
    Markers markers;
    EventDispatcher::AddEventListener(Texts::EventUpdateRedDot, EventHandler<>(&markers, [&] { markers.Recompute(); }));
    std::vector<RewardInfo> rewards = MailRewards();
    for (auto _ : state) {
        GameHelper::PayReward(rewards, "邮件奖励", true);
        runtime.Step(0.02f);
    }
    state.counters["passes/frame"] = static_cast<double>(markers.passes) / static_cast<double>(state.iterations());
    EventDispatcher::Cleanup();
}
BENCHMARK(BM_PayRewardsOnePassPerFrame);

void BM_PayRewardsPassPerReward(benchmark::State& state) {
    engine::Runtime runtime;
    Markers markers;
    std::vector<RewardInfo> rewards = MailRewards();
    for (auto _ : state) {
        for (RewardInfo& reward : rewards) {
            GameHelper::PayReward(reward, "邮件奖励", true);
            markers.Recompute();
        }
        runtime.Step(0.02f);
    }
    state.counters["passes/frame"] = static_cast<double>(markers.passes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PayRewardsPassPerReward);

engine::Transform* Canvas() {
    engine::GameObject* root = engine::ui::CreateUiObject("Canvas");
    root->AddComponent<engine::ui::Canvas>();
    return root->transform();
}

void BM_ObtainInit50(benchmark::State& state) {
    engine::Runtime runtime;
    engine::GameObject* screen = engine::ui::LayoutBuilder::BuildScreen("ObtainUI", Canvas()).root;
    ObtainUI* obtain = screen->AddComponent<ObtainUI>();
    const std::vector<RewardInfo> rewards = MailRewards();
    for (auto _ : state) {
        obtain->Init(rewards, nullptr);
        state.PauseTiming();
        // The last showing's cells go at the end of the frame.
        runtime.Step(0.02f);
        state.ResumeTiming();
    }
    state.counters["cells"] = static_cast<double>(obtain->groupRewardItems.size());
    EventDispatcher::Cleanup();
}
BENCHMARK(BM_ObtainInit50)->Unit(benchmark::kMillisecond);

// The peer: the same 50 cells, each built from the layout description.
void BM_Build50CellsFromLayout(benchmark::State& state) {
    engine::Runtime runtime;
    engine::Transform* content = Canvas();
    const std::vector<RewardInfo> rewards = MailRewards();
    std::vector<engine::GameObject*> built;
    for (auto _ : state) {
        for (const RewardInfo& reward : rewards) {
            engine::GameObject* cell = engine::ui::LayoutBuilder::BuildScreen("GroupRewardItem", content).root;
            cell->AddComponent<GroupRewardItem>()->Init(reward);
            built.push_back(cell);
        }
        state.PauseTiming();
        for (engine::GameObject* cell : built) engine::Object::Destroy(cell);
        built.clear();
        runtime.Step(0.02f);
        state.ResumeTiming();
    }
    EventDispatcher::Cleanup();
}
BENCHMARK(BM_Build50CellsFromLayout)->Unit(benchmark::kMillisecond);

int LiveIcons(const EasyDiamondMove& host) {
    int icons = 0;
    for (int i = 0; i < host.transform()->childCount(); ++i) {
        const engine::GameObject* child = host.transform()->GetChild(i)->gameObject();
        icons += child->activeSelf() && child->name != "BagTemp" ? 1 : 0;
    }
    return icons;
}

void BM_FrameOf50FlyingIcons(benchmark::State& state) {
    engine::Runtime runtime;
    EasyDiamondMove* host = EasyDiamondMove::CreateLayout(Canvas());
    const auto launch = [&] {
        EventDispatcher::TriggerEvent(Texts::EventSpawnUIDiamonds, EasyDiamondParameter({}, {500, 900, 0}, CurrencyType::Coin, 50));
        // One icon a frame of 0.02 s: the first are still flying when the fiftieth leaves.
        for (int frame = 0; frame < 50; ++frame) runtime.Step(0.02f);
        // A few more frames, so that first-use growth of the scheduler's lists is behind us.
        for (int frame = 0; frame < 200; ++frame) runtime.Step(0.00001f);
    };
    launch();
    long long allocations = 0;
    int icons = LiveIcons(*host);
    for (auto _ : state) {
        const long long before = benchalloc::allocations.load();
        runtime.Step(0.00001f);
        allocations += benchalloc::allocations.load() - before;
    }
    state.counters["icons"] = icons;
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    EventDispatcher::Cleanup();
}
// Ten microseconds of real time a frame: the icons change steps but none lands during the run.
BENCHMARK(BM_FrameOf50FlyingIcons)->Iterations(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
