/*
 * Compares batched raycasts with single physics queries and checks how batches order themselves
 * against other jobs and against changes of the world. Commands go in through one native array and
 * hits come out through another, where command i owns the slots from i * maxHits on. A batch can
 * wait for the job that writes its commands. It answers for the world at the moment of scheduling,
 * and operations that would alter that world wait until it is done. Batches that do not fit their
 * arrays are refused with a logged error and leave the results untouched.
 */
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/jobs/IJob.h"
#include "engine/jobs/IJobParallelFor.h"
#include "engine/jobs/JobSystem.h"
#include "engine/jobs/NativeArray.h"
#include "engine/jobs/RaycastCommand.h"
#include "engine/object/Object.h"
#include "engine/physics/PhysicsFixture.h"

namespace {

using engine::Allocator;
using engine::JobHandle;
using engine::JobSystem;
using engine::LogLevel;
using engine::NativeArray;
using engine::RaycastCommand;
using physicstest::PhysicsTest;
using physicstest::Vector3;

// Starts closed; a test opens it once to let the waiting job finish.
struct Gate {
    std::atomic<bool> open{false};
};

// Spins until the gate opens, which keeps anything that depends on it from starting. It needs a
// worker: run inline, it would block the thread that is to open the gate.
struct WaitAtGate : engine::IJob<WaitAtGate> {
    std::shared_ptr<Gate> gate;
    void Execute() {
        while (!gate->open) std::this_thread::yield();
    }
};

// A small world: two spheres on the x axis, a box behind them, a capsule on its own layer and a
// trigger sphere up the y axis.
class RaycastBatchTest : public PhysicsTest {
protected:
    // Only the pole is on this layer, so the mask 1 << kOtherLayer finds it and the mask 1 does
    // not.
    static constexpr int kOtherLayer = 9;

    RaycastBatchTest() {
        Sphere("near", {5, 0, 0});
        Sphere("far", {10, 0, 0});
        Box("wall", {20, 0, 0}, {1, 4, 4});
        Capsule("pole", {0, 0, 6}, 0.5f, 3.0f, 1, kOtherLayer);
        Sphere("cloud", {0, 8, 0}, 1.0f)->isTrigger = true;
    }

