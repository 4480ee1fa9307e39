#pragma once
// The game-wide bus of battle, currency and a few screen notices, keyed by GameEvents. Main thread only.
// Handlers are given as for EventDispatcher; events carry at most four arguments.

#include <utility>

#include "game/core/EventController.h"
#include "game/core/GameEvents.h"

class GameEventManager {
public:
    template <class... Handler>
    static void AddEventListener(GameEvents eventType, Handler&&... handler) {
        const auto& made = MakeEventHandler(std::forward<Handler>(handler)...);
        static_assert(std::remove_cvref_t<decltype(made)>::Arity <= 4, "events carry at most four arguments");
        Controller().AddEventListener(eventType, made, false);
    }

    template <class... Handler>
    static void SetEventListener(GameEvents eventType, Handler&&... handler) {
        const auto& made = MakeEventHandler(std::forward<Handler>(handler)...);
        static_assert(std::remove_cvref_t<decltype(made)>::Arity <= 4, "events carry at most four arguments");
        Controller().SetEventListener(eventType, made);
    }

    template <class... Handler>
    static void RemoveEventListener(GameEvents eventType, Handler&&... handler) {
        const auto& made = MakeEventHandler(std::forward<Handler>(handler)...);
        static_assert(std::remove_cvref_t<decltype(made)>::Arity <= 4, "events carry at most four arguments");
        Controller().RemoveEventListener(eventType, made);
    }

    // Removes every handler of `owner` (its member operations and the callables it owns) from every event.
    static void RemoveAllEventListeners(const void* owner) { Controller().RemoveAllEventListeners(owner); }

    template <class... Args>
    static void TriggerEvent(GameEvents eventType, const Args&... args) {
        static_assert(sizeof...(Args) <= 4, "events carry at most four arguments");
        Controller().TriggerEvent(eventType, args...);
    }

    // How many handlers of `owner` are subscribed.
    static std::size_t ListenerCount(const void* owner) { return Controller().ListenerCount(owner); }
    static void Cleanup() { Controller().Cleanup(); }
    static bool ContainsEvent(GameEvents eventType) { return Controller().ContainsEvent(eventType); }
    static void MarkAsPermanent(GameEvents eventType) { Controller().MarkAsPermanent(eventType); }

private:
    static EventController<GameEvents>& Controller();
};
