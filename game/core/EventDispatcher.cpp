#include "game/core/EventDispatcher.h"

EventController<std::string>& EventDispatcher::Controller() {
    static EventController<std::string> m_eventController;
    return m_eventController;
}
