/*
 * Sends the request that clears the month card's ad-ticket red dot and holds the loading overlay
 * open until the reply.
 */
#include <optional>
#include <string>

#include "game/core/EventDispatcher.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/Texts.h"
#include "game/meta/shop/ActivitySystem.h"
#include "game/server/GameHelper.h"

SC_STATIC(ActivitySystem, IsActivityOpenBox, false);

void ActivitySystem::ClearMonthCardAdTicketRedDot() {
    if (!GameHelper::DoRechargeMonthCardHandler) return;
    EventDispatcher::TriggerEvent(Texts::EventShowLoading, true);
    GameHelper::DoRechargeMonthCardHandler("ClearMonthCardAdTicketRedDot", [](bool success, const std::optional<std::string>&) {
        // The overlay closes on failure too, while the red dots are refreshed only on success.
        EventDispatcher::TriggerEvent(Texts::EventShowLoading, false);
        if (success) GameHelper::UpdateRedDot();
    });
}
