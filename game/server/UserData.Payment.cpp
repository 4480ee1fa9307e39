// Real-money purchases: the pending list kept on the device, the order and confirmation requests, the
// grant of a confirmed purchase once, and the cached product descriptions.
#include <algorithm>
#include <exception>
#include <memory>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/base/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/battle/flow/SurvivalQuestsManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/DataFiles.h"
#include "game/data/GameDataManager.h"
#include "game/data/JsonRecordIO.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/player/RequestFrame.h"
#include "game/player/UserData.h"
#include "game/player/UserPrefsX.h"
#include "game/server/GameHelper.h"

using request_frame::Call;
using request_frame::Outcome;
using request_frame::Receive;
using sdk::nakama::RpcAnswer;

// Purchases that were started and are not settled yet. An entry leaves when its purchase is
// granted, definitively rejected or fails before payment; the rest can be sent again by
// CheckPendingPurchases.
SC_STATIC(UserData, PurchaseRequestList);
// Together with PurchasedGameIdList this is the record of what was granted. DoPayPurchase consults
// both to keep a purchase from being granted twice.
SC_STATIC(UserData, PurchasedOrderList);
SC_STATIC(UserData, PurchasedGameIdList);
// The game order whose paid confirmation is under way: set by a paid message, cleared when the
// confirmation completes. A failure message for that order in the meantime does not start a second
// query.
SC_STATIC(UserData, lastQueryOrderId);

