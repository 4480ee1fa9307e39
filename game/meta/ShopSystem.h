#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/meta/ProductInfo.h"

// Its tables are loaded with the game data; the shop's own containers come with its rules.
class ShopSystem {
public:
    // The store's product identifiers, and those of subscriptions.
    static inline std::vector<std::string> ProductIds;
    static inline std::vector<std::string> SubscribeIds;
    // ---- Store lists (IronSourceEvents.cpp) ----
    // The store's products and subscriptions by product id, as the Android side last reported them.
    static inline std::map<std::string, ProductInfo> Products;
    static inline std::map<std::string, ProductInfo> Subscribes;
    // Shop chests the player has opened in all; 0 until the shop's record is read.
    static int AllShopChestOpenTimes;

    static void LoadStaticDatas() {}
    // What it keeps of the player record: nothing yet.
    static void LoadUserData() {}
    static void UpdateDailyDatas() {}
};
