#include "game/core/EventDispatcher.h"

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"

EventController<std::string>& EventDispatcher::Controller() {
    // Never freed: behaviours torn down during static destruction may still look at it.
    static EventController<std::string>* m_eventController = [] {
        auto* controller = new EventController<std::string>();
        if constexpr (engine::mainthread::kChecked) {
            engine::Behaviour::AddTeardownCheck([](const engine::Behaviour& behaviour) {
                const std::type_info* type = nullptr;
                const auto keys = Controller().KeysOf(behaviour.handle(), &type);
                const engine::GameObject* object = behaviour.gameObject();
                eventdetail::LogLeftSubscriptions("EventDispatcher", object ? object->name : std::string(), keys, type);
            });
        }
        return controller;
    }();
    return *m_eventController;
}