namespace {

// Remembers the date of the last saved product descriptions, which is needed to work out their
// file name at the next start.
constexpr const char* kProductDateKey = "productDate";

bool Contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// substr stops at the end of the text, so a text shorter than the prefix compares unequal instead
// of reading past its end.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// A missing key and a value that is not a string both give an empty string, so callers need a
// single emptiness test.
std::string Text(const nlohmann::json& message, const char* key) {
    auto found = message.find(key);
    return found != message.end() && found->is_string() ? found->get<std::string>() : std::string();
}

template <class T>
T ReadPayload(const std::string& text, std::string_view context) {
    // Malformed text surfaces as an exception; each caller here has its own try block, as they
    // settle a bad payload differently.
    return json_record::ReadRecord<T>(json_record::ParseJson(text, context), context);
}

// The order creation's payload with the SDK's own parameter hidden: it signs the payment.
std::string WithoutSdkParam(const std::string& payload) {
    // For the log only: the payment itself uses the untouched payload. Text that does not parse is
    // replaced as a whole, because the parameter could not be located in it.
    try {
        nlohmann::json info = nlohmann::json::parse(payload);
        if (info.is_object() && info.contains("SdkParam")) info["SdkParam"] = "***";
        return info.dump();
    } catch (const std::exception&) {
        return "(unreadable)";
    }
}

void RaisePurchaseError() { EventDispatcher::TriggerEvent(Texts::EventOnPurchaseError); }

// A rejection the server will not change its mind about: waiting for it again only repeats it.
bool IsDefinitive(const std::string& status) { return status == "rejected"; }

// Closes a failed confirmation's order towards the SDK and drops its pending purchase when the server
// rejected it for good.
void SettleFailure(const std::string& gameOrderId, const std::string& status, const std::string& channelOrderId,
                   const std::string& productId, const std::string& paymentChannel) {
    // The SDK is told whatever the status is. With a status other than "rejected" the pending
    // entry stays, so a later batch check can still settle the purchase.
    UserData::DoBuyFinished(channelOrderId, productId, paymentChannel);
    if (IsDefinitive(status) && !gameOrderId.empty()) UserData::RemovePurchaseRequest(gameOrderId);
}

// The completion of "validate_pay" and "repair_pay"; the repair raises nothing towards the player.
void OnQueryFinished(bool success, const std::optional<std::string>& payload, const std::string& gameOrderId,
                     bool repair) {
    if (!success) {
        if (!repair) {
            // Looked up before SettleFailure below, which may remove the entry and with it the
            // product id the callback needs.
            const PurchaseRequest* pending = UserData::GetPurchaseRequest(gameOrderId);
            if (UserData::OnPurchaseCancel && pending) UserData::OnPurchaseCancel(pending->ProductId);
            RaisePurchaseError();
        }
        // A failed call brings no payload and says nothing about the order, so the pending entry
        // is left for a later check.
        if (payload && !payload->empty()) {
            try {
                auto query = ReadPayload<PurchaseQueryResponse>(*payload, "PurchaseQueryResponse");
                // The order named in the reply takes precedence over the one asked about. A repair
                // has no id of its own, so if the reply names none either, SettleFailure removes
                // nothing from the list.
                SettleFailure(query.GameOrderId.empty() ? gameOrderId : query.GameOrderId, query.Status,
                              query.ChannelOrderId, query.ProductId, query.PaymentChannel);
            } catch (const std::exception& e) {
                engine::Debug::LogWarning(std::string("PurchaseQueryResponse unreadable: ") + e.what());
            }
        }
    } else {
        try {
            auto query = ReadPayload<PurchaseQueryResponse>(payload.value_or(""), "PurchaseQueryResponse");
            // Safe to reach more than once for an order, as DoPayPurchase recognises ids it has
            // already recorded.
            UserData::DoPayPurchase(query.ProductId, query.OrderId, query.GameOrderId, query.ChannelOrderId,
                                    query.PaymentChannel, query.Rewards.value_or(std::vector<RewardInfo>{}),
                                    query.IsSandbox);
            // Must follow the grant: for a SummerShop product DoPayPurchase reads SelectedId from
            // the pending entry and would fall back to 0 if it were gone.
            UserData::RemovePurchaseRequest(query.GameOrderId);
        } catch (const std::exception& e) {
            engine::Debug::LogWarning(std::string("PurchaseQueryResponse unreadable: ") + e.what());
        }
    }
    UserData::SaveUserData();
    // Cleared whatever the result, so a later failure message for this order is put to the server
    // again.
    UserData::lastQueryOrderId.clear();
}

// The payment confirmation of an "OnPaySuccess" or "OnPayFailed" message.
void OnPayResult(const nlohmann::json& message, bool paid) {
    // The game order id decides the route. With it the order is confirmed through "validate_pay";
    // without it the server gets the channel's own details through "repair_pay" to work out which
    // purchase was meant.
    const std::string id = Text(message, "gameOrderId");
    const std::string receipt = Text(message, "receipt");
    const std::string errMsg = Text(message, "errMsg");
    if (id.empty()) {
        const auto time = message.find("purchaseTime");
        // A missing or non-numeric time becomes 0, which DoRepairPay leaves out of the request.
        const double purchaseTime = time != message.end() && time->is_number() ? time->get<double>() : 0.0;
        UserData::DoRepairPay(receipt, errMsg, Text(message, "paymentChannel"), Text(message, "channelOrderId"),
                              Text(message, "productId"), purchaseTime,
                              [](bool success, const std::optional<std::string>& payload) {
                                  // The empty id and the repair flag keep the cancel callback and
                                  // the error event from firing for a payment the client cannot
                                  // match to an order.
                                  OnQueryFinished(success, payload, {}, true);
                              });
        return;
    }
    if (paid) {
        PurchaseRequest* pending = UserData::GetPurchaseRequest(id);
        // Tests for the key, so a message without a receipt does not wipe one stored earlier. The
        // receipt is saved before the query goes out, and a later batch check sends it along with
        // the entry.
        if (pending && message.contains("receipt")) {
            pending->Receipt = receipt;
            UserData::SaveUserData();
        }
        UserData::lastQueryOrderId = id;
    } else if (id == UserData::lastQueryOrderId) {
        const PurchaseRequest* pending = UserData::GetPurchaseRequest(id);
        if (UserData::OnPurchaseCancel && pending) UserData::OnPurchaseCancel(pending->ProductId);
        return;
    }
    // A failure message is put to the server as well, with its error text; the reply and not the
    // message settles the order.
    UserData::DoQueryPay(id, receipt, errMsg, [id](bool success, const std::optional<std::string>& payload) {
        OnQueryFinished(success, payload, id, false);
    });
}

// The reply's payload after the merge, for the requests answered with a GameRpcResponse.
void ReplyWithPayload(const RpcAnswer& answer, const char* name, const UserData::PayReply& onFinished) {
    // Receive comes before the callback, so the callback already works on merged data. A reply
    // that could not be used gives (false, none), a refusal gives false with the server's payload.
    Outcome outcome = Receive(answer);
    request_frame::End();
    if (!outcome.response) {
        engine::Debug::LogWarning(std::string("Error ") + name + ": " + outcome.error);
        if (onFinished) onFinished(false, std::nullopt);
        return;
    }
    if (onFinished) onFinished(outcome.response->IsSuccess, outcome.response->Payload);
}

}  // namespace

// ---- The pending list ----

void UserData::AddPurchaseRequest(PurchaseRequest purchaseRequest) {
    engine::Debug::Log("AddPurchaseRequest: " + purchaseRequest.GameOrderId);
    // Appended without a check for duplicates; the lookups return the first match, so the older
    // entry wins.
    PurchaseRequestList.push_back(std::move(purchaseRequest));
    SaveUserData();
}

