// The queue of contact damage: order, dropped commands, reused slots, the hand-off to jobs and the
// attack records.

#include <thread>
#include <vector>

#include "game/battle/actor/AgentTestFixture.h"
#include "game/battle/actor/BaseAttackInfo.h"
#include "game/battle/actor/DamageCommandBuffer.h"

namespace agenttest {
namespace {

class DamageCommandBufferTest : public AgentTest {
protected:
    // The movement manager's slots.
    std::vector<engine::Ref<Agent>> slots;
    DamageCommandBuffer buffer{[this](int slot) -> Agent* {
        return slot >= 0 && slot < static_cast<int>(slots.size()) ? slots[static_cast<std::size_t>(slot)].Get() : nullptr;
    }};

    Agent* Place(Agent* agent, float health) {
        agent->ArrayIndex = static_cast<int>(slots.size());
        slots.emplace_back(agent);
        agent->SetMaxHealth(health);
        agent->Health = health;
        agent->StatsInfo = ::StatsInfo{};
        return agent;
    }
    static void Ready(Agent* agent) {
        agent->lastHurtTime = -10;
        agent->InvincibleDuration = 0;
    }
};

TEST_F(DamageCommandBufferTest, DrainsInOrderAndDropsCommandsWhoseActorIsGoneOrReplaced) {
    Agent* zombie = Place(Spawn(1001), 100);
    Agent* other = Place(Spawn(1001), 100);
    Agent* target = Place(SpawnHero(), 100);
    Ready(target);
    // The hero's second hit lands within the hurt protection of the first: order decides which counts.
    buffer.AddCommand(DamageCommand::Create(*zombie, *target, 30, {}, {}, false, true));
    buffer.AddCommand(DamageCommand::Create(*other, *target, 50, {}, {}, false, true));
    buffer.ExecuteCommands();
    EXPECT_FLOAT_EQ(target->Health, 70);

    // The target's slot is taken by another actor before the drain: the stale command misses it.
    Ready(target);
    buffer.AddCommand(DamageCommand::Create(*zombie, *target, 10, {}, {}, false, true));
    Agent* newcomer = Spawn(1002);
    newcomer->SetMaxHealth(100);
    newcomer->Health = 100;
    newcomer->ArrayIndex = target->ArrayIndex;
    slots[static_cast<std::size_t>(target->ArrayIndex)] = newcomer;
    Ready(newcomer);
    buffer.ExecuteCommands();
    EXPECT_FLOAT_EQ(newcomer->Health, 100);

    // A despawned source: dropped, not kept.
    buffer.AddCommand(DamageCommand::Create(*other, *newcomer, 10, {}, {}, false, true));
    slots[static_cast<std::size_t>(other->ArrayIndex)].Reset();
    buffer.ExecuteCommands();
    EXPECT_FLOAT_EQ(newcomer->Health, 100);
    EXPECT_EQ(buffer.GetCommandsForJobs(engine::Allocator::Temp).Length(), 0);
}

TEST_F(DamageCommandBufferTest, CommandsFromSeveralThreadsAllReachTheJobArray) {
    Agent* a = Place(Spawn(1001), 100);
    Agent* b = Place(Spawn(1001), 100);
    const DamageCommand command = DamageCommand::Create(*a, *b, 1, {}, {}, false, false);
    std::vector<std::thread> producers;
    for (int t = 0; t < 4; ++t) {
        producers.emplace_back([&] {
            for (int i = 0; i < 250; ++i) buffer.AddCommand(command);
        });
    }
    for (std::thread& producer : producers) producer.join();
    engine::NativeArray<DamageCommand> commands = buffer.GetCommandsForJobs(engine::Allocator::TempJob);
    EXPECT_EQ(commands.Length(), 1000);
    EXPECT_EQ(commands[999].TargetId(), b->ArrayIndex);
    commands.Dispose();
    engine::NativeArray<DamageCommand> empty = buffer.GetCommandsForJobs(engine::Allocator::Temp);
    EXPECT_TRUE(empty.IsCreated());
    EXPECT_EQ(empty.Length(), 0);
    empty.Dispose();
}

TEST_F(DamageCommandBufferTest, AttackRecordsCloneWithTheirIdAndResetKeepsWhatItMust) {
    auto record = std::make_shared<BaseAttackInfo>();
    auto next = std::make_shared<BaseAttackInfo>();
    EXPECT_EQ(next->id, record->id + 1);
    record->damage = 7;
    record->endure = true;
    record->hittedAmount = 3;
    record->message = "m";
    record->anim = "Hit";
    std::shared_ptr<BaseAttackInfo> clone = record->Clone();
    EXPECT_EQ(clone->id, record->id);
    EXPECT_EQ(clone->damage, 7);
    EXPECT_EQ(clone->anim, "Hit");
    EXPECT_FALSE(clone->endure);
    EXPECT_TRUE(clone->message.empty());
    const int id = record->id;
    record->Reset();
    EXPECT_EQ(record->id, id);
    EXPECT_EQ(record->damage, 0);
    EXPECT_TRUE(record->endure);
    EXPECT_EQ(record->hittedAmount, 3);
    EXPECT_EQ(record->message, "m");
}

}  // namespace
}  // namespace agenttest
