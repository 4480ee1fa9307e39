#include "game/core/GameEventManager.h"

EventController<GameEvents>& GameEventManager::Controller() {
    static EventController<GameEvents> m_eventController;
    return m_eventController;
}
