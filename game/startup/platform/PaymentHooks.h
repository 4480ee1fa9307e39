#pragma once
// Where the bridge and the purchase start hand over to the payment flow. The flow installs them;
// unset, each does nothing (and a lookup finds nothing).

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "game/server/PaymentRecords.h"

// A payment result from the Android side.
struct PayResult {
    // "OnPaySuccess" (true) or "OnPayFailed".
    bool success = false;
    std::string gameOrderId, receipt, errMsg, paymentChannel, channelOrderId, productId;
    // Unix seconds; 0 when absent.
    std::int64_t purchaseTime = 0;
};

struct PaymentHooks {
    // "OnIAP" "Error", with the game order id when it came.
    static inline std::function<void(const std::string& gameOrderId)> IAPError;
    // "OnIAP" "Success": the receipt validation.
    static inline std::function<void(const std::string& productId, const std::string& orderId,
                                     const std::string& gameOrderId, const std::string& receipt,
                                     const std::string& channelOrderId, const std::string& paymentChannel)>
        PurchaseValidate;
    // "OnPreparePay" "Failed": the pending purchase of that order goes.
    static inline std::function<void(const std::string& gameOrderId)> RemovePendingPurchase;
    // "OnPreparePay" otherwise: the order is created on the server.
    static inline std::function<void(const std::string& gameOrderId, const std::string& productId,
                                     const std::string& riskControlInfo, const std::string& paymentChannel)>
        PreparePay;
    // A payment result with its game order id: the confirmation; without one: the repair.
    static inline std::function<void(const PayResult&)> ConfirmPay;
    static inline std::function<void(const PayResult&)> RepairPay;

    // The pending list, for the purchase start.
    static inline std::function<std::optional<PurchaseRequest>(const std::string& productId)> FindPendingPurchase;
    static inline std::function<void(const PurchaseRequest&)> AddPendingPurchase;
    // Confirms the whole pending list with the server: whether that worked, and each product id's result.
    static inline std::function<void(std::function<void(bool ok, const std::map<std::string, bool>& results)>)>
        CheckBuyResults;

    static void Reset() {
        IAPError = {};
        PurchaseValidate = {};
        RemovePendingPurchase = {};
        PreparePay = {};
        ConfirmPay = {};
        RepairPay = {};
        FindPendingPurchase = {};
        AddPendingPurchase = {};
        CheckBuyResults = {};
    }
};
