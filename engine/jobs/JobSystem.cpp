#include "engine/jobs/JobSystem.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>
#include <span>
#include <thread>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/base/MainThread.h"

namespace engine {
namespace detail {

struct JobState;
using JobPtr = std::shared_ptr<JobState>;

// A few entries in place, more on the heap: most jobs have one dependency and one dependent.
class JobList {
public:
    void push_back(JobPtr job) {
        if (count_ < kInline) {
            inline_[count_++] = std::move(job);
        } else {
            more_.push_back(std::move(job));
        }
    }
    std::size_t size() const { return count_ + more_.size(); }
    const JobPtr& operator[](std::size_t i) const { return i < kInline ? inline_[i] : more_[i - kInline]; }
    void clear() {
        for (std::size_t i = 0; i < count_; ++i) inline_[i].reset();
        count_ = 0;
        more_.clear();
    }

private:
    static constexpr std::size_t kInline = 4;
    std::array<JobPtr, kInline> inline_;
    std::size_t count_ = 0;
    std::vector<JobPtr> more_;
};

// One scheduled job. Batches are claimed and counted without the pool's lock; the rest is
// under it.
struct JobState {
    JobBody body;
    int length = 0;
    int batchSize = 1;
    int batchCount = 0;
    std::atomic<int> nextBatch{0};  // next batch to hand out
    std::atomic<int> finishedBatches{0};
    int pendingDependencies = 0;
    bool queued = false;
    std::atomic<bool> done{false};
    std::atomic<bool> worthHelp{false};  // its batches run long enough to wake workers for
    JobList dependents;
    MainThreadFinish finish;  // main thread only
};

// Job records are all one size: freed ones wait on a list for the next job instead of going back
// to the heap. The list is never destroyed, so a handle that outlives static destruction is safe.
class RecordFreeList {
public:
    static RecordFreeList& Get() {
        static auto* list = new RecordFreeList();
        return *list;
    }
    void* Take(std::size_t size) {
        {
            std::lock_guard lock(mutex_);
            if (head_ && size == size_) {
                Node* node = head_;
                head_ = node->next;
                return node;
            }
        }
        return ::operator new(std::max(size, sizeof(Node)));
    }
    void Give(void* block, std::size_t size) {
        std::lock_guard lock(mutex_);
        if (size_ == 0) size_ = size;
        if (size != size_) {
            ::operator delete(block);
            return;
        }
        head_ = new (block) Node{head_};
    }

private:
    struct Node {
        Node* next;
    };
    std::mutex mutex_;
    Node* head_ = nullptr;
    std::size_t size_ = 0;  // of the blocks on the list (one record type uses it)
};

template <class T>
struct RecordAllocator {
    using value_type = T;
    RecordAllocator() noexcept = default;
    template <class U>
    RecordAllocator(const RecordAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        return static_cast<T*>(RecordFreeList::Get().Take(n * sizeof(T)));
    }
    void deallocate(T* block, std::size_t n) noexcept { RecordFreeList::Get().Give(block, n * sizeof(T)); }
    template <class U>
    friend bool operator==(const RecordAllocator&, const RecordAllocator<U>&) {
        return true;
    }
};

JobPtr NewJob() { return std::allocate_shared<JobState>(RecordAllocator<JobState>()); }

}  // namespace detail

namespace {

using detail::JobPtr;
using detail::JobState;
using detail::NewJob;

std::atomic<bool> gInline{false};
constexpr int kSpinsBeforeSleep = 1 << 14;
constexpr std::chrono::microseconds kBatchWorthAWakeUp{20};
constexpr int kBatchesToStartAtOnce = 100;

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

    ~Pool() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        workAvailable_.notify_all();
        for (auto& worker : workers_) worker.join();
    }

    int workerCount() const { return static_cast<int>(workers_.size()); }