    // Gives an empty name for a slot without a hit, so hits and misses compare as plain strings.
    static std::string NameOf(const engine::RaycastHit& hit) {
        return hit.collider() ? hit.collider()->gameObject()->name : "";
    }
};

// Runs the same tests on the pool and inline. The mode is global, so the destructor returns to the
// pool for the tests that hold a batch back with a gate.
class RaycastBatchModes : public RaycastBatchTest, public ::testing::WithParamInterface<bool> {
protected:
    RaycastBatchModes() { JobSystem::SetInlineMode(GetParam()); }
    ~RaycastBatchModes() override { JobSystem::SetInlineMode(false); }
};

// Every slot of a batch equals what the one-ray query says, in the workers' mode and inline.
TEST_P(RaycastBatchModes, BatchGivesTheHitsOfTheSingleQueries) {
    constexpr int kMaxHits = 3;
    using engine::QueryTriggerInteraction;
    const std::vector<RaycastCommand> table = [] {
        std::vector<RaycastCommand> commands{
            {{0, 0, 0}, {1, 0, 0}, 100.0f, -1, 3},          // near, far, wall
            {{0, 0, 0}, {2, 0, 0}, 100.0f, -1, 1},          // only the nearest; direction not unit
            {{0, 0, 0}, {1, 0, 0}, 7.0f, -1, 3},            // the length stops before far
            {{5, 0, 0}, {1, 0, 0}, 100.0f, -1, 3},          // starts inside near: skips it
            {{0, 0, 0}, {-1, 0, 0}, 100.0f, -1, 3},         // nothing there
            {{0, 0, 0}, {0, 0, 0}, 100.0f, -1, 3},          // zero direction
            {{0, 0, 0}, {1, 0, 0}, 0.0f, -1, 3},            // zero length
            {{0, 0, 0}, {0, 0, 1}, 100.0f, 1 << kOtherLayer, 3},  // the pole's layer
            {{0, 0, 0}, {0, 0, 1}, 100.0f, 1, 3},           // another layer: misses the pole
            {{0, 0, 0}, {0, 1, 0}, 100.0f, -1, 3},          // the trigger, by the global setting
            {{0, 0, 0}, {1, 0, 0}, 100.0f, -1, 9},          // more than the batch allows: three
            {{0, 0, 0}, {1, 0, 0}, 100.0f, -1, 0},          // less than one: one
        };
        // The same ray as the one that finds the trigger, but told to ignore triggers. It comes
        // last, as command 12, and must find nothing.
        RaycastCommand ignoreTriggers({0, 0, 0}, {0, 1, 0}, 100.0f, -1, 3);
        ignoreTriggers.triggers = QueryTriggerInteraction::Ignore;
        commands.push_back(ignoreTriggers);
        return commands;
    }();
    const int n = static_cast<int>(table.size());
    NativeArray<RaycastCommand> commands(std::span<const RaycastCommand>(table), Allocator::TempJob);
    // Thirteen commands with three slots each make 39; the first hit of command 3 is at index 9.
    NativeArray<engine::RaycastHit> results(n * kMaxHits, Allocator::TempJob);
    // Stale values that the batch must clear.
    for (auto& hit : results) hit.normal = {9, 9, 9};

    RaycastCommand::ScheduleBatch(commands, results, 2, kMaxHits).Complete();

    for (int i = 0; i < n; ++i) {
        const RaycastCommand& c = table[static_cast<std::size_t>(i)];
        // A command's own maxHits is brought into the range 1 to 3: nine becomes three and zero
        // becomes one. The single query writes no more than the size of this vector, so sizing it
        // sets the same limit.
        std::vector<engine::RaycastHit> expected(static_cast<std::size_t>(std::clamp(c.maxHits, 1, kMaxHits)));
        const int count = engine::Physics::RaycastNonAlloc(c.from, c.direction, expected, c.distance, c.layerMask,
                                                           c.triggers);
        // Goes through all three slots, even for a command that asked for one hit, because the
        // unused ones must be cleared too.
        for (int k = 0; k < kMaxHits; ++k) {
            const engine::RaycastHit& got = results[i * kMaxHits + k];
            SCOPED_TRACE("command " + std::to_string(i) + ", slot " + std::to_string(k));
            if (k < count) {
                const engine::RaycastHit& want = expected[static_cast<std::size_t>(k)];
                EXPECT_EQ(NameOf(got), NameOf(want));
                EXPECT_FLOAT_EQ(got.distance, want.distance);
                physicstest::ExpectNear(got.point, want.point);
                physicstest::ExpectNear(got.normal, want.normal);
            } else {
                EXPECT_EQ(got.normal, Vector3::zero) << "an empty slot reads as no hit";
                EXPECT_EQ(got.collider(), nullptr);
            }
        }
    }
    // A few results spelled out, so that both sides being wrong the same way shows too.
    EXPECT_EQ(NameOf(results[0]), "near");
    EXPECT_EQ(NameOf(results[1]), "far");
    EXPECT_EQ(NameOf(results[2]), "wall");
    // The near sphere is centred at 5 and its surface is met at 4.5.
    EXPECT_FLOAT_EQ(results[0].distance, 4.5f);
    // The ray of command 3 starts inside near, so its first hit is far.
    EXPECT_EQ(NameOf(results[3 * kMaxHits]), "far");
    EXPECT_EQ(NameOf(results[7 * kMaxHits]), "pole");
    EXPECT_EQ(NameOf(results[9 * kMaxHits]), "cloud");
    EXPECT_EQ(NameOf(results[12 * kMaxHits]), "");
}

// The rays of a mover: a job writes the commands and the batch runs after it.
TEST_P(RaycastBatchModes, BatchReadsCommandsWrittenByItsDependency) {
    constexpr int n = 200;
    NativeArray<RaycastCommand> commands(n, Allocator::TempJob);
    NativeArray<engine::RaycastHit> results(n, Allocator::TempJob);
    // Its copy of the array shares the buffer with the batch, so what it writes is what the batch
    // reads.
    struct Prepare : engine::IJobParallelFor<Prepare> {
        NativeArray<RaycastCommand> commands;
        void Execute(int i) {
            // Even rays point at the spheres, odd ones away from everything.
            commands[i] = RaycastCommand({0, 0, 0}, i % 2 == 0 ? Vector3{1, 0, 0} : Vector3{0, -1, 0}, 50.0f);
        }
    };
    JobHandle prepared = Prepare{{}, commands}.Schedule(n, 32);
    // Passing the prepared handle is what keeps the batch from reading commands that are not
    // written yet.
    RaycastCommand::ScheduleBatch(commands, results, 32, 1, prepared).Complete();
    int wrong = 0;
    for (int i = 0; i < n; ++i) wrong += NameOf(results[i]) != (i % 2 == 0 ? "near" : "");
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(PoolAndInline, RaycastBatchModes, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Inline" : "Pool"; });

// A batch held back by a dependency still sees the world of the moment it was scheduled, and any
// change of the world waits for it.
TEST_F(RaycastBatchTest, WorldChangesWaitForTheBatchInFlight) {
    // Each change gets the near sphere, though not all of them use it, and must not return before
    // the batch in flight is done.
    struct Change {
        const char* name;
        void (*apply)(engine::GameObject* near);
    };
    const Change changes[] = {
        {"moved and synced",
         [](engine::GameObject* near) {
             near->transform()->SetPosition({0, 0, -30});
             engine::Physics::SyncTransforms();
         }},
        {"moved, then a main-thread query",
         [](engine::GameObject* near) {
             near->transform()->SetPosition({0, 0, -30});
             engine::Physics::Raycast({0, 0, 0}, {0, 0, -1});
         }},
        {"a collider added", [](engine::GameObject*) { Sphere("late", {2, 0, 0}); }},
        {"destroyed", [](engine::GameObject* near) { engine::Object::DestroyImmediate(near); }},
        {"layer changed, then a new batch", [](engine::GameObject* near) {
             near->layer = kOtherLayer;
             // The command here keeps its default values; what matters is that scheduling a second
             // batch has to take in the new layer.
             NativeArray<RaycastCommand> other(1, Allocator::TempJob);
             NativeArray<engine::RaycastHit> hits(1, Allocator::TempJob);
             RaycastCommand::ScheduleBatch(other, hits, 1).Complete();
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        engine::GameObject* near = engine::GameObject::Find("near");
        ASSERT_NE(near, nullptr);
        NativeArray<RaycastCommand> commands(1, Allocator::TempJob);
        // Mask 1 covers only the layer near starts on, so the layer change would make this ray
        // miss it if the batch read the world late.
        commands[0] = RaycastCommand({0, 0, 0}, {1, 0, 0}, 100.0f, 1);
        NativeArray<engine::RaycastHit> results(1, Allocator::TempJob);
        auto gate = std::make_shared<Gate>();
        JobHandle held = WaitAtGate{{}, gate}.Schedule();
        JobHandle batch = RaycastCommand::ScheduleBatch(commands, results, 1, 1, held);
        // The held job has not finished, so the batch cannot have started and the change below
        // meets it in flight.
        EXPECT_FALSE(batch.IsCompleted());
        // Opened just before the change, since the change itself waits for the batch and would
        // otherwise never return.
        gate->open = true;
        change.apply(near);
        EXPECT_TRUE(batch.IsCompleted()) << "the change waited for the batch";
        EXPECT_FLOAT_EQ(results[0].distance, 4.5f) << "the batch saw near where it stood";
        EXPECT_EQ(logs.Count(LogLevel::Error), 0);
        // Back to the world of the fixture for the next change.
        if (engine::GameObject* moved = engine::GameObject::Find("near")) engine::Object::DestroyImmediate(moved);
        // Destroyed at once instead of at a later frame, so the next round finds one sphere called
        // near and nothing in front of it. Find may return null, as not every change adds a late
        // sphere.
        if (engine::GameObject* late = engine::GameObject::Find("late")) engine::Object::DestroyImmediate(late);
        Sphere("near", {5, 0, 0});
    }
}

TEST_F(RaycastBatchTest, BatchesThatDoNotFitAreRefusedWithAnError) {
    struct Case {
        const char* name;
        int commands;
        int commandCount;  // -1: all
        int results;
        int maxHits;
        bool created;
    };
    // Four commands with two hits each need 8 slots, so 7 are too few. A batch limit of zero is
    // refused, unlike a command's own maxHits of zero, which counts as one. The negative count is
    // -2 because -1 selects the overload without a count.
    const Case cases[] = {
        {"results shorter than commands x hits", 4, -1, 7, 2, true},
        {"no hits asked", 4, -1, 8, 0, true},
        {"more commands than the array holds", 4, 5, 8, 1, true},
        {"a negative count", 4, -2, 8, 1, true},
        {"arrays not created", 0, -1, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logs.Clear();
        NativeArray<RaycastCommand> commands;
        NativeArray<engine::RaycastHit> results;
        if (c.created) {
            commands = NativeArray<RaycastCommand>(c.commands, Allocator::TempJob);
            for (auto& command : commands) command = RaycastCommand({0, 0, 0}, {1, 0, 0});
            results = NativeArray<engine::RaycastHit>(c.results, Allocator::TempJob);
            // A mark that no hit could produce, so that any slot the refused batch wrote to is
            // noticed.
            for (auto& hit : results) hit.distance = -1.0f;
        }
        JobHandle handle = c.commandCount == -1
                               ? RaycastCommand::ScheduleBatch(commands, results, 1, c.maxHits)
                               : RaycastCommand::ScheduleBatch(commands, c.commandCount, results, 1, c.maxHits);
        // A refused batch returns a handle that is already complete, so a caller may wait on it as
        // usual.
        EXPECT_TRUE(handle.IsCompleted());
        // The log is cleared for each case, so this means exactly one error per refusal.
        EXPECT_EQ(logs.Count(LogLevel::Error, "RaycastCommand.ScheduleBatch"), 1);
        int touched = 0;
        for (const auto& hit : results) touched += hit.distance != -1.0f;
        EXPECT_EQ(touched, 0);
    }
}

}  // namespace