void UserData::RemovePurchaseRequest(const std::string& gameOrderId) {
    // Removes every entry with this id, and the data is saved only if something was actually
    // removed.
    const auto removed = std::erase_if(PurchaseRequestList,
                                       [&](const PurchaseRequest& request) { return request.GameOrderId == gameOrderId; });
    engine::Debug::Log("RemovePurchaseRequest: " + gameOrderId + ", index: " + std::to_string(removed));
    if (removed > 0) SaveUserData();
}

// The pointer leads into the vector and becomes invalid once an entry is added or removed. Reply
// callbacks therefore keep the id and look the entry up again.
PurchaseRequest* UserData::GetPurchaseRequest(const std::string& gameOrderId) {
    for (PurchaseRequest& request : PurchaseRequestList) {
        if (request.GameOrderId == gameOrderId) return &request;
    }
    return nullptr;
}

// With several pending purchases of one product this returns the one added first.
PurchaseRequest* UserData::GetPurchaseRequestByProductId(const std::string& productId) {
    for (PurchaseRequest& request : PurchaseRequestList) {
        if (request.ProductId == productId) return &request;
    }
    return nullptr;
}

// Hands out the live list, not a copy; changes made through it reach the device with the next
// save.
std::vector<PurchaseRequest>& UserData::GetPurchaseRequestList() { return PurchaseRequestList; }

// The three lists are written together, under the keys LoadPurchaseLists reads them back from.
void UserData::SavePurchaseLists() {
    UserPrefsX::SetString(Texts::PPKey_PurchaseRequestList, json_record::WriteRecord(PurchaseRequestList).dump());
    UserPrefsX::SetString(Texts::PPKey_PurchasedOrderList, nlohmann::json(PurchasedOrderList).dump());
    UserPrefsX::SetString(Texts::PPKey_PurchasedGameIdList, nlohmann::json(PurchasedGameIdList).dump());
}

void UserData::LoadPurchaseLists() {
    // An unreadable list is logged and left empty; the server's batch is what settles purchases.
    auto read = [](const char* key, auto& list) {
        using List = std::remove_reference_t<decltype(list)>;
        // Emptied first, so a missing or unreadable value cannot leave entries from an earlier
        // load behind.
        list.clear();
        const std::string text = UserPrefsX::GetString(key);
        // Nothing saved yet is a normal state and is not logged as an error.
        if (text.empty()) return;
        try {
            list = json_record::ReadRecord<List>(json_record::ParseJson(text, key), key);
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("UserData: the saved ") + key + " is unreadable: " + e.what());
        }
    };
    read(Texts::PPKey_PurchaseRequestList, PurchaseRequestList);
    read(Texts::PPKey_PurchasedOrderList, PurchasedOrderList);
    read(Texts::PPKey_PurchasedGameIdList, PurchasedGameIdList);
}

// ---- Requests ----

void UserData::DoPreparePay(const std::string& productId, const std::string& riskControlInfo,
                            const std::string& paymentChannel, PayReply onFinished) {
    PurchasePrepareRequest request;
    request.PaymentChannel = paymentChannel;
    request.ProductId = productId;
    request.RiskControlInfo = riskControlInfo;
    // Without the SDK hook the request says false; the test for the hook has to come first,
    // because calling an empty std::function throws.
    request.RunCloud = paymentSdk.IsRunCloud && paymentSdk.IsRunCloud();
    request_frame::Begin();
    Call("create_order", UserPrefsX::ToJson(request), [onFinished](const RpcAnswer& answer) {
        request_frame::End();
        if (answer.Error) {
            engine::Debug::LogWarning("Error DoPreparePay: " + answer.Error->Message);
            if (onFinished) onFinished(false, std::nullopt);
            return;
        }
        try {
            // This reply is read as its own type and does not pass through Receive, so IsSuccess
            // and the payload come straight from the answer.
            auto reply = ReadPayload<PurchasePrepareResponse>(answer.Payload, "PurchasePrepareResponse");
            if (onFinished) onFinished(reply.IsSuccess, reply.Payload);
        } catch (const std::exception& e) {
            engine::Debug::LogWarning(std::string("Error DoPreparePay: ") + e.what());
            if (onFinished) onFinished(false, std::nullopt);
        }
    });
}

