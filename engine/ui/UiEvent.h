#pragma once
// The change event of a widget: listeners called in the order they were added. A listener may add or
// remove listeners (itself included) while the event runs: removed ones are not called again, added
// ones wait for the next Invoke. A listener that throws is logged and the others still run.
// Copying a widget (Instantiate) does not copy the listeners added by code: they belong to the
// original's owner, and the copy starts with none.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Debug.h"

namespace engine::ui {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    UiEvent() = default;
    UiEvent(const UiEvent&) {}
    UiEvent& operator=(const UiEvent&) {
        RemoveAllListeners();
        return *this;
    }
    UiEvent(UiEvent&&) noexcept = default;
    UiEvent& operator=(UiEvent&&) noexcept = default;

    // Returns the id that removes this listener.
    int AddListener(Listener listener) {
        auto entry = std::make_shared<Entry>();
        entry->id = ++lastId_;
        entry->listener = std::move(listener);
        entries_.push_back(std::move(entry));
        return lastId_;
    }
    bool RemoveListener(int id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->id != id) continue;
            (*it)->removed = true;
            entries_.erase(it);
            return true;
        }
        return false;
    }
    void RemoveAllListeners() {
        for (auto& entry : entries_) entry->removed = true;
        entries_.clear();
    }
    int listenerCount() const { return static_cast<int>(entries_.size()); }

    void Invoke(Args... args) {
        if (entries_.empty()) return;
        // The list may change under the calls; the snapshot keeps each listener alive while it runs.
        const std::vector<std::shared_ptr<Entry>> snapshot = entries_;
        for (const auto& entry : snapshot) {
            if (entry->removed || !entry->listener) continue;
            try {
                entry->listener(args...);
            } catch (...) {
                Debug::LogCurrentException();
            }
        }
    }

private:
    struct Entry {
        int id = 0;
        bool removed = false;
        Listener listener;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    int lastId_ = 0;
};

}  // namespace engine::ui
