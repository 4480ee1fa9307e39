// Granting a mail's 50 rewards and ending the frame, with the red-dot pass it asks for once (peer:
// the same grants with a red-dot pass after every reward, as granting did before passes were
// gathered per frame). The pass stands in for the hub's recompute of 300 markers.

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "engine/object/Runtime.h"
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

}  // namespace

BENCHMARK_MAIN();