void UserData::DoQueryPay(const std::string& gameOrderId, const std::string& receipt, const std::string& errMsg,
                          PayReply onFinished) {
    nlohmann::ordered_json payload = {{"GameOrderId", gameOrderId}};
    // Receipt and ErrMsg are sent only when there is something in them, so the server sees an
    // absent key and not an empty value.
    if (!receipt.empty()) payload["Receipt"] = receipt;
    if (!errMsg.empty()) payload["ErrMsg"] = errMsg;
    request_frame::Begin();
    Call("validate_pay", UserPrefsX::ToJson(payload),
         [onFinished](const RpcAnswer& answer) { ReplyWithPayload(answer, "DoVaildatePay", onFinished); });
}

void UserData::DoRepairPay(const std::string& receipt, const std::string& errMsg, const std::string& paymentChannel,
                           const std::string& channelOrderId, const std::string& productId, double purchaseTime,
                           PayReply onFinished) {
    // Starts as an explicit object: a default-constructed value is null, and would be sent as null
    // instead of {} if all the fields below were empty.
    nlohmann::ordered_json payload = nlohmann::ordered_json::object();
    for (const auto& [key, value] : {std::pair<const char*, const std::string&>{"Receipt", receipt},
                                     {"ErrMsg", errMsg},
                                     {"PaymentChannel", paymentChannel},
                                     {"ChannelOrderId", channelOrderId},
                                     {"ProductId", productId}}) {
        // Whatever the channel did not report is left out, so the request names just the details
        // that are known.
        if (!value.empty()) payload[key] = value;
    }
    if (purchaseTime > 0) payload["PurchaseTime"] = purchaseTime;
    request_frame::Begin();
    Call("repair_pay", UserPrefsX::ToJson(payload),
         [onFinished](const RpcAnswer& answer) { ReplyWithPayload(answer, "DoRepairPay", onFinished); });
}

void UserData::DoPurchaseVaildate(const std::string& productId, const std::string& orderId,
                                  const std::string& gameOrderId, const nlohmann::json& receipt,
                                  VaildateReply onFinished) {
    // The receipt is dumped and parsed again to convert it to the ordered type; it stays nested
    // JSON and does not turn into a quoted string. A receipt of null is sent as null.
    nlohmann::ordered_json payload = {{"productId", productId},
                                      {"orderId", orderId},
                                      {"gameOrderId", gameOrderId},
                                      {"receipt", nlohmann::ordered_json::parse(receipt.dump())},
                                      {"channel", GameDataManager::channel}};
    request_frame::Begin();
    Call("purchase_validate", UserPrefsX::ToJson(payload), [onFinished](const RpcAnswer& answer) {
        Outcome outcome = Receive(answer);
        request_frame::End();
        // Stays empty for a failed call and for an unreadable payload, so the single test below
        // covers both.
        std::optional<PurchaseVaildateResult> result;
        if (outcome.response) {
            try {
                result = ReadPayload<PurchaseVaildateResult>(outcome.response->Payload, "PurchaseVaildateResult");
            } catch (const std::exception& e) {
                outcome.error = e.what();
            }
        }
        if (!result) {
            engine::Debug::LogWarning("Error DoPurchaseVaildate: " + outcome.error);
            if (onFinished) onFinished(false, {}, false);
            return;
        }
        // The verdict is the success field inside the payload, not the response's IsSuccess.
        // Absent rewards become an empty list.
        if (onFinished) onFinished(result->success, result->rewards.value_or(std::vector<RewardInfo>{}), result->isSandbox);
    });
}

void UserData::DoPurchasesVaildate(const std::vector<PurchaseRequest>& orderIds, BatchReply onFinished) {
    request_frame::Begin();
    Call("purchase_validate_batch", UserPrefsX::ToJson(orderIds), [onFinished](const RpcAnswer& answer) {
        Outcome outcome = Receive(answer);
        request_frame::End();
        std::optional<std::vector<PurchaseResult>> results;
        // The batch as a whole has to be accepted before its rows are read; whether a single
        // purchase went through is told by that row's own Success.
        if (outcome.response && outcome.response->IsSuccess) {
            try {
                results = json_record::ReadTable<PurchaseResult>(
                    json_record::ParseJson(outcome.response->Payload, "PurchaseResult"), "PurchaseResult");
            } catch (const std::exception& e) {
                outcome.error = e.what();
            }
        } else if (outcome.response) {
            outcome.error = "refused";
        }
        if (!results) {
            engine::Debug::LogWarning("Error DoPurchasesVaildate: " + outcome.error);
            // The empty list means that nothing is known about the purchases, not that they were
            // rejected.
            if (onFinished) onFinished(false, {});
            return;
        }
        if (onFinished) onFinished(true, *results);
    });
}

