#pragma once

#include <string>

#include "game/data/JsonRecord.h"

// The store's description of one product.
struct ProductDesc {
    std::string Id;
    std::string Name;
    std::string Desc;
    int Price = 0;
};
SC_JSON_RECORD(ProductDesc, Id, Name, Desc, Price)
