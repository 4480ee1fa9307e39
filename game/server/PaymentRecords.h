#pragma once
// The records of the payment requests: the pending purchase kept on the device until the server has
// confirmed it, the order creation and the confirmations the server answers with.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/data/JsonRecord.h"
#include "game/data/RewardInfo.h"
#include "game/meta/shop/ProductDesc.h"

// One real-money purchase not yet confirmed by the server.
struct PurchaseRequest {
    std::string ProductId;
    // The client's own GUID until "create_order" answers, then the server's order id.
    std::string GameOrderId;
    std::int64_t Timestamp = 0;
    int SelectedId = 0;
    // Set once the SDK reports the payment.
    std::optional<std::string> Receipt;

    PurchaseRequest() = default;
    PurchaseRequest(std::string productId, std::string gameOrderId, std::int64_t timestamp, int selectedId)
        : ProductId(std::move(productId)), GameOrderId(std::move(gameOrderId)), Timestamp(timestamp), SelectedId(selectedId) {}
};
SC_JSON_RECORD(PurchaseRequest, ProductId, GameOrderId, Timestamp, SelectedId, Receipt)

struct PurchasePrepareRequest {
    std::string PaymentChannel;
    std::string ProductId;
    std::string RiskControlInfo;
    bool RunCloud = false;
};
SC_JSON_RECORD(PurchasePrepareRequest, PaymentChannel, ProductId, RiskControlInfo, RunCloud)

struct PurchasePrepareResponse {
    bool IsSuccess = false;
    std::string Payload;
};
SC_JSON_RECORD(PurchasePrepareResponse, IsSuccess, Payload)

struct PurchasePrepareInfo {
    std::string GameOrderId;
    std::string SdkParam;
    std::string ProductId;
    std::string ProductName;
    int Price = 0;
    std::string PaymentChannel;
};
SC_JSON_RECORD(PurchasePrepareInfo, GameOrderId, SdkParam, ProductId, ProductName, Price, PaymentChannel)

struct PurchaseQueryResponse {
    std::string GameOrderId;
    std::string Status;
    int Amount = 0;
    std::string OrderId;
    std::string ProductId;
    std::optional<std::vector<RewardInfo>> Rewards;
    bool IsSandbox = false;
    std::string ChannelOrderId;
    std::string PaymentChannel;
};
SC_JSON_RECORD(PurchaseQueryResponse, GameOrderId, Status, Amount, OrderId, ProductId, Rewards, IsSandbox,
               ChannelOrderId, PaymentChannel)

struct PurchaseVaildateResult {
    bool success = false;
    std::optional<std::vector<RewardInfo>> rewards;
    bool isSandbox = false;
};
SC_JSON_RECORD(PurchaseVaildateResult, success, rewards, isSandbox)

struct PurchaseResult {
    bool Success = false;
    std::string ProductId;
    std::string OrderId;
    std::string GameOrderId;
    std::optional<std::vector<RewardInfo>> Rewards;
    bool IsSandbox = false;
    std::string ChannelOrderId;
    std::string PaymentChannel;
    // The server's state of the order ("rejected" for good, "pending" while unpaid); absent from older servers.
    std::optional<std::string> Status;
};
SC_JSON_RECORD(PurchaseResult, Success, ProductId, OrderId, GameOrderId, Rewards, IsSandbox, ChannelOrderId,
               PaymentChannel, Status)

struct NotificationPayResult {
    bool IsSuccess = false;
    std::string GameOrderId;
    std::string ProductId;
};
SC_JSON_RECORD(NotificationPayResult, IsSuccess, GameOrderId, ProductId)

// Which grant a real-money product gets, in the order the product ids are tried.
enum class PurchaseGrant {
    None,
    Diamond,
    Prop,
    SecretGift,
    SweepGift,
    Gift,
    HalloweenFlashSale,
    MonthCard,
    Fund,
    RechargeGiftFirst,
    Recharge,
    ActivityShop,
    ActBattlePass,
    SummerShop,
    RoleActivityShop,
    GoldPig,
    LimitTimeGift,
    BattlePassSeasonOne,
    Role,
    ActorSkin,
    WeaponSkin,
    SkinGift,
    SpecialPackage,
    FestivalGift,
    ChristmasGift,
    Firecracker,
    NewYearGift,
    MonthCardTrial,
    BattlePassSeason,
    SuperMonthCard,
};

// What a grant handler is given: the product, the confirmation's rewards, and the option the player
// chose (the summer ticket's).
struct PurchaseGrantArgs {
    std::string productId;
    std::vector<RewardInfo> rewards;
    int selectedId = 0;
};
