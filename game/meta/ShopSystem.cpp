/*
 * Gives the count of opened shop chests its single definition, starting at 0.
 */
#include "game/meta/ShopSystem.h"

#include "game/core/StaticsRegistry.h"

SC_STATIC(ShopSystem, AllShopChestOpenTimes, 0);
