/*
 * A first-in, first-out queue where reading and removing are separate steps, so a tip can be read
 * repeatedly until it is dropped.
 */
#include "game/meta/NotifyTipsSystem.h"

#include "game/core/StaticsRegistry.h"

SC_STATIC(NotifyTipsSystem, tipsList);

void NotifyTipsSystem::AddTips(const std::string& text) { tipsList.push_back(text); }

bool NotifyTipsSystem::GetTips(std::string& text) {
    if (tipsList.empty()) return false;
    text = tipsList.front();
    return true;
}

void NotifyTipsSystem::RemoveTips() {
    if (!tipsList.empty()) tipsList.pop_front();
}
