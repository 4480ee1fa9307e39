/*
 * Makes one string-keyed controller on first use and shares it.
 */
#include "game/core/EventDispatcher.h"

#include "game/core/EventBusController.h"

namespace {
// A named array, because a string literal cannot be a template argument.
constexpr char kBus[] = "EventDispatcher";
}  // namespace

EventController<std::string>& EventDispatcher::Controller() {
    static EventController<std::string>* m_eventController =
        eventdetail::NewBusController<std::string, &EventDispatcher::Controller, kBus>();
    return *m_eventController;
}
