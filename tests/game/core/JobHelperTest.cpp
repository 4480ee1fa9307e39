/*
 * Schedules jobs through JobHelper and checks when they are completed, when their callbacks run
 * and when their buffers are released. A job writes 42 into a buffer once its gate opens, so a
 * test decides whether the job is finished when a frame is stepped. The path under test runs from
 * AddScheduledJob to a list of scheduled jobs, through a pass in each frame that completes
 * finished or forced jobs and calls back, to a list of completed jobs that keep their buffers
 * until disposed. The helper instance and DebugLog are static, so TearDown resets what a test
 * leaves behind.
 */
#include "game/core/JobHelper.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/base/Debug.h"
#include "engine/jobs/IJob.h"
#include "engine/jobs/JobSystem.h"
#include "engine/jobs/NativeArray.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"

namespace {

using Execution = JobHelper::JobExecution;

// Writes 42 once the gate opens.
struct GatedJob : engine::IJob<GatedJob> {
    // Refers to the same memory as the array in Buffers, which is how the callback can read the 42
    // written here.
    engine::NativeArray<int> out;
    // Shared, so a job on a worker thread can still read the gate whoever lets go of it first.
    std::shared_ptr<std::atomic<bool>> gate;
    void Execute() {
        while (!gate->load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        out[0] = 42;
    }
};

// Owns the job's buffer and counts its releases.
struct Buffers : JobHelper::IJobDisposable {
    engine::NativeArray<int> out{1, engine::Allocator::TempJob};
    int disposed = 0;
    void OnDispose() override {
        ++disposed;
        out.Dispose();
    }
};

class JobHelperTest : public ::testing::Test {
protected:
    engine::LogCapture logs;
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
    std::shared_ptr<std::atomic<bool>> gate = std::make_shared<std::atomic<bool>>(false);
    int calls = 0;
    int seen = 0;

    void TearDown() override {
        // Opened before the runtime goes away: a job still behind a closed gate would loop
        // forever, and a teardown that waits for it would hang.
        gate->store(true);
        runtime.reset();
        JobHelper::DebugLog = false;
    }

    // The callback holds a share of the buffers, so they outlive the job. It reads the array, so
    // it has to run before OnDispose releases it.
    JobHelper::OnJobComplete Counting(const std::shared_ptr<Buffers>& buffers) {
        return [this, buffers](Execution&) {
            ++calls;
            seen = buffers->out[0];
        };
    }
    // Uses the fixture's gate unless the caller passes its own, which lets one test hold one job
    // back and release another.
    engine::JobHandle Gated(const std::shared_ptr<Buffers>& buffers, std::shared_ptr<std::atomic<bool>> opens = {}) {
        GatedJob job;
        job.out = buffers->out;
        job.gate = opens ? std::move(opens) : gate;
        return job.Schedule();
    }
    void Frame() { runtime->Step(0.25f); }
};

TEST_F(JobHelperTest, AFinishedJobIsCompletedAfterTheFrameAndDroppedOnceDisposed) {
    engine::JobSystem::InlineScope inlineJobs;
    JobHelper::DebugLog = true;
    auto buffers = std::make_shared<Buffers>();
    // Opened before scheduling, because a job run in place behind a closed gate would not return.
    gate->store(true);
    auto execution = JobHelper::AddScheduledJob(buffers, Gated(buffers), Counting(buffers), false, "bake");
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "JobHelper instance is null. Creating instance."), 1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "Job bake has been scheduled and waiting for completion."), 1);
    EXPECT_NE(engine::GameObject::Find("JobHelper_Internal"), nullptr);
    // The count starts at -1 and rises by one per pass, so a job completed in the first pass
    // reports 0 frames.
    EXPECT_EQ(execution->FramesTaken, -1);

    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, 42);
    EXPECT_EQ(execution->FramesTaken, 0);
    // One frame of 0.25 s counts in full, although FramesTaken is 0.
    EXPECT_FLOAT_EQ(execution->Duration, 0.25f);
    EXPECT_FALSE(execution->JobWorking);
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "Job bake has been completed. Removing it from scheduled jobs."), 1);
    JobHelper* helper = JobHelper::GetInstance();
    EXPECT_TRUE(helper->scheduledJobs().empty());
    ASSERT_EQ(helper->completedJobs().size(), 1u);

    Frame();  // completed jobs stay until someone releases them
    EXPECT_EQ(helper->completedJobs().size(), 1u);
    EXPECT_EQ(buffers->disposed, 0);
    JobHelper::ClearAndDisposeCompletedJobs();
    EXPECT_EQ(buffers->disposed, 1);
    EXPECT_TRUE(execution->Disposed);
    EXPECT_TRUE(helper->completedJobs().empty());
    EXPECT_EQ(calls, 1);
}

