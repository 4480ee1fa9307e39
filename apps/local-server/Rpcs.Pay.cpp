// Orders and their confirmation. The local server's test receipt rule: a receipt is good when it reads
// "paid:" followed by the order's game order id (or, for a repair, its channel order id). An order is
// granted once; a repeated confirmation answers the first grant again; a rejected order stays
// "rejected" for good.
#include "apps/local-server/GameService.h"

namespace local_server {
namespace {

// `ok` is true when the order stands granted, whether by this confirmation or an earlier one. When
// it is false, the "Status" in `query` tells why: "not_found", "pending" or "rejected".
struct Settlement {
    bool ok = false;
    nlohmann::json query;  // PurchaseQueryResponse
};

// Grants as a side effect, so it must run once per order; Confirm reaches it just on the way to
// "granted". A price of 30 gives 300 Diamond; a product whose id lacks "diamond" gives an empty
// array.
nlohmann::json ProductRewards(Call& call, const ProductRow& product) {
    nlohmann::json rewards = nlohmann::json::array();
    if (product.id.find("diamond") != std::string::npos) rewards.push_back(call.Grant(Reward("Diamond", product.price * 10)));
    return rewards;
}

// Without `gameOrderId` the order gets a fresh uuid; ConfirmReceipt passes the client's own id
// instead. An unknown product gives nullopt before anything is inserted. The insert names no
// status: Confirm treats whatever is neither "granted" nor "rejected" as still open.
std::optional<std::string> CreateOrder(Call& call, const std::string& productId, const std::string& channel,
                                       const std::string& gameOrderId = {}) {
    const ProductRow* product = call.tables().Product(productId);
    if (!product) return std::nullopt;
    std::string id = gameOrderId.empty() ? NewUuid() : gameOrderId;
    call.db().Exec("INSERT INTO orders(game_order_id, user_id, product_id, price, channel, created) VALUES (?,?,?,?,?,?)",
                   {id, call.userId(), productId, int64_t{product->price}, channel, call.now()});
    return id;
}

// Settles an order by its stored status first and the receipt second. The caller builds
// `expectedReceipt`, because ValidatePay and ConfirmReceipt derive it from the game order id and
// RepairPay from the channel order id. For the order "A1" the first two expect "paid:A1".
Settlement Confirm(Call& call, const std::string& gameOrderId, const std::string& receipt, const std::string& errMsg,
                   const std::string& expectedReceipt) {
    // The user is part of the lookup, so another user's order reads as "not_found". The updates
    // below can then go by the order id alone.
    auto rows = call.db().Query("SELECT product_id, price, channel, channel_order_id, status, reply FROM orders"
                                " WHERE game_order_id=? AND user_id=?",
                                {gameOrderId, call.userId()});
    nlohmann::json query = {{"GameOrderId", gameOrderId}};
    if (rows.empty()) {
        query["Status"] = "not_found";
        return {false, query};
    }
    std::string status = AsText(rows[0][4]);
    query["ProductId"] = AsText(rows[0][0]);
    query["Amount"] = AsInt(rows[0][1]);
    if (!AsText(rows[0][2]).empty()) query["PaymentChannel"] = AsText(rows[0][2]);
    if (!AsText(rows[0][3]).empty()) query["ChannelOrderId"] = AsText(rows[0][3]);
    // Answered before the receipt is looked at: a repeat with an empty or different receipt still
    // gets the stored reply, with the same OrderId and Rewards, and nothing is granted again.
    if (status == "granted") return {true, nlohmann::json::parse(AsText(rows[0][5]))};
    if (status == "rejected") {
        query["Status"] = "rejected";
        return {false, query};
    }
    // Neither a receipt nor an error means the payment is still undecided. The row is left as it
    // is, so a later call can still grant or reject it.
    if (receipt.empty() && errMsg.empty()) {
        query["Status"] = "pending";
        return {false, query};
    }
    // An error message rejects the order even when the receipt matches. The status is written, so
    // a correct receipt sent afterwards is answered by the "rejected" branch above.
    if (!errMsg.empty() || receipt != expectedReceipt) {
        call.db().Exec("UPDATE orders SET status='rejected' WHERE game_order_id=?", {gameOrderId});
        query["Status"] = "rejected";
        return {false, query};
    }
    const ProductRow* product = call.tables().Product(AsText(rows[0][0]));
    query["Status"] = "granted";
    query["OrderId"] = "LS-" + NewUuid();
    // A product that has left the table since the order was made still settles as granted, with no
    // rewards.
    query["Rewards"] = product ? ProductRewards(call, *product) : nlohmann::json::array();
    // The whole reply is stored with the status, since a repeated confirmation parses it back.
    // `query` must therefore be complete, OrderId and Rewards included, before this line.
    call.db().Exec("UPDATE orders SET status='granted', order_id=?, reply=? WHERE game_order_id=?",
                   {query["OrderId"].get<std::string>(), query.dump(), gameOrderId});
    // Sent on the first grant alone; the replay of a granted order returns earlier.
    call.Notify(call.userId(), 13, "pay_result",
                nlohmann::json{{"IsSuccess", true}, {"GameOrderId", gameOrderId}, {"ProductId", query["ProductId"]}},
                false);
    return {true, query};
}

std::string CreateOrderRpc(Call& call, const std::string& payload) {
    auto request = ParsePayload(payload);
    std::string productId = request.value("ProductId", "");
    std::string channel = request.value("PaymentChannel", "");
    auto id = CreateOrder(call, productId, channel);
    if (!id) return nlohmann::json{{"IsSuccess", false}, {"Payload", "unknown product"}}.dump();
    // Not null here: CreateOrder has just found the same product id, or it would have returned no
    // order id.
    const ProductRow* product = call.tables().Product(productId);
    nlohmann::json info = {{"GameOrderId", *id}, {"SdkParam", ""}, {"ProductId", productId}, {"ProductName", product->name},
                           {"Price", product->price}, {"PaymentChannel", channel}};
    // `info` is dumped to text first, so the client gets "Payload" as a JSON string inside the
    // JSON reply and has to parse it a second time.
    return nlohmann::json{{"IsSuccess", true}, {"Payload", info.dump()}}.dump();
}

std::string ValidatePay(Call& call, const std::string& payload) {
    auto request = ParsePayload(payload);
    std::string id = request.value("GameOrderId", "");
    auto s = Confirm(call, id, request.value("Receipt", ""), request.value("ErrMsg", ""), "paid:" + id);
    return call.Reply(s.ok, s.query.dump(), {"Currencies", "ShopData"});
}

std::string RepairPay(Call& call, const std::string& payload) {
    auto request = ParsePayload(payload);
    std::string channelOrderId = request.value("ChannelOrderId", "");
    if (channelOrderId.empty()) return call.Reply(false, "", {});
    // Looks for an order already tied to this channel order id, so that repeating a repair
    // confirms the same order instead of creating another.
    auto id = call.db().Text("SELECT game_order_id FROM orders WHERE channel_order_id=? AND user_id=?",
                             {channelOrderId, call.userId()});
    if (!id) {
        id = CreateOrder(call, request.value("ProductId", ""), request.value("PaymentChannel", ""));
        if (!id) return call.Reply(false, "", {});
        // The channel order id is saved before Confirm, which reads it back into the reply; the
        // next repair also finds the order by it.
        call.db().Exec("UPDATE orders SET channel_order_id=? WHERE game_order_id=?", {channelOrderId, *id});
    }
    auto s = Confirm(call, *id, request.value("Receipt", ""), request.value("ErrMsg", ""), "paid:" + channelOrderId);
    return call.Reply(s.ok, s.query.dump(), {"Currencies", "ShopData"});
}

// A store purchase confirmed by receipt alone may come without an order made here.
Settlement ConfirmReceipt(Call& call, const std::string& productId, const std::string& gameOrderId,
                          const std::string& receipt) {
    if (gameOrderId.empty()) return {false, {{"Status", "not_found"}}};
    // The test is on the order id alone, whoever owns it. An id held by another user is thus not
    // inserted a second time, and Confirm then answers "not_found" for this user.
    if (!call.db().Integer("SELECT 1 FROM orders WHERE game_order_id=?", {gameOrderId}))
        if (!CreateOrder(call, productId, "", gameOrderId)) return {false, {{"Status", "not_found"}}};
    return Confirm(call, gameOrderId, receipt, "", "paid:" + gameOrderId);
}

std::string PurchaseValidate(Call& call, const std::string& payload) {
    auto request = ParsePayload(payload);
    // A null or non-string receipt counts as empty and leaves an open order "pending"; json's
    // value() would throw on it.
    std::string receipt = request.contains("receipt") && request["receipt"].is_string() ? request["receipt"].get<std::string>()
                                                                                       : "";
    auto s = ConfirmReceipt(call, request.value("productId", ""), request.value("gameOrderId", ""), receipt);
    nlohmann::json result = {{"success", s.ok}, {"rewards", s.query.value("Rewards", nlohmann::json::array())}};
    return call.Reply(s.ok, result.dump(), {"Currencies", "ShopData"});
}

// Settles the entries one by one in list order. The reply succeeds even if some entries fail, as
// each result carries its own "Success". An order listed twice is granted once, and its second
// result repeats the first grant.
std::string PurchaseValidateBatch(Call& call, const std::string& payload) {
    auto list = ParsePayload(payload);
    if (!list.is_array()) throw RpcError{3, "pending purchases must be an array"};
    nlohmann::json results = nlohmann::json::array();
    for (auto& p : list) {
        // Skipped entries leave no result, so results are matched by GameOrderId, not by position.
        if (!p.is_object()) continue;
        std::string receipt = p.contains("Receipt") && p["Receipt"].is_string() ? p["Receipt"].get<std::string>() : "";
        auto s = ConfirmReceipt(call, p.value("ProductId", ""), p.value("GameOrderId", ""), receipt);
        nlohmann::json r = {{"Success", s.ok}, {"ProductId", p.value("ProductId", "")},
                            {"GameOrderId", p.value("GameOrderId", "")}};
        // Copied just where present, because Confirm fills the fields by outcome: a "not_found"
        // order has no channel fields, and "OrderId" comes with a grant.
        for (const char* k : {"OrderId", "ChannelOrderId", "PaymentChannel", "Status"})
            if (s.query.contains(k)) r[k] = s.query[k];
        if (s.query.contains("Rewards")) r["Rewards"] = s.query["Rewards"];
        results.push_back(r);
    }
    return call.Reply(true, results.dump(), {"Currencies", "ShopData"});
}

}  // namespace

void RegisterPayRpcs(std::map<std::string, RpcFunction>& rpcs) {
    rpcs["create_order"] = CreateOrderRpc;
    rpcs["validate_pay"] = ValidatePay;
    rpcs["repair_pay"] = RepairPay;
    rpcs["purchase_validate"] = PurchaseValidate;
    rpcs["purchase_validate_batch"] = PurchaseValidateBatch;
}

}  // namespace local_server
