#pragma once
// The game-wide bus of interface and meta-game events, named by strings. Main thread only.
//
// A handler is given as an EventHandler, as a receiver and its member operation, or as a free function:
//   EventDispatcher::AddEventListener(Texts::EventOpenMailUI, this, &MailUI::Open);
// Events carry at most three arguments.

#include <string>
#include <string_view>
#include <utility>

#include "game/core/EventController.h"

class EventDispatcher {
public:
    template <class... Handler>
    static void AddEventListener(std::string_view eventType, Handler&&... handler) {
        const auto& made = MakeEventHandler(std::forward<Handler>(handler)...);
        static_assert(std::remove_cvref_t<decltype(made)>::Arity <= 3, "events carry at most three arguments");
        Controller().AddEventListener(eventType, made, false);
    }

    template <class... Handler>
    static void SetEventListener(std::string_view eventType, Handler&&... handler) {
        const auto& made = MakeEventHandler(std::forward<Handler>(handler)...);
        static_assert(std::remove_cvref_t<decltype(made)>::Arity <= 2, "set handlers take at most two arguments");
        Controller().SetEventListener(eventType, made);
    }

    template <class... Handler>
    static void RemoveEventListener(std::string_view eventType, Handler&&... handler) {
        const auto& made = MakeEventHandler(std::forward<Handler>(handler)...);
        static_assert(std::remove_cvref_t<decltype(made)>::Arity <= 3, "events carry at most three arguments");
        Controller().RemoveEventListener(eventType, made);
    }

    // Removes every handler of `owner` (its member operations and the callables it owns) from every event.
    static void RemoveAllEventListeners(const void* owner) { Controller().RemoveAllEventListeners(owner); }

    template <class... Args>
    static void TriggerEvent(std::string_view eventType, const Args&... args) {
        static_assert(sizeof...(Args) <= 3, "events carry at most three arguments");
        Controller().TriggerEvent(eventType, args...);
    }

    // How many handlers of `owner` are subscribed.
    static std::size_t ListenerCount(const void* owner) { return Controller().ListenerCount(owner); }
    static void Cleanup() { Controller().Cleanup(); }
    static bool ContainsEvent(std::string_view eventType) { return Controller().ContainsEvent(eventType); }
    static void MarkAsPermanent(std::string_view eventType) { Controller().MarkAsPermanent(eventType); }

private:
    static EventController<std::string>& Controller();
};
