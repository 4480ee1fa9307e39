// The queue of contact damage: order, dropped commands, reused slots, the hand-off to jobs and the
// attack records.

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "game/battle/actor/AgentTestFixture.h"
#include "game/battle/actor/BaseAttackInfo.h"
#include "game/battle/actor/DamageCommandBuffer.h"
#include "game/battle/actor/IShield.h"

namespace agenttest {
namespace {

class DamageCommandBufferTest : public AgentTest {
protected:
    // The movement manager's slots.
    std::vector<engine::Ref<Agent>> slots;
    // Commands name their actors by slot, and the buffer turns slots into actors through this
    // function. An index outside the list or an emptied slot gives null, which makes the command
    // drop.
    DamageCommandBuffer buffer{[this](int slot) -> Agent* {
        return slot >= 0 && slot < static_cast<int>(slots.size()) ? slots[static_cast<std::size_t>(slot)].Get() : nullptr;
    }};

    // The index is read before the actor is appended, so ArrayIndex matches its place in `slots`.
    // The plain stat block replaces the troop's own stats, so a command's damage comes off the
    // health unchanged.
    Agent* Place(Agent* agent, float health) {
        agent->ArrayIndex = static_cast<int>(slots.size());
        slots.emplace_back(agent);
        agent->SetMaxHealth(health);
        agent->Health = health;
        agent->StatsInfo = ::StatsInfo{};
        return agent;
    }
    // Puts the last hit well in the past and ends any invincibility, so that the next hit counts.
    static void Ready(Agent* agent) {
        agent->lastHurtTime = -10;
        agent->SetInvincibleDuration(0);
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
    // 100 - 30 = 70. The reverse order would leave 50, and counting both hits would leave 20.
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
    // The newcomer was made ready to be hurt, so full health means the command was dropped, not
    // that protection absorbed it. A matching slot number is therefore not enough to hit an actor.
    EXPECT_FLOAT_EQ(newcomer->Health, 100);

    // A despawned source: dropped, not kept.
    buffer.AddCommand(DamageCommand::Create(*other, *newcomer, 10, {}, {}, false, true));
    slots[static_cast<std::size_t>(other->ArrayIndex)].Reset();
    buffer.ExecuteCommands();
    EXPECT_FLOAT_EQ(newcomer->Health, 100);
    // The skipped command has left the queue as well, so it cannot strike at a later drain.
    EXPECT_EQ(buffer.GetCommandsForJobs(engine::Allocator::Temp).Length(), 0);
}

// A shield that notes each hit its holder takes and may act on it, as buffs and events do.
class HitProbe : public engine::Component, public IShield {
public:
    std::vector<std::string>* journal = nullptr;
    std::function<void()> onHit;
    int OnShieldHandler(Agent*, IBullet*) override { return -1; }
    void OnHurtHandler(Agent*, float, IBullet*) override {}
    void OnHitHandler(Agent*, float damage, IBullet*) override {
        journal->push_back(gameObject()->name + ":" + std::to_string(static_cast<int>(damage)));
        // The callback is moved out before it runs, so it acts on the first hit only, even if it
        // causes further hits.
        if (auto hit = std::exchange(onHit, nullptr)) hit();
    }
};

TEST_F(DamageCommandBufferTest, AHandlerWaitingOnAnotherThreadThatQueuesACommandNeitherBlocksNorReorders) {
    Agent* source = Place(Spawn(1001), 100);
    std::vector<std::string> journal;
    std::vector<Agent*> targets;
    for (const char* name : {"a", "b", "c", "d"}) {
        Agent* target = Place(Spawn(1001), 100);
        target->gameObject()->name = name;
        Ready(target);
        auto* probe = target->gameObject()->AddComponent<HitProbe>();
        probe->journal = &journal;
        // Adding the component is not enough: hits reach the probe through the actor's shield
        // list.
        target->shields.emplace_back(probe);
        targets.push_back(target);
    }
    const auto hit = [&](int target, float damage) {
        return DamageCommand::Create(*source, *targets[static_cast<std::size_t>(target)], damage, {}, {}, false, true);
    };
    bool blocked = false;
    // The first hit waits for a worker that queues a command; the worker must not wait for the drain.
    targets[0]->GetComponent<HitProbe>()->onHit = [&] {
        // The future lets the handler wait with a time limit, so a blocked AddCommand fails the
        // test instead of hanging it. If AddCommand needed a lock that the drain holds while
        // handlers run, worker and handler would wait for each other.
        std::packaged_task<void()> job([&] { buffer.AddCommand(hit(2, 3)); });
        std::future<void> done = job.get_future();
        std::thread worker(std::move(job));
        blocked = done.wait_for(std::chrono::seconds(10)) != std::future_status::ready;
        if (blocked) {
            // Destroying a thread that is still joinable ends the program, so a blocked worker is
            // detached to let the test go on and report.
            worker.detach();
        } else {
            worker.join();
        }
        buffer.AddCommand(hit(3, 4));  // and one from the handler itself
        // At this point b's command is still due, while c and d have just been queued. Running the
        // new ones here could put them ahead of b.
        buffer.ExecuteCommands();      // a nested drain leaves the order to the one under way
    };
    buffer.AddCommand(hit(0, 1));
    buffer.AddCommand(hit(1, 2));
    buffer.ExecuteCommands();
    ASSERT_FALSE(blocked) << "the worker's AddCommand waited for the drain";
    // Each damage equals the command's place in the queue. One outer drain also runs what was
    // queued while it was under way.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:1", "b:2", "c:3", "d:4"}));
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
    // All producers must be done before the queue is handed over, or the count could fall short of
    // 4 × 250 = 1000.
    for (std::thread& producer : producers) producer.join();
    engine::NativeArray<DamageCommand> commands = buffer.GetCommandsForJobs(engine::Allocator::TempJob);
    EXPECT_EQ(commands.Length(), 1000);
    EXPECT_EQ(commands[999].TargetId(), b->ArrayIndex);
    commands.Dispose();
    // The first hand-off emptied the queue. An empty queue still gives a created array of length
    // 0, so the caller can dispose of it without a special case.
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
    // A clone keeps the source's id instead of drawing the next one, and takes over damage and
    // anim. It does not take over endure and message, which start at their defaults.
    std::shared_ptr<BaseAttackInfo> clone = record->Clone();
    EXPECT_EQ(clone->id, record->id);
    EXPECT_EQ(clone->damage, 7);
    EXPECT_EQ(clone->anim, "Hit");
    EXPECT_FALSE(clone->endure);
    EXPECT_TRUE(clone->message.empty());
    const int id = record->id;
    // Reset clears the damage but leaves the id, endure, hittedAmount and message, so whoever
    // reuses a record must set those again where they matter.
    record->Reset();
    EXPECT_EQ(record->id, id);
    EXPECT_EQ(record->damage, 0);
    EXPECT_TRUE(record->endure);
    EXPECT_EQ(record->hittedAmount, 3);
    EXPECT_EQ(record->message, "m");
}

}  // namespace
}  // namespace agenttest