// ---- The Android side's payment messages ----

void UserData::OnPreparePay(const nlohmann::json& message) {
    // At this stage the id is the one the pending entry was created with. The server's own id
    // replaces it once the order has been created.
    const std::string id = Text(message, "gameOrderId");
    // The preparation failed before any order was requested, so the pending entry can go without
    // asking the server.
    if (Text(message, "param") == "Failed") {
        engine::Debug::Log("OnPreparePay Failed:" + Text(message, "param"));
        RaisePurchaseError();
        RemovePurchaseRequest(id);
        return;
    }
    DoPreparePay(Text(message, "productId"), Text(message, "riskControlInfo"), Text(message, "paymentChannel"),
                 [id](bool success, const std::optional<std::string>& payload) {
                     if (!success) {
                         engine::Debug::Log("DoPreparePay failed:" + payload.value_or(""));
                         RemovePurchaseRequest(id);
                         RaisePurchaseError();
                         SaveUserData();
                         return;
                     }
                     engine::Debug::Log("DoPreparePay success:" + WithoutSdkParam(payload.value_or("")));
                     PurchasePrepareInfo info;
                     try {
                         info = ReadPayload<PurchasePrepareInfo>(payload.value_or(""), "PurchasePrepareInfo");
                     } catch (const std::exception& e) {
                         // An order the client cannot read cannot be paid: settle it as refused.
                         engine::Debug::LogWarning(std::string("PurchasePrepareInfo unreadable: ") + e.what());
                         RemovePurchaseRequest(id);
                         RaisePurchaseError();
                         return;
                     }
                     // Looked up again because the list may have changed while the request ran.
                     // Without an entry the purchase still goes ahead, just with nothing to
                     // update.
                     PurchaseRequest* pending = GetPurchaseRequest(id);
                     engine::Debug::Log("GameOrderId:" + id + " isExist:" + (pending ? "True" : "False"));
                     if (pending) {
                         // From here on the entry is found under the server's id, the one handed
                         // to the SDK below. It is saved before DoBuy, so a payment reported after
                         // a restart can still be matched to its entry.
                         pending->GameOrderId = info.GameOrderId;
                         SaveUserData();
                     }
                     if (paymentSdk.DoBuy) {
                         paymentSdk.DoBuy(info.ProductId, info.Price, info.GameOrderId, info.ProductName, info.SdkParam,
                                          info.PaymentChannel);
                     }
                 });
}

void UserData::OnPaySuccess(const nlohmann::json& message) { OnPayResult(message, true); }

void UserData::OnPayFailed(const nlohmann::json& message) { OnPayResult(message, false); }

void UserData::OnIAP(const nlohmann::json& message) {
    // Purchases reported here are confirmed through "purchase_validate", with the receipt taken
    // from the message. Any param other than "Success" counts as a failure.
    const std::string productId = Text(message, "productId");
    const std::string gameOrderId = Text(message, "gameOrderId");
    if (Text(message, "param") != "Success") {
        engine::Debug::Log("IAP Error");
        // Has to happen before the removal below, after which the entry could no longer supply its
        // product id.
        const PurchaseRequest* pending = GetPurchaseRequest(gameOrderId);
        if (OnPurchaseCancel && pending) OnPurchaseCancel(pending->ProductId);
        RemovePurchaseRequest(gameOrderId);
        RaisePurchaseError();
        return;
    }
    const std::string orderId = Text(message, "orderId");
    const std::string channelOrderId = Text(message, "channelOrderId");
    const std::string paymentChannel = Text(message, "paymentChannel");
    // Passed on as JSON of whatever shape it has, or as null when the message carries none.
    const nlohmann::json receipt = message.contains("receipt") ? message["receipt"] : nlohmann::json();
    // The lambda captures copies, because the reply can arrive long after the message and these
    // locals are gone.
    DoPurchaseVaildate(productId, orderId, gameOrderId, receipt,
                       [=](bool success, const std::vector<RewardInfo>& rewards, bool isSandbox) {
                           if (success) {
                               DoPayPurchase(productId, orderId, gameOrderId, channelOrderId, paymentChannel, rewards,
                                             isSandbox);
                               // After the grant, since the grant may still need the SelectedId of
                               // this entry.
                               RemovePurchaseRequest(gameOrderId);
                           } else {
                               // The pending entry is kept here, as this branch also covers a call
                               // that failed on the way; CheckPendingPurchases can send it again.
                               if (OnPurchaseCancel) OnPurchaseCancel(productId);
                               RaisePurchaseError();
                               DoBuyFinished(channelOrderId, productId, paymentChannel);
                           }
                           SaveUserData();
                       });
}

