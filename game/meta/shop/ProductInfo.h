#pragma once
// One product of the store's list as the Android side reports it.

#include <string>

struct ProductInfo {
    std::string id;
    std::string title;
    std::string desc;
    std::string currency;
    // The display text of the price.
    std::string price;
    // Hundredths of the currency.
    int amount = 0;
    std::string type;
};
