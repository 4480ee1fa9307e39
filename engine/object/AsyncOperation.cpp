/*
 * Runs completion callbacks in the order they were added, or on the spot once the operation is
 * done.
 */
#include "engine/object/AsyncOperation.h"

#include "engine/base/Debug.h"

namespace engine {

void AsyncOperation::AddCompleted(Callback callback) {
    if (!callback) return;
    if (done_) {
        callback(*this);
    } else {
        completed_.push_back(std::move(callback));
    }
}

void AsyncOperation::Complete() {
    progress_ = 1.0f;
    done_ = true;
    // The list is taken out first, so a nested Complete finds it empty and calls nothing twice.
    std::vector<Callback> callbacks = std::move(completed_);
    completed_.clear();
    for (auto& callback : callbacks) {
        try {
            callback(*this);
        } catch (...) {
            Debug::LogCurrentException();
        }
    }
}

}  // namespace engine
