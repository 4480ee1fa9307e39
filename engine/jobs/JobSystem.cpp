#include "engine/jobs/JobSystem.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/base/MainThread.h"

namespace engine {
namespace detail {

// One scheduled job. Batches are claimed and counted without the pool's lock; the rest is
// under it.
struct JobState {
    std::function<void(int, int)> body;
    int length = 0;
    int batchSize = 1;
    int batchCount = 0;
    std::atomic<int> nextBatch{0};  // next batch to hand out
    std::atomic<int> finishedBatches{0};
    int pendingDependencies = 0;
    bool queued = false;
    std::atomic<bool> done{false};
    std::vector<std::shared_ptr<JobState>> dependents;
    MainThreadFinish finish;  // main thread only
};

}  // namespace detail

namespace {

using detail::JobState;

std::atomic<bool> gInline{false};
constexpr int kSpinsBeforeSleep = 2000;

void RunBatch(JobState& job, int batch) {
    const int begin = batch * job.batchSize;
    const int end = std::min(job.length, begin + job.batchSize);
    try {
        job.body(begin, end);
    } catch (...) {
        Debug::LogCurrentException();
    }
}

class Pool {
public:
    Pool() {
        const int hardware = static_cast<int>(std::thread::hardware_concurrency());
        const int count = std::clamp(hardware - 1, 1, JobSystem::kMaxWorkers);
        for (int i = 0; i < count; ++i) workers_.emplace_back([this] { WorkerLoop(); });
    }

    ~Pool() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        workAvailable_.notify_all();
        for (auto& worker : workers_) worker.join();
    }

    int workerCount() const { return static_cast<int>(workers_.size()); }

    void Submit(const std::shared_ptr<JobState>& job, const std::vector<std::shared_ptr<JobState>>& dependencies) {
        std::unique_lock lock(mutex_);
        for (const auto& dependency : dependencies) {
            if (!dependency->done) {
                ++job->pendingDependencies;
                dependency->dependents.push_back(job);
            }
        }
        if (job->pendingDependencies == 0) MakeReady(job);
    }

    // Waits for the job, running its batches (or any other ready ones) meanwhile, so that a waiting
    // thread is never idle while work is queued, and a wait from inside a job cannot starve.
    void Complete(const std::shared_ptr<JobState>& job) {
        std::unique_lock lock(mutex_);
        while (!job->done) {
            std::shared_ptr<JobState> target = job->queued ? job : (ready_.empty() ? nullptr : ready_.front());
            if (target) {
                lock.unlock();
                RunBatches(target);
                lock.lock();
                continue;
            }
            // Only batches that others are running are left, and those are short: spin a little
            // before sleeping, since a wake-up costs more than most batches.
            lock.unlock();
            for (int spin = 0; spin < kSpinsBeforeSleep && !job->done; ++spin) std::this_thread::yield();
            lock.lock();
            if (!job->done && !job->queued && ready_.empty()) jobFinished_.wait(lock);
        }
    }

private:
    void WorkerLoop() {
        std::unique_lock lock(mutex_);
        while (true) {
            workAvailable_.wait(lock, [this] { return stopping_ || !ready_.empty(); });
            if (ready_.empty()) return;  // stopping, with nothing left to run
            std::shared_ptr<JobState> job = ready_.front();
            lock.unlock();
            RunBatches(job);
            lock.lock();
        }
    }

    // Claims and runs batches of the job until none is left to hand out. Called unlocked.
    void RunBatches(const std::shared_ptr<JobState>& job) {
        while (true) {
            const int batch = job->nextBatch.fetch_add(1);
            if (batch >= job->batchCount) break;
            RunBatch(*job, batch);
            if (job->finishedBatches.fetch_add(1) + 1 == job->batchCount) {
                std::lock_guard lock(mutex_);
                Finish(job);
            }
        }
        std::lock_guard lock(mutex_);
        if (job->queued) Unqueue(job);
    }