// ---- Settling ----

void UserData::CheckBuyResults(const std::vector<PurchaseRequest>& purchaseList, BatchReply onFinished) {
    // Settles each purchase by its own result, so granted, rejected and undecided ones can share a
    // batch. If the batch call itself failed, the whole list stays pending.
    DoPurchasesVaildate(purchaseList, [onFinished](bool success, const std::vector<PurchaseResult>& results) {
        if (success) {
            for (const PurchaseResult& result : results) {
                if (result.Success) {
                    DoPayPurchase(result.ProductId, result.OrderId, result.GameOrderId, result.ChannelOrderId,
                                  result.PaymentChannel, result.Rewards.value_or(std::vector<RewardInfo>{}),
                                  result.IsSandbox);
                    RemovePurchaseRequest(result.GameOrderId);
                } else {
                    // A missing status reads as empty, which is not definitive, so the purchase
                    // stays pending and is asked about again with the next batch.
                    SettleFailure(result.GameOrderId, result.Status.value_or(""), result.ChannelOrderId,
                                  result.ProductId, result.PaymentChannel);
                }
            }
            SaveUserData();
        }
        // Runs after the settling and also for a failed batch, so the caller gets its answer in
        // both cases.
        if (onFinished) onFinished(success, results);
    });
}

void UserData::CheckPendingPurchases() {
    // With nothing pending no request is sent.
    if (PurchaseRequestList.empty()) return;
    CheckBuyResults(PurchaseRequestList);
}

void UserData::DoPayPurchase(const std::string& pid, const std::string& orderId, const std::string& gameOrderId,
                             const std::string& channelOrderId, const std::string& paymentChannel,
                             const std::vector<RewardInfo>& rewards, bool isSandbox) {
    engine::Debug::Log("DoPayPurchase: " + pid + "," + orderId + "," + gameOrderId);
    // One matching id is enough. With order A1 and game order G1 recorded, a confirmation carrying
    // A2 and G1 counts as granted already, so the same purchase confirmed by two routes gives its
    // goods once.
    if (Contains(PurchasedOrderList, orderId) || Contains(PurchasedGameIdList, gameOrderId)) {
        engine::Debug::Log("DoPayPurchase: OrderId:" + orderId + "," + gameOrderId + " already exist.");
        // Granted before: the player has the goods, and the SDK holds the order open until it is told.
        EventDispatcher::TriggerEvent(Texts::EventOnPurchaseSucceed);
        DoBuyFinished(channelOrderId, pid, paymentChannel);
        return;
    }
    // Recorded and saved before the handler runs: a second confirmation arriving during the grant,
    // or after a restart, then takes the branch above and does not hand out the goods again.
    PurchasedOrderList.push_back(orderId);
    PurchasedGameIdList.push_back(gameOrderId);
    SaveUserData();

    PurchaseGrantArgs args{pid, rewards, 0};
    const PurchaseGrant grant = GetPurchaseGrant(pid);
    if (grant == PurchaseGrant::SummerShop) {
        // The player's choice is kept in the pending entry alone, which is why callers remove it
        // after this method. Without an entry the selection is 0.
        const PurchaseRequest* pending = GetPurchaseRequest(gameOrderId);
        args.selectedId = pending ? pending->SelectedId : 0;
    }
    auto handler = PurchaseGrantHandlers.find(grant);
    // Needs a known kind, a registered entry and a callable handler. A known kind without a
    // handler is logged, and the purchase is still notified below.
    const bool handled = grant != PurchaseGrant::None && handler != PurchaseGrantHandlers.end() && handler->second;
    if (grant != PurchaseGrant::None && !handled) engine::Debug::LogWarning("DoPayPurchase: no grant for " + pid);

    if (grant == PurchaseGrant::MonthCardTrial) {
        DoPayNotify(pid, orderId, isSandbox);
        // Captures by value, because the handler receives this callback and may run it after the
        // arguments are gone. The report for this kind waits until the handler calls it.
        auto finished = [pid, orderId, isSandbox] { DoPayNotifyFinished(pid, orderId, isSandbox); };
        if (handled) {
            handler->second(args, finished);
        } else {
            // Without a handler nobody else would run the callback, so the report is made right
            // away.
            finished();
        }
        return;
    }
    // These kinds need no completion signal, so they get an empty callback and the steps below
    // follow at once.
    if (handled) handler->second(args, [] {});
    DoPayNotify(pid, orderId, isSandbox);
    DoPayNotifyFinished(pid, orderId, isSandbox);
    DoBuyFinished(channelOrderId, pid, paymentChannel);
}

