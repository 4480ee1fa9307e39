/*
 * Passes a purchase on as a "buy" event; calls made before Init are dropped.
 */
#include "game/startup/platform/SDKHelper.h"

#include "game/core/StaticsRegistry.h"

SC_STATIC(SDKHelper, inited, false);

void SDKHelper::Init() { inited = true; }

void SDKHelper::LogBuy(const std::string& itemName) {
    if (!inited) return;
    LogByBranch("buy", {{"item", itemName}});
}
