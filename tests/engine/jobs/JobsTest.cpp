/*
 * Exercises scheduling, dependencies and completion of jobs, with results passed through native
 * arrays whose copies share one buffer. The parameterised tests run both on the worker pool and
 * inline on the caller, so they may assume nothing about threads. The others fix one mode, because
 * they are about waiting, sharing or calling order. Inline mode is a global switch, and whoever
 * sets it must put it back, or later tests that need workers would run on the caller.
 */
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Debug.h"
#include "engine/jobs/IJob.h"
#include "engine/jobs/IJobParallelFor.h"
#include "engine/jobs/JobHandle.h"
#include "engine/jobs/JobSystem.h"
#include "engine/jobs/NativeArray.h"

namespace {

using engine::Allocator;
using engine::JobHandle;
using engine::JobSystem;
using engine::NativeArray;

// Batches may run on several threads, so the counters are atomic, and the shared pointer lets
// every copy of the job count into the same vector.
struct CountVisits : engine::IJobParallelFor<CountVisits> {
    std::shared_ptr<std::vector<std::atomic<int>>> visits;
    void Execute(int index) { (*visits)[index].fetch_add(1); }
};

// Each index writes only its own slot, so batches need no lock between them.
struct Fill : engine::IJobParallelFor<Fill> {
    NativeArray<int> out;
    int add = 0;
    void Execute(int index) { out[index] = index + add; }
};

struct Double : engine::IJobParallelFor<Double> {
    NativeArray<int> in;
    NativeArray<int> out;
    void Execute(int index) { out[index] = in[index] * 2; }
};

// Holds every worker that reaches it until the test opens it.
struct Gate {
    std::atomic<bool> open{false};
    void Pass() const {
        while (!open) std::this_thread::yield();
    }
};

// Needs a worker to run on. In inline mode Schedule would run it on the caller, which could then
// never reach the line that opens the gate.
struct WaitAtGate : engine::IJob<WaitAtGate> {
    std::shared_ptr<Gate> gate;
    NativeArray<int> out;
    void Execute() {
        gate->Pass();
        for (int i = 0; i < out.Length(); ++i) out[i] = i;
    }
};

class JobsTest : public ::testing::TestWithParam<bool> {
protected:
    // The parameter is true for inline mode and false for the pool.
    void SetUp() override { JobSystem::SetInlineMode(GetParam()); }
    void TearDown() override { JobSystem::SetInlineMode(false); }
};

TEST_P(JobsTest, ParallelForVisitsEveryIndexExactlyOnce) {
    struct Case {
        int length;
        int batch;
    };
    // The edges are an empty range, a batch larger than the range, a last batch that is short
    // (1000 = 142 * 7 + 6) and a batch size of zero, which must still visit all 33 indices.
    for (Case c : {Case{0, 8}, Case{1, 1}, Case{10, 100}, Case{1000, 1}, Case{1000, 7}, Case{5000, 64}, Case{33, 0}}) {
        CountVisits job;
        job.visits = std::make_shared<std::vector<std::atomic<int>>>(c.length);
        JobHandle handle = job.Schedule(c.length, c.batch);
        handle.Complete();
        EXPECT_TRUE(handle.IsCompleted());
        int wrong = 0;
        // Counts skipped and repeated indices alike, since either leaves a value other than 1.
        for (const auto& visit : *job.visits) wrong += visit.load() != 1;
        EXPECT_EQ(wrong, 0) << "length " << c.length << ", batch " << c.batch;
    }
}

TEST_P(JobsTest, ChainedJobsSeeTheResultsOfTheirDependencies) {
    constexpr int n = 4096;
    NativeArray<int> a(n, Allocator::TempJob);
    NativeArray<int> b(n, Allocator::TempJob);
    NativeArray<int> c(n, Allocator::TempJob);
    NativeArray<int> sum(n, Allocator::TempJob);

    // Two producers combined, then a chain of consumers, each one's input the one before's output.
    JobHandle fillA = Fill{{}, a, 1}.Schedule(n, 32);
    JobHandle fillB = Fill{{}, b, 0}.Schedule(n, 32);
    JobHandle both = JobHandle::CombineDependencies(fillA, fillB);
    struct Add : engine::IJobParallelFor<Add> {
        NativeArray<int> x, y, out;
        void Execute(int i) { out[i] = x[i] + y[i]; }
    };
    // Reads a and b, so it must wait for both fills; the combined handle stands for the two of
    // them.
    JobHandle added = Add{{}, a, b, c}.Schedule(n, 32, both);
    JobHandle doubled = Double{{}, c, sum}.Schedule(n, 32, added);
    doubled.Complete();

    int wrong = 0;
    // With a = i + 1 and b = i the sum is 2i + 1, then doubled: index 3 gives 4 + 3 = 7, then 14.
    // A consumer that ran too early would read zeros.
    for (int i = 0; i < n; ++i) wrong += sum[i] != 2 * (2 * i + 1);
    EXPECT_EQ(wrong, 0);
    for (auto* array : {&a, &b, &c, &sum}) array->Dispose();
}

// A job's body is held in its record when small and on the heap when not: both run, once per
// index, and what they captured is released when the job is done.
TEST_P(JobsTest, SmallAndLargeJobsRunAndReleaseWhatTheyHold) {
    struct Small : engine::IJobParallelFor<Small> {
        std::shared_ptr<int> held;
        NativeArray<int> out;
        void Execute(int index) { out[index] = index + *held; }
    };
    struct Large : engine::IJobParallelFor<Large> {
        std::shared_ptr<int> held;
        NativeArray<int> out;
        std::array<int, 200> table{};  // past what a record holds in place
        void Execute(int index) { out[index] = table[static_cast<std::size_t>(index % 200)] + *held; }
    };
    constexpr int n = 500;
    auto held = std::make_shared<int>(7);
    NativeArray<int> small(n, Allocator::TempJob);
    NativeArray<int> large(n, Allocator::TempJob);
    Large big{{}, held, large, {}};
    for (int i = 0; i < 200; ++i) big.table[static_cast<std::size_t>(i)] = i * 3;
    JobHandle a = Small{{}, held, small}.Schedule(n, 16);
    JobHandle b = big.Schedule(n, 16);
    // The scheduled job holds its own copy, so dropping this one is harmless to it. It has to go,
    // or the use count at the end would include it.
    big.held.reset();
    a.Complete();
    b.Complete();
    int wrong = 0;
    // For index 250, small holds 257 and large holds 50 * 3 + 7 = 157, which shows that the whole
    // table travelled with the job.
    for (int i = 0; i < n; ++i) wrong += small[i] != i + 7 || large[i] != (i % 200) * 3 + 7;
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(held.use_count(), 1) << "the jobs' copies are gone once they are done";
    small.Dispose();
    large.Dispose();
}

INSTANTIATE_TEST_SUITE_P(PoolAndInline, JobsTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Inline" : "Pool"; });

TEST(JobSystemTest, DependentJobWaitsForItsDependency) {
    auto gate = std::make_shared<Gate>();
    NativeArray<int> first(64, Allocator::TempJob);
    NativeArray<int> second(64, Allocator::TempJob);
    JobHandle producer = WaitAtGate{{}, gate, first}.Schedule();
    JobHandle consumer = Double{{}, first, second}.Schedule(64, 8, producer);

    // Nothing can have finished while the gate is closed. It must be opened before Complete, which
    // would otherwise wait for ever.
    EXPECT_FALSE(producer.IsCompleted());
    EXPECT_FALSE(consumer.IsCompleted());
    gate->open = true;
    consumer.Complete();
    EXPECT_TRUE(producer.IsCompleted());
    // Completing the consumer alone is enough: 63 doubled is 126, so the producer had filled its
    // array first.
    EXPECT_EQ(second[63], 126);
    first.Dispose();
    second.Dispose();
}

// Workers are woken only for work worth a wake-up, so a job nobody waits on must still be run by one once
// it is asked about, or a caller that polls would wait for ever.
TEST(JobSystemTest, AJobThatIsOnlyPolledIsRunByAWorker) {
    std::atomic<bool> ran{false};
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> onCaller{false};
    JobHandle handle = JobSystem::Schedule([&] {
        onCaller = std::this_thread::get_id() == caller;
        ran = true;
    });
    // Polls for at least 20 seconds before giving up, so a job that is never picked up fails the
    // test instead of hanging it.
    for (int i = 0; i < 20000 && !handle.IsCompleted(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(ran);
    EXPECT_FALSE(onCaller);
    // The job refers to locals of this test, so it has to be finished before they go out of scope.
    handle.Complete();
}

// A job of long batches does not stay with the thread that waits on it.
TEST(JobSystemTest, LongBatchesAreSharedWithWorkers) {
    if (JobSystem::WorkerCount() < 1) GTEST_SKIP();
    constexpr int kBatches = 16;
    std::array<std::thread::id, kBatches> ranOn{};
    // Sixteen batches of one index, 5 ms each, are about 80 ms of work for a single thread, time
    // enough for a worker to join in. Each batch writes its own slot.
    JobSystem::ScheduleBatches(kBatches, 1, [&](int begin, int end) {
        for (int i = begin; i < end; ++i) {
            ranOn[static_cast<std::size_t>(i)] = std::this_thread::get_id();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }).Complete();
    std::vector<std::thread::id> threads(ranOn.begin(), ranOn.end());
    std::sort(threads.begin(), threads.end());
    // unique drops only neighbouring duplicates, hence the sort; what remains is the number of
    // different threads.
    EXPECT_GT(std::unique(threads.begin(), threads.end()) - threads.begin(), 1);
}

TEST(JobSystemTest, CompleteInsideAJobDoesNotStarveThePool) {
    // More outer jobs than workers, each waiting on inner work: waiters must help, not sleep.
    struct Outer : engine::IJob<Outer> {
        NativeArray<int> out;
        void Execute() {
            Fill{{}, out, 5}.Schedule(out.Length(), 4).Complete();
        }
    };
    // With three outer jobs per worker, every worker can be inside an outer Complete at once. If
    // those waits only slept, no thread would be left for the inner fills.
    const int count = JobSystem::WorkerCount() * 3;
    std::vector<NativeArray<int>> outputs;
    std::vector<JobHandle> handles;
    for (int i = 0; i < count; ++i) {
        outputs.emplace_back(100, Allocator::TempJob);
        handles.push_back(Outer{{}, outputs.back()}.Schedule());
    }
    JobHandle::CompleteAll(handles);
    for (auto& out : outputs) {
        // The last slot is 99 + 5 = 104.
        EXPECT_EQ(out[99], 104);
        out.Dispose();
    }
}

TEST(JobSystemTest, InlineModeRunsOnTheCallerInIndexOrder) {
    // Switches inline mode on for this scope only.
    JobSystem::InlineScope inlineJobs;
    // Plain vectors without a lock are enough here, as all calls come from one thread.
    struct Journal : engine::IJobParallelFor<Journal> {
        std::vector<int>* order;
        std::vector<std::thread::id>* threads;
        void Execute(int i) {
            order->push_back(i);
            threads->push_back(std::this_thread::get_id());
        }
    };
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    JobHandle handle = Journal{{}, &order, &threads}.Schedule(10, 3);
    EXPECT_TRUE(handle.IsCompleted());  // already run, before Complete
    // Batches of three (0 to 2, 3 to 5, 6 to 8, then 9) run one after another, so the order has no
    // gaps or swaps.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(JobSystemTest, AThrowingBatchIsLoggedAndTheOthersStillRun) {
    engine::LogCapture logs;
    struct Picky : engine::IJobParallelFor<Picky> {
        std::shared_ptr<std::vector<std::atomic<int>>> seen;
        // Throws before it stores, so slot 3 keeps its zero.
        void Execute(int i) {
            if (i == 3) throw std::runtime_error("bad record 3");
            (*seen)[i] = 1;
        }
    };
    Picky job;
    job.seen = std::make_shared<std::vector<std::atomic<int>>>(8);
    // With batches of one, the exception costs index 3 alone. Complete returns normally; the
    // failure shows only in the log.
    job.Schedule(8, 1).Complete();
    EXPECT_EQ(logs.Count(engine::LogLevel::Exception, "bad record 3"), 1);
    EXPECT_EQ((*job.seen)[7].load(), 1);
    EXPECT_EQ((*job.seen)[3].load(), 0);
}

TEST(JobSystemTest, DefaultAndCombinedEmptyHandlesAreComplete) {
    // A handle that stands for no job counts as done, so it can be completed or combined without a
    // check.
    JobHandle none;
    EXPECT_TRUE(none.IsCompleted());
    none.Complete();
    EXPECT_TRUE(JobHandle::CombineDependencies(none, none).IsCompleted());
    EXPECT_GE(JobSystem::WorkerCount(), 1);
    EXPECT_LE(JobSystem::WorkerCount(), JobSystem::kMaxWorkers);
}

}  // namespace
