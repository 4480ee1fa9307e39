#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

// One product as the platform store describes it: its display price, currency and amount in hundredths.
struct StoreProduct {
    std::string price;
    std::string currency;
    double amount = 0;
};

// Its tables are loaded with the game data; the shop's own containers come with its rules.
class ShopSystem {
public:
    // The store's product identifiers, and those of subscriptions.
    static inline std::vector<std::string> ProductIds;
    static inline std::vector<std::string> SubscribeIds;
    // Shop chests the player has opened in all; 0 until the shop's record is read.
    static int AllShopChestOpenTimes;
    // The store's products by id, filled by its product reply; none until it answers.
    static inline std::optional<std::map<std::string, StoreProduct>> Products;

    static void LoadStaticDatas() {}
};