    Pool() = delete;
    explicit Pool(int) {
        ready_.reserve(256);
        // Records on the free list before the first frame: a worker still letting go of a finished
        // job while the next frame schedules would otherwise add one to the list mid-battle.
        {
            std::vector<JobPtr> warm;
            warm.reserve(kWarmRecords);
            for (int i = 0; i < kWarmRecords; ++i) warm.push_back(NewJob());
        }
        const int hardware = static_cast<int>(std::thread::hardware_concurrency());
        const int count = std::clamp(hardware - 1, 1, JobSystem::kMaxWorkers);
        for (int i = 0; i < count; ++i) workers_.emplace_back([this] { WorkerLoop(); });
    }

    void Submit(const std::shared_ptr<JobState>& job, std::span<const JobPtr> dependencies) {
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
            // Only batches that others are running are left, and those are short: look a while before
            // sleeping, since a wake-up costs more than most batches. Looking is a plain read, not a
            // yield: a yield is a call into the kernel each time.
            lock.unlock();
            const bool timed = mainthread::IsCurrent();
            const auto idleFrom = timed ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
            for (int spin = 0; spin < kSpinsBeforeSleep && !job->done.load(std::memory_order_acquire); ++spin) {
            }
            lock.lock();
            if (!job->done && !job->queued && ready_.empty()) {
                ++waiting_;
                jobFinished_.wait(lock);
                --waiting_;
            }
            if (timed) {
                const auto idle = std::chrono::steady_clock::now() - idleFrom;
                mainThreadWaitNanos_.fetch_add(std::chrono::duration_cast<std::chrono::nanoseconds>(idle).count(),
                                               std::memory_order_relaxed);
            }
        }
    }

    std::int64_t MainThreadWaitNanos() const { return mainThreadWaitNanos_.load(std::memory_order_relaxed); }

    // A job that is only asked about, never waited on, is run by a worker: one woken here if none has
    // begun it.
    void Nudge(const std::shared_ptr<JobState>& job) {
        std::lock_guard lock(mutex_);
        if (job->queued && job->nextBatch.load() == 0 && sleeping_ > 0) workAvailable_.notify_one();
    }

private:
    void WorkerLoop() {
        std::unique_lock lock(mutex_);
        while (true) {
            while (!stopping_ && ready_.empty()) {
                ++sleeping_;
                workAvailable_.wait(lock);
                --sleeping_;
            }
            if (ready_.empty()) return;  // stopping, with nothing left to run
            std::shared_ptr<JobState> job = ready_.front();
            lock.unlock();
            RunBatches(job);
            lock.lock();
        }
    }

    // Claims and runs batches of the job until none is left to hand out. Called unlocked.
    void RunBatches(const std::shared_ptr<JobState>& job) {
        bool first = true;
        while (true) {
            const int batch = job->nextBatch.fetch_add(1);
            if (batch >= job->batchCount) break;
            const bool more = batch + 1 < job->batchCount;
            if (!first || job->worthHelp.load(std::memory_order_relaxed)) {
                // Each thread that joins a job worth helping wakes the next while batches are left, so a
                // job wakes no more workers than it has batches.
                if (first && more) WakeOne();
                RunBatch(*job, batch);
            } else {
                // The job's first batch says whether the rest is worth other threads: a sleeper takes
                // longer to wake than most batches take to run.
                const auto start = std::chrono::steady_clock::now();
                RunBatch(*job, batch);
                if (more && std::chrono::steady_clock::now() - start >= kBatchWorthAWakeUp) {
                    job->worthHelp.store(true, std::memory_order_relaxed);
                    WakeOne();
                }
            }
            first = false;
            if (job->finishedBatches.fetch_add(1) + 1 == job->batchCount) {
                std::lock_guard lock(mutex_);
                Finish(job);
            }
        }
        std::lock_guard lock(mutex_);
        if (job->queued) Unqueue(job);
    }

    void WakeOne() {
        if (sleeping_.load(std::memory_order_relaxed) > 0) workAvailable_.notify_one();
    }

    void MakeReady(const std::shared_ptr<JobState>& job) {
        if (job->batchCount == 0) {
            Finish(job);
            return;
        }
        job->queued = true;
        ready_.push_back(job);
        // The thread that waits on the job, or a worker already awake, runs its first batch and wakes a
        // sleeper only if the rest is worth one. A job of a hundred batches or more is a battle's bulk
        // work, often waited on late: one sleeper starts on it now, so that it overlaps the caller's.
        if (job->batchCount >= kBatchesToStartAtOnce) WakeOne();
    }

    // Once every batch is handed out, so no thread picks the job again.
    void Unqueue(const std::shared_ptr<JobState>& job) {
        job->queued = false;
        auto it = std::find(ready_.begin(), ready_.end(), job);
        if (it != ready_.end()) ready_.erase(it);
    }

    void Finish(const std::shared_ptr<JobState>& job) {
        job->body.Reset();  // frees what the job captured (its copies of the buffers)
        job->done = true;
        for (std::size_t i = 0; i < job->dependents.size(); ++i) {
            const JobPtr& dependent = job->dependents[i];
            if (--dependent->pendingDependencies == 0) MakeReady(dependent);
        }
        job->dependents.clear();
        if (waiting_ > 0) jobFinished_.notify_all();
    }

    static constexpr int kWarmRecords = 64;

    std::mutex mutex_;
    std::condition_variable workAvailable_;
    std::condition_variable jobFinished_;
    std::vector<std::shared_ptr<JobState>> ready_;  // oldest first; keeps its room
    std::vector<std::thread> workers_;
    bool stopping_ = false;
    // Written under the lock; read without it only to decide on a wake-up.
    std::atomic<int> sleeping_{0};    // workers waiting for work
    int waiting_ = 0;                 // threads in Complete waiting for a job to finish
    std::atomic<std::int64_t> mainThreadWaitNanos_{0};
};

