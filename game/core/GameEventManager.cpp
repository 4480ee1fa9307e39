/*
 * Obtains the GameEvents controller on first use and gives that same object to each later call of
 * GameEventManager.
 */
#include "game/core/GameEventManager.h"

#include "game/core/EventBusController.h"

namespace {
constexpr char kBus[] = "GameEventManager";
}  // namespace

EventController<GameEvents>& GameEventManager::Controller() {
    static EventController<GameEvents>* m_eventController =
        eventdetail::NewBusController<GameEvents, &GameEventManager::Controller, kBus>();
    return *m_eventController;
}