TEST_F(JobHelperTest, AnUnfinishedJobWaitsUnlessItIsToBeCompletedInTheNextPass) {
    auto waiting = std::make_shared<Buffers>();
    auto forced = std::make_shared<Buffers>();
    // A gate of its own, so opening it leaves the slow job blocked.
    auto forcedGate = std::make_shared<std::atomic<bool>>(false);
    int forcedCalls = 0;
    int forcedSeen = 0;
    auto slow = JobHelper::AddScheduledJob(waiting, Gated(waiting), Counting(waiting));
    auto quick = JobHelper::AddScheduledJob(
        forced, Gated(forced, forcedGate),
        [&](Execution&) {
            ++forcedCalls;
            forcedSeen = forced->out[0];
        },
        true);
    // Opens a moment later, so the forced completion has to wait for the job.
    std::thread opener([forcedGate] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        forcedGate->store(true);
    });
    Frame();
    // Joined before the checks, since a failed assertion must not leave the thread running.
    opener.join();
    EXPECT_EQ(forcedCalls, 1);
    EXPECT_EQ(forcedSeen, 42);
    EXPECT_FALSE(quick->JobWorking);

    EXPECT_TRUE(slow->JobWorking);
    EXPECT_EQ(calls, 0);
    Frame();
    // Second pass: -1 + 2 = 1 frame taken, and 2 x 0.25 = 0.5 s.
    EXPECT_EQ(slow->FramesTaken, 1);
    EXPECT_FLOAT_EQ(slow->Duration, 0.5f);
    EXPECT_EQ(calls, 0);

    gate->store(true);
    // Waits on the raw handle so that the job is surely finished before the next frame. The
    // callback still comes from the helper's pass, not from this call.
    slow->Handle.Complete();
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, 42);
    EXPECT_FALSE(slow->JobTag.empty());  // the object's hash when no tag is given
}

TEST_F(JobHelperTest, CompleteAndDisposeHappenOnce) {
    engine::JobSystem::InlineScope inlineJobs;
    gate->store(true);
    auto buffers = std::make_shared<Buffers>();
    auto execution = JobHelper::AddScheduledJob(buffers, Gated(buffers), Counting(buffers));
    // Called without a frame step: the first call completes the job and runs the callback, the
    // second finds it done and returns false.
    EXPECT_TRUE(execution->Complete());
    EXPECT_FALSE(execution->Complete());
    EXPECT_EQ(calls, 1);
    execution->Dispose();
    execution->Dispose();
    EXPECT_EQ(buffers->disposed, 1);
}

TEST_F(JobHelperTest, WithoutACallbackTheJobStillFinishesAndTheFaultIsLogged) {
    engine::JobSystem::InlineScope inlineJobs;
    gate->store(true);
    auto buffers = std::make_shared<Buffers>();
    // An empty callback must not keep the job in the scheduled list. It is completed, moved on
    // like the others, and the error names its tag.
    auto execution = JobHelper::AddScheduledJob(buffers, Gated(buffers), {}, false, "orphan");
    Frame();
    EXPECT_FALSE(execution->JobWorking);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "orphan"), 1);
    EXPECT_EQ(JobHelper::GetInstance()->completedJobs().size(), 1u);
}

TEST_F(JobHelperTest, DestroyingTheHelperWaitsForItsJobsAndReleasesThemWithoutCallbacks) {
    auto done = std::make_shared<Buffers>();
    auto running = std::make_shared<Buffers>();
    gate->store(true);
    {
        // Limited to the first job, so that one is finished before the frame. The second is
        // scheduled outside this scope while the gate is shut, and would otherwise block this
        // thread.
        engine::JobSystem::InlineScope inlineJobs;
        JobHelper::AddScheduledJob(done, Gated(done), Counting(done));
    }
    Frame();
    ASSERT_EQ(calls, 1);
    gate->store(false);
    JobHelper::AddScheduledJob(running, Gated(running), Counting(running));
    // Has to come before the destruction, which waits for the running job.
    gate->store(true);
    engine::Object::DestroyImmediate(JobHelper::GetInstance()->gameObject());
    // Still 1 from the first job: the second one is finished and released, but its callback is not
    // run.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(done->disposed, 1);
    EXPECT_EQ(running->disposed, 1);
    EXPECT_FALSE(JobHelper::instance);
}

}  // namespace