    void MakeReady(const std::shared_ptr<JobState>& job) {
        if (job->batchCount == 0) {
            Finish(job);
            return;
        }
        job->queued = true;
        ready_.push_back(job);
        workAvailable_.notify_all();
    }

    // Once every batch is handed out, so no thread picks the job again.
    void Unqueue(const std::shared_ptr<JobState>& job) {
        job->queued = false;
        auto it = std::find(ready_.begin(), ready_.end(), job);
        if (it != ready_.end()) ready_.erase(it);
    }

    void Finish(const std::shared_ptr<JobState>& job) {
        job->body = nullptr;  // frees what the job captured (its copies of the buffers)
        job->done = true;
        auto dependents = std::move(job->dependents);
        job->dependents.clear();
        for (const auto& dependent : dependents) {
            if (--dependent->pendingDependencies == 0) MakeReady(dependent);
        }
        jobFinished_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable workAvailable_;
    std::condition_variable jobFinished_;
    std::deque<std::shared_ptr<JobState>> ready_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

}  // namespace

JobHandle JobSystem::ScheduleBatches(int length, int batchSize, std::function<void(int, int)> body,
                                     JobHandle dependsOn) {
    return ScheduleBatches(length, batchSize, std::move(body), dependsOn, {});
}

JobHandle JobSystem::ScheduleBatches(int length, int batchSize, std::function<void(int, int)> body,
                                     JobHandle dependsOn, MainThreadFinish finish) {
    if (length < 0) {
        Debug::LogError("JobSystem: a job over a negative length (" + std::to_string(length) + ") runs nothing");
        length = 0;
    }
    auto job = std::make_shared<JobState>();
    job->finish = std::move(finish);
    job->length = length;
    job->batchSize = std::max(batchSize, 1);
    job->batchCount = (length + job->batchSize - 1) / job->batchSize;
    if (inlineMode()) {
        dependsOn.Complete();
        job->body = std::move(body);
        for (int batch = 0; batch < job->batchCount; ++batch) RunBatch(*job, batch);
        job->body = nullptr;
        job->done = true;
        return JobHandle(job);
    }
    job->body = std::move(body);
    std::vector<std::shared_ptr<JobState>> dependencies;
    if (dependsOn.state_) dependencies.push_back(dependsOn.state_);
    ThePool().Submit(job, dependencies);
    return JobHandle(job);
}

JobHandle JobSystem::Schedule(std::function<void()> body, JobHandle dependsOn) {
    return ScheduleBatches(
        1, 1, [body = std::move(body)](int, int) { body(); }, dependsOn);
}

JobHandle JobSystem::Combine(std::span<const JobHandle> handles) {
    auto job = std::make_shared<JobState>();
    std::vector<std::shared_ptr<JobState>> dependencies;
    for (const JobHandle& handle : handles) {
        if (handle.state_) dependencies.push_back(handle.state_);
    }
    if (dependencies.empty() || inlineMode()) {
        for (const auto& dependency : dependencies) Complete(JobHandle(dependency));
        job->done = true;
        return JobHandle(job);
    }
    ThePool().Submit(job, dependencies);
    return JobHandle(job);
}

void JobSystem::Complete(const JobHandle& handle) {
    JobState* state = handle.state_.get();
    if (!state) return;
    if (!state->done) ThePool().Complete(handle.state_);
    if (state->finish.run && mainthread::IsCurrent()) {
        MainThreadFinish finish = std::move(state->finish);
        state->finish = {};
        finish.run(finish.context.get());
    }
}

bool JobSystem::IsCompleted(const JobHandle& handle) { return !handle.state_ || handle.state_->done; }

int JobSystem::WorkerCount() { return ThePool().workerCount(); }

void JobSystem::SetInlineMode(bool runInline) { gInline = runInline; }

bool JobSystem::inlineMode() { return gInline; }

JobSystem::InlineScope::InlineScope() : previous_(inlineMode()) { SetInlineMode(true); }

JobSystem::InlineScope::~InlineScope() { SetInlineMode(previous_); }

}  // namespace engine