Pool& ThePool() {
    static Pool pool(0);
    return pool;
}

}  // namespace

JobHandle JobSystem::ScheduleBatches(int length, int batchSize, JobBody body, JobHandle dependsOn) {
    return ScheduleBatches(length, batchSize, std::move(body), dependsOn, {});
}

JobHandle JobSystem::ScheduleBatches(int length, int batchSize, JobBody body, JobHandle dependsOn,
                                     MainThreadFinish finish) {
    if (length < 0) {
        Debug::LogError("JobSystem: a job over a negative length (" + std::to_string(length) + ") runs nothing");
        length = 0;
    }
    JobPtr job = NewJob();
    job->finish = std::move(finish);
    job->length = length;
    job->batchSize = std::max(batchSize, 1);
    job->batchCount = (length + job->batchSize - 1) / job->batchSize;
    if (inlineMode()) {
        dependsOn.Complete();
        job->body = std::move(body);
        for (int batch = 0; batch < job->batchCount; ++batch) RunBatch(*job, batch);
        job->body.Reset();
        job->done = true;
        return JobHandle(job);
    }
    job->body = std::move(body);
    if (dependsOn.state_) {
        ThePool().Submit(job, std::span<const JobPtr>(&dependsOn.state_, 1));
    } else {
        ThePool().Submit(job, {});
    }
    return JobHandle(job);
}

JobHandle JobSystem::Schedule(std::function<void()> body, JobHandle dependsOn) {
    return ScheduleBatches(
        1, 1, [body = std::move(body)](int, int) { body(); }, dependsOn);
}

JobHandle JobSystem::Combine(std::span<const JobHandle> handles) {
    JobPtr job = NewJob();
    std::vector<JobPtr> dependencies;
    dependencies.reserve(handles.size());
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

bool JobSystem::IsCompleted(const JobHandle& handle) {
    if (!handle.state_ || handle.state_->done) return true;
    ThePool().Nudge(handle.state_);
    return false;
}

int JobSystem::WorkerCount() { return ThePool().workerCount(); }

std::int64_t JobSystem::MainThreadWaitNanos() { return ThePool().MainThreadWaitNanos(); }

void JobSystem::SetInlineMode(bool runInline) { gInline = runInline; }

bool JobSystem::inlineMode() { return gInline; }

JobSystem::InlineScope::InlineScope() : previous_(inlineMode()) { SetInlineMode(true); }

JobSystem::InlineScope::~InlineScope() { SetInlineMode(previous_); }

}  // namespace engine
