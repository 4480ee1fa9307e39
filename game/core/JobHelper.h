#pragma once
// Finishes work scheduled on the job system on the main thread: once a job has completed (or, when
// asked, at the next after-frame pass whether or not it has), waits for it and calls its owner back.
// Releasing the job's buffers is the owner's business, or ClearAndDisposeCompletedJobs'; the helper
// releases everything itself only when it is destroyed. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/jobs/JobHandle.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

class JobHelper : public engine::MonoBehaviour {
public:
    class IJobDisposable {
    public:
        virtual ~IJobDisposable() = default;
        // Releases the buffers the job used.
        virtual void OnDispose() = 0;
    };

    class JobExecution;
    using OnJobComplete = std::function<void(JobExecution&)>;

    class JobExecution {
    public:
        engine::JobHandle Handle;
        JobHelper::OnJobComplete OnJobComplete;
        std::int32_t FramesTaken = -1;
        float Duration = 0.0f;  // unscaled seconds tracked
        bool JobWorking = true;
        bool CompleteInLateUpdate = false;
        bool Disposed = false;
        std::string JobTag;
        std::shared_ptr<IJobDisposable> Job;

        // Waits for the job and calls the owner back; false when it was completed before.
        bool Complete();
        // Releases the job's buffers, once.
        void Dispose();
    };

    static inline bool DebugLog = false;
    static inline engine::Ref<JobHelper> instance;

    // The helper, made on a new object "JobHelper_Internal" when there is none.
    static JobHelper* GetInstance();
    static std::shared_ptr<JobExecution> AddScheduledJob(std::shared_ptr<IJobDisposable> job, engine::JobHandle handle,
                                                         OnJobComplete onJobComplete, bool completeImmediatelly = false,
                                                         std::string tag = {});
    std::shared_ptr<JobExecution> AddJob(std::shared_ptr<IJobDisposable> job, engine::JobHandle handle,
                                         OnJobComplete onJobComplete, bool completeImmediatelly = false,
                                         std::string tag = {});
    static void ClearAndDisposeCompletedJobs();

    const std::vector<std::shared_ptr<JobExecution>>& scheduledJobs() const { return _scheduledJobs; }
    const std::vector<std::shared_ptr<JobExecution>>& completedJobs() const { return _completedJobs; }

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    std::vector<std::shared_ptr<JobExecution>> _scheduledJobs;
    std::vector<std::shared_ptr<JobExecution>> _completedJobs;
};
