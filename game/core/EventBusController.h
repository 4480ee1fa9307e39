#pragma once
// Makes the one controller of an event bus. It is never freed, since behaviours torn down during
// static destruction may still look at it; in debug builds it reports, as each behaviour is torn
// down, the subscriptions that behaviour left on the bus.

#include <string>
#include <typeinfo>

#include "engine/base/MainThread.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "game/core/EventController.h"

namespace eventdetail {

template <class TKey, EventController<TKey>& (*Controller)(), const char* Bus>
void ReportLeftSubscriptions(const engine::Behaviour& behaviour) {
    const std::type_info* type = nullptr;
    const std::vector<std::string> keys = Controller().KeysOf(behaviour.handle(), &type);
    const engine::GameObject* object = behaviour.gameObject();
    LogLeftSubscriptions(Bus, object ? std::string_view(object->name) : std::string_view(), keys, type);
}

template <class TKey, EventController<TKey>& (*Controller)(), const char* Bus>
EventController<TKey>* NewBusController() {
    auto* controller = new EventController<TKey>();
    if constexpr (engine::mainthread::kChecked) {
        engine::Behaviour::AddTeardownCheck(&ReportLeftSubscriptions<TKey, Controller, Bus>);
    }
    return controller;
}

}  // namespace eventdetail
