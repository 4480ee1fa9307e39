/*
 * Keeps two lists of shared job records: scheduled ones, and completed ones whose buffers may
 * still need releasing. AddJob puts a record on the first list, Update ages it, and LateUpdate
 * completes it, which runs the callback, and moves it to the second. Update drops completed
 * records once they are marked disposed, whoever disposed them. The static entry points share the
 * one helper held in instance.
 */
#include "game/core/JobHelper.h"

#include <utility>

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Time.h"

bool JobHelper::JobExecution::Complete() {
    if (!JobWorking) return false;
    Handle.Complete();
    // Cleared before the callback runs, so a callback that calls Complete again gets false instead
    // of running itself a second time.
    JobWorking = false;
    if (OnJobComplete) {
        OnJobComplete(*this);
    } else {
        engine::Debug::LogError("Job " + JobTag + " has no completion callback.");
    }
    return true;
}

void JobHelper::JobExecution::Dispose() {
    if (Disposed) return;
    // A record without a job is still marked disposed, which is what lets Update drop it.
    if (Job) Job->OnDispose();
    Disposed = true;
}

JobHelper* JobHelper::GetInstance() {
    if (JobHelper* helper = instance.Get(); engine::IsAlive(helper)) return helper;
    if (DebugLog) engine::Debug::Log("JobHelper instance is null. Creating instance.");
    engine::GameObject* object = engine::GameObject::Create("JobHelper_Internal");
    instance = object->AddComponent<JobHelper>();
    return instance.Get();
}

std::shared_ptr<JobHelper::JobExecution> JobHelper::AddScheduledJob(std::shared_ptr<IJobDisposable> job,
                                                                    engine::JobHandle handle,
                                                                    OnJobComplete onJobComplete,
                                                                    bool completeImmediatelly, std::string tag) {
    return GetInstance()->AddJob(std::move(job), handle, std::move(onJobComplete), completeImmediatelly,
                                 std::move(tag));
}

std::shared_ptr<JobHelper::JobExecution> JobHelper::AddJob(std::shared_ptr<IJobDisposable> job,
                                                           engine::JobHandle handle, OnJobComplete onJobComplete,
                                                           bool completeImmediatelly, std::string tag) {
    auto execution = std::make_shared<JobExecution>();
    execution->Handle = handle;
    execution->OnJobComplete = std::move(onJobComplete);
    execution->CompleteInLateUpdate = completeImmediatelly;
    execution->Job = std::move(job);
    // An empty tag is replaced by a number made from the record's address, which serves to label
    // its log lines.
    execution->JobTag = tag.empty() ? std::to_string(static_cast<std::int32_t>(std::hash<const void*>()(execution.get())))
                                    : std::move(tag);
    _scheduledJobs.push_back(execution);
    if (DebugLog) engine::Debug::Log("Job " + execution->JobTag + " has been scheduled and waiting for completion.");
    return execution;
}

void JobHelper::ClearAndDisposeCompletedJobs() {
    // Reads instance directly, since GetInstance would create a helper just to find its lists
    // empty.
    JobHelper* helper = instance.Get();
    if (!engine::IsAlive(helper)) return;
    for (const auto& execution : helper->_completedJobs) execution->Dispose();
    helper->_completedJobs.clear();
}

void JobHelper::Update() {
    const float delta = engine::Time::unscaledDeltaTime();
    for (const auto& execution : _scheduledJobs) {
        ++execution->FramesTaken;
        execution->Duration += delta;
    }
    // Walks backwards so that an erase shifts only entries already checked.
    for (std::size_t i = _completedJobs.size(); i-- > 0;) {
        if (_completedJobs[i]->Disposed) _completedJobs.erase(_completedJobs.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void JobHelper::LateUpdate() {
    for (std::size_t i = _scheduledJobs.size(); i-- > 0;) {
        // Copied, not referenced: a callback may schedule a job and make the vector reallocate
        // while this record is in use.
        std::shared_ptr<JobExecution> execution = _scheduledJobs[i];
        const bool finished = execution->JobWorking && execution->Handle.IsCompleted();
        if (!finished && !execution->CompleteInLateUpdate) continue;
        execution->Complete();
        if (DebugLog) {
            engine::Debug::Log("Job " + execution->JobTag + " has been completed. Removing it from scheduled jobs.");
        }
        _completedJobs.push_back(execution);
        // A callback may have scheduled more jobs, which go on the end; the entry is still at i.
        _scheduledJobs.erase(_scheduledJobs.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void JobHelper::OnDestroy() {
    for (const auto& execution : _scheduledJobs) {
        // Waits through the handle rather than Complete, so no callback runs, and waits before
        // Dispose because a running job may still use its buffers.
        execution->Handle.Complete();
        execution->Dispose();
    }
    for (const auto& execution : _completedJobs) execution->Dispose();
    _scheduledJobs.clear();
    _completedJobs.clear();
    // If another helper has taken over instance, its reference stays.
    if (instance.Get() == this) instance.Reset();
}
