#pragma once
// The change event of a widget, under the names the game's screen code uses. Listeners run in the
// order they were added; one may add or remove listeners (itself included) while the event runs, and
// one that throws is logged while the others still run. A copied widget (Instantiate) starts without
// the listeners code added to the original.

#include <functional>

#include "engine/animation/CallbackList.h"

namespace engine::ui {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns the id that removes this listener (0 for an empty one, which is refused).
    int AddListener(Listener listener) { return listeners_.Add(std::move(listener)); }
    bool RemoveListener(int id) { return listeners_.Remove(id); }
    void RemoveAllListeners() { listeners_.Clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    void Invoke(Args... args) const { listeners_.Invoke(args...); }

private:
    CallbackList<Args...> listeners_;
};

}  // namespace engine::ui
