#include "game/meta/NotifyTipsSystem.h"

#include "game/core/StaticsRegistry.h"

SC_STATIC(NotifyTipsSystem, Tips);

std::optional<std::string> NotifyTipsSystem::NextTips() {
    if (Tips.empty()) return std::nullopt;
    std::string next = std::move(Tips.front());
    Tips.pop_front();
    return next;
}