void UserData::DoPayNotify(const std::string& /*pid*/, const std::string& /*orderId*/, bool /*isSandbox*/) {
    // Counts the payment once for the regular quests and once for the newbie quests, before
    // listeners hear of the success and may show the progress.
    SurvivalQuestsManager::OnQuestEvent(SurvivalCompleteType::Pay, -1, 1, QuestsOperator::Add);
    SurvivalQuestsManager::OnQuestNewbie(SurvivalCompleteType::Pay, -1, 1, QuestsOperator::Add);
    EventDispatcher::TriggerEvent(Texts::EventOnPurchaseSucceed);
    if (paymentSdk.OnMenuPurchaseSucceed) paymentSdk.OnMenuPurchaseSucceed();
}

void UserData::DoPayNotifyFinished(const std::string& pid, const std::string& orderId, bool isSandbox) {
    // Without its description the price and name are unknown: nothing to report, the grant stands.
    const ProductDesc* desc = nullptr;
    // The descriptions are absent until a list has been loaded or received, so the table is tested
    // before the lookup.
    if (GameDataManager::ProductDescs) {
        auto found = GameDataManager::ProductDescs->find(pid);
        if (found != GameDataManager::ProductDescs->end()) desc = found->second.get();
    }
    if (!desc) {
        engine::Debug::LogWarning("DoPayNotifyFinished: no description of " + pid);
        return;
    }
    GameHelper::TTLogEvent("shop_buy_succeed", {{"id", pid},
                                                {"amount", std::to_string(desc->Price)},
                                                {"orderid", orderId},
                                                {"item", desc->Name},
                                                {"userid", Connection.Session.UserId},
                                                {"isSandbox", isSandbox ? "True" : "False"}});
    // Like the log event, the hooks get their price from the description, so they are not called
    // for a product that has none.
    if (OnPurchaseSuccess) OnPurchaseSuccess(pid, static_cast<float>(desc->Price));
    if (paymentSdk.DoTapPaymentSuccess) paymentSdk.DoTapPaymentSuccess(desc->Price);
}

void UserData::DoBuyFinished(const std::string& channelOrderId, const std::string& productId,
                             const std::string& paymentChannel) {
    // The SDK needs all three values to identify the order. Callers pass on what the message or
    // the server supplied, so an incomplete set is dropped here and not checked by each of them.
    if (channelOrderId.empty() || productId.empty() || paymentChannel.empty()) return;
    if (paymentSdk.DoBuyFinished) paymentSdk.DoBuyFinished(channelOrderId, productId, paymentChannel);
}

