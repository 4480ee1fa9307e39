#pragma once
// One purchase started on the device and not yet settled with the server.

#include <cstdint>
#include <string>

struct PurchaseRequest {
    std::string ProductId;
    std::string GameOrderId;
    // Unix seconds of the game clock when it was started.
    std::int64_t TimeStamp = 0;
    int SelectedId = 0;
    // The store's receipt once the payment went through; empty before.
    std::string Receipt;
};
