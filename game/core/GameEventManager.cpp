#include "game/core/GameEventManager.h"

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"

EventController<GameEvents>& GameEventManager::Controller() {
    // Never freed: behaviours torn down during static destruction may still look at it.
    static EventController<GameEvents>* m_eventController = [] {
        auto* controller = new EventController<GameEvents>();
        if constexpr (engine::mainthread::kChecked) {
            engine::Behaviour::AddTeardownCheck([](const engine::Behaviour& behaviour) {
                const std::type_info* type = nullptr;
                const auto keys = Controller().KeysOf(behaviour.handle(), &type);
                const engine::GameObject* object = behaviour.gameObject();
                eventdetail::LogLeftSubscriptions("GameEventManager", object ? object->name : std::string(), keys, type);
            });
        }
        return controller;
    }();
    return *m_eventController;
}