// Derives the kind of grant from the product id. The first match wins, so the order of the tests
// matters: a longer prefix or exact id has to stand before a shorter prefix that covers it.
PurchaseGrant UserData::GetPurchaseGrant(const std::string& id) {
    using G = PurchaseGrant;
    auto any = [&id](std::initializer_list<std::string_view> prefixes) {
        return std::any_of(prefixes.begin(), prefixes.end(), [&id](std::string_view p) { return StartsWith(id, p); });
    };
    // A table that has not been installed answers false, so classification falls through to the
    // tests after it.
    auto in = [&id](const std::function<bool(const std::string&)>& table) { return table && table(id); };
    if (any({"qx_diamond"})) return G::Diamond;
    // Asked before the remaining prefixes, so a product listed as a shop prop becomes Prop even if
    // its id starts with "qx_gift".
    if (in(purchaseGrantTables.IsShopProp)) return G::Prop;
    if (any({"qx_gift"})) {
        // The two ticket gifts also start with "qx_gift" and must be tested before the general
        // Gift.
        if (any({"qx_gift_secret_ticket"})) return G::SecretGift;
        if (any({"qx_gift_sweep_ticket"})) return G::SweepGift;
        return G::Gift;
    }
    // An exact match ahead of the "qx_halloween" prefix further down, which would otherwise make
    // it a FestivalGift.
    if (id == "qx_halloween_flash_sale") return G::HalloweenFlashSale;
    if (any({"qx_lowmonthcard", "qx_seniormonthcard"})) return G::MonthCard;
    if (any({"qx_purplefund", "qx_orangefund"})) return G::Fund;
    // Before "qx_firstrecharge", which is a prefix of this one: "qx_firstrechargegift_1" would
    // come out as Recharge if the two lines were swapped.
    if (any({"qx_firstrechargegift"})) return G::RechargeGiftFirst;
    if (any({"qx_firstrecharge", "qx_secondrecharge", "qx_thirdrecharge"})) return G::Recharge;
    // Before the bare "qx_sw" below: "qx_sw_ticket_1" gives ActivityShop, while "qx_sw_1" goes on
    // to RoleActivityShop.
    if (any({"qx_act_ticket", "qx_sw_ticket"})) return G::ActivityShop;
    if (any({"qx_activitybattlepass"})) return G::ActBattlePass;
    if (any({"qx_summer_ticket"})) return G::SummerShop;
    // Also has to precede the "qx_role" test, or role tickets would be classed as Role.
    if (any({"qx_role_ticket", "qx_sr_ticket", "qx_sw"})) return G::RoleActivityShop;
    if (any({"qx_goldpig"})) return G::GoldPig;
    if (any({"qx_random_gift"})) return G::LimitTimeGift;
    if (any({"qx_battlepass"})) return G::BattlePassSeasonOne;
    if (any({"qx_role"})) return G::Role;
    if (any({"qx_skin"})) {
        // The id alone does not tell an actor skin from a weapon skin, so the tables decide. An id
        // that neither table claims is a SkinGift.
        if (in(purchaseGrantTables.IsActorSkin)) return G::ActorSkin;
        if (in(purchaseGrantTables.IsWeaponSkin)) return G::WeaponSkin;
        return G::SkinGift;
    }
    if (any({"qx_special"})) return G::SpecialPackage;
    if (any({"qx_halloween"})) return G::FestivalGift;
    if (any({"qx_christmas"})) return G::ChristmasGift;
    if (any({"qx_firecracker"})) return G::Firecracker;
    if (any({"qx_newyear_discount"})) return G::NewYearGift;
    if (any({"qx_monthcard_trail"})) return G::MonthCardTrial;
    if (any({"qx_bps"})) return G::BattlePassSeason;
    if (any({"qx_svip_day"})) return G::SuperMonthCard;
    // DoPayPurchase grants nothing for None and logs no warning for it, but still records the
    // order and sends the notifications.
    return G::None;
}

// ---- Product descriptions ----

std::string UserData::GetProductFileName(const std::string& productDate) {
    // The "jrtt" channel has no suffix. For a date D it uses ProductDescs_D.dat, and a channel
    // named web uses ProductDescs_D_web.dat, so channels do not overwrite each other's lists.
    if (GameDataManager::channel == "jrtt") return "ProductDescs_" + productDate + ".dat";
    return "ProductDescs_" + productDate + "_" + GameDataManager::channel + ".dat";
}

void UserData::ReadProductDescs() {
    // Written by SaveProductDescs. Without it the file name cannot be built, so there is nothing
    // to load.
    const std::string date = engine::PlayerPrefs::GetString(kProductDateKey);
    if (date.empty()) return;
    std::optional<std::vector<ProductDesc>> list;
    try {
        list = DataFiles::ReadUserDataServiceRequest<std::vector<ProductDesc>>(GetProductFileName(date), true);
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("ReadProductDescs: ") + e.what());
    }
    // A read that threw or found no list leaves the descriptions and their date as they were.
    if (list) UpdateProductDescs(list, date);
}

void UserData::UpdateProductDescs(const std::optional<std::vector<ProductDesc>>& productDescs,
                                  const std::string& productDate) {
    // Checked before the date is set, so the date does not move on without a list to go with it.
    if (!productDescs) return;
    StaticDatas::ProductDate = productDate;
    if (!GameDataManager::ProductDescs) GameDataManager::ProductDescs.emplace();
    // Merges by Id: products that are not in this list keep their earlier description. Each one
    // listed gets a new object, so a holder of the old pointer keeps the old values.
    for (const ProductDesc& desc : *productDescs) {
        (*GameDataManager::ProductDescs)[desc.Id] = std::make_shared<ProductDesc>(desc);
    }
}

void UserData::SaveProductDescs(const std::vector<ProductDesc>& productDescs, const std::string& productDate) {
    // Date and file belong together: ReadProductDescs rebuilds the file name from this date and
    // the current channel, so both must be stored under the same date.
    engine::PlayerPrefs::SetString(kProductDateKey, productDate);
    DataFiles::WriteUserDataServiceRequest(GetProductFileName(productDate), productDescs, true);
    UpdateProductDescs(productDescs, productDate);
}

void UserData::OnNotificationPayResult(const std::string& content) {
    try {
        (void)ReadPayload<NotificationPayResult>(content, "NotificationPayResult");
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("OnNotificationPayResult: ") + e.what());
    }
}
