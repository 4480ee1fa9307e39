/*
 * Checks a purchase from pending entry through order, payment and grant to closing, against a shop
 * server in the same process. UserData keeps the pending list: create_order gives an entry its
 * server id, validate_pay or the login batch sends its receipt, and the server's status decides
 * whether it is granted, dropped or left. The fixture records the results in bought, granted and
 * closed and counts the purchase events. Replies arrive when frames are stepped, so a check placed
 * before Answer sees a request still in flight.
 */
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventHandler.h"
#include "game/core/GameEventManager.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "game/player/UserPrefsX.h"
#include "sdk/nakama/InProcessClient.h"

namespace {

using nlohmann::json;
using sdk::nakama::InProcessClient;

// A shop server: an order is paid when its receipt reads "paid:" + its game order id, granted once
// (a repeat answers the first grant), and rejected for good by any other receipt.
struct ShopServer {
    struct Order {
        std::string product;
        std::string status = "pending";
        std::string orderId;
    };
    std::map<std::string, Order> orders;
    int created = 0;

    // Both validation calls go through here, so a single confirmation and a batch cannot disagree.
    // For an unknown id the answer has no Status, which the callers read as not granted.
    json Settle(const std::string& id, const std::string& receipt) {
        json query = {{"GameOrderId", id}, {"ChannelOrderId", "ch-" + id}, {"PaymentChannel", "tap"}};
        auto found = orders.find(id);
        if (found == orders.end()) return query;
        Order& order = found->second;
        query["ProductId"] = order.product;
        // An empty receipt decides nothing, and the order can still be paid later. Once the status
        // has changed this block is skipped, so a second "paid:srv-1" gets the same "o-srv-1"
        // back, and a good receipt cannot revive a rejected order.
        if (order.status == "pending" && !receipt.empty()) {
            order.status = receipt == "paid:" + id ? "granted" : "rejected";
            if (order.status == "granted") order.orderId = "o-" + id;
        }
        query["Status"] = order.status;
        query["OrderId"] = order.orderId;
        query["Rewards"] = json::array({{{"Id", 1}, {"Type", 0}, {"Count", 10}}});
        return query;
    }

    static std::string Reply(bool ok, const json& payload) {
        // The payload travels as a string inside the envelope. Text that is already JSON passes as
        // it is, since dumping it again would put it in a second pair of quotes.
        return json{{"IsSuccess", ok}, {"Payload", payload.is_string() ? payload.get<std::string>() : payload.dump()}}.dump();
    }

    void Serve(InProcessClient& client) {
        client.Register("create_order", [this](const std::string& payload) {
            const std::string product = json::parse(payload).value("ProductId", "");
            // The counter lives in the shop, which outlives a Restart, so ids are not reused:
            // srv-1 is followed by srv-2 even after a kill.
            const std::string id = "srv-" + std::to_string(++created);
            orders[id].product = product;
            json info = {{"GameOrderId", id}, {"SdkParam", "secret-sign"}, {"ProductId", product},
                         {"ProductName", "Gems"}, {"Price", 600}, {"PaymentChannel", "tap"}};
            return Reply(true, info.dump());
        });
        client.Register("validate_pay", [this](const std::string& payload) {
            json request = json::parse(payload);
            json query = Settle(request.value("GameOrderId", ""), request.value("Receipt", ""));
            return Reply(query.value("Status", "") == "granted", query);
        });
        client.Register("purchase_validate_batch", [this](const std::string& payload) {
            json results = json::array();
            for (const json& p : json::parse(payload)) {
                json query = Settle(p.value("GameOrderId", ""), p.value("Receipt", ""));
                query["Success"] = query.value("Status", "") == "granted";
                results.push_back(query);
            }
            return Reply(true, results.dump());
        });
    }
};

// A game with its server, the SDK's closing calls and the purchase events it raised.
class Payment : public ::testing::Test {
protected:
    void SetUp() override {
        StaticsRegistry::ResetAll();
        UserPrefsX::Reset();
        Start();
    }
    // The lambdas set in Start hold this fixture's address in static fields, so they are emptied
    // here; otherwise they would point at a destroyed object in the next test.
    void TearDown() override {
        EventDispatcher::Cleanup();
        GameEventManager::Cleanup();
        UserData::PurchaseGrantHandlers.clear();
        UserData::paymentSdk = {};
        UserData::purchaseGrantTables = {};
        StaticsRegistry::ResetAll();
        UserPrefsX::Reset();
    }
    // A process of the game: the server's answers of an earlier one are lost with it.
    void Start() {
        runtime = std::make_unique<engine::Runtime>();
        // A new client begins with an empty call log, so Calls counts what was sent since the last
        // Restart.
        client = std::make_shared<InProcessClient>();
        shop.Serve(*client);
        UserData::Connection.Init(client, sdk::nakama::Session{"token", "", "user", "name", {}});
        // The record is loaded, so its saves (the pending list among them) reach the store.
        UserData::IsDataLoaded = true;
        UserData::paymentSdk.DoBuy = [this](const std::string&, int, const std::string& id, const std::string&,
                                            const std::string&, const std::string&) { bought.push_back(id); };
        UserData::paymentSdk.DoBuyFinished = [this](const std::string& channelOrderId, const std::string&,
                                                    const std::string&) { closed.push_back(channelOrderId); };
        UserData::PurchaseGrantHandlers[PurchaseGrant::Diamond] = [this](const PurchaseGrantArgs& args,
                                                                         const std::function<void()>&) {
            granted.push_back(args.productId);
        };
        EventDispatcher::AddEventListener(Texts::EventOnPurchaseError, EventHandler<>(this, [this] { ++errors; }));
        EventDispatcher::AddEventListener(Texts::EventOnPurchaseSucceed, EventHandler<>(this, [this] { ++succeeded; }));
    }
    // Killed: the store keeps what was saved, everything else starts afresh.
    void Restart() {
        const std::string store = UserPrefsX::ToJson(UserPrefsX::UserStore());
        EventDispatcher::Cleanup();
        StaticsRegistry::ResetAll();
        // Destroyed here so that the old runtime is gone before Start builds the next; the
        // assignment there would construct the new one first.
        runtime.reset();
        UserPrefsX::Load(store);
        Start();
        UserData::LoadUserData();
    }
    // Steps three frames of 0.02 seconds to let replies reach the game. The client logs a call and
    // runs its handler as soon as it is sent, so Calls and shop.orders can be checked before this.
    void Answer() { runtime->StepFrames(3, 0.02f); }
    int Calls(const std::string& id) const {
        int n = 0;
        for (const auto& call : client->Calls()) n += call.Id == id;
        return n;
    }
    // A purchase started and ordered: the pending entry carries the server's order id.
    std::string Order(const std::string& product) {
        const std::string guid = "guid-" + product;
        UserData::AddPurchaseRequest(PurchaseRequest(product, guid, 1000, 0));
        UserData::OnPreparePay({{"method", "OnPreparePay"}, {"param", "Success"}, {"gameOrderId", guid},
                                {"productId", product}, {"paymentChannel", "tap"}});
        Answer();
        return bought.empty() ? std::string() : bought.back();
    }
    static json Paid(const std::string& id, const std::string& receipt) {
        return {{"method", "OnPaySuccess"}, {"param", "Success"}, {"gameOrderId", id}, {"receipt", receipt}};
    }

    engine::LogCapture logs;
    std::unique_ptr<engine::Runtime> runtime;
    std::shared_ptr<InProcessClient> client;
    ShopServer shop;
    std::vector<std::string> bought, closed, granted;
    int errors = 0, succeeded = 0;
};

TEST_F(Payment, APaidOrderIsGrantedOnceRemovedAndClosed) {
    const std::string id = Order("qx_diamond_1");
    ASSERT_EQ(id, "srv-1");
    ASSERT_NE(UserData::GetPurchaseRequest("srv-1"), nullptr) << "the order id replaces the client's own";
    for (const auto& entry : logs.Entries()) EXPECT_EQ(entry.message.find("secret-sign"), std::string::npos) << "the SDK's signature is not logged";

    UserData::OnPaySuccess(Paid(id, "paid:srv-1"));
    // Checked before Answer: the receipt is kept on the pending entry at once, so a kill during
    // the confirmation does not lose it.
    EXPECT_EQ(UserData::GetPurchaseRequest(id)->Receipt, "paid:srv-1");
    Answer();
    EXPECT_EQ(granted, std::vector<std::string>{"qx_diamond_1"});
    EXPECT_TRUE(UserData::GetPurchaseRequestList().empty());
    EXPECT_EQ(closed, std::vector<std::string>{"ch-srv-1"});
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(UserData::lastQueryOrderId.empty());

    // The same confirmation again: nothing granted, reported as granted, the SDK's order closed.
    UserData::AddPurchaseRequest(PurchaseRequest("qx_diamond_1", id, 1000, 0));
    UserData::OnPaySuccess(Paid(id, "paid:srv-1"));
    Answer();
    EXPECT_EQ(granted.size(), 1u);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(succeeded, 2);
    EXPECT_EQ(closed.size(), 2u);
    EXPECT_TRUE(UserData::GetPurchaseRequestList().empty());
}

// Two moments of a kill are played through. In the first the server has not handled the receipt,
// so the batch must bring it from the saved entry; in the second the grant exists on the server
// and its reply was lost. Both must end in one grant.
TEST_F(Payment, AKilledPurchaseIsSettledOnceByTheNextLoginsBatch) {
    struct Case {
        const char* name;
        bool serverSawIt;  // killed after the server granted, before its reply arrived
    };
    for (const Case& c : {Case{"before validate_pay", false}, Case{"after the server's grant", true}}) {
        SCOPED_TRACE(c.name);
        const std::string id = Order("qx_diamond_1");
        if (!c.serverSawIt) client->Unregister("validate_pay");
        UserData::OnPaySuccess(Paid(id, "paid:" + id));
        EXPECT_EQ(shop.orders[id].status, c.serverSawIt ? "granted" : "pending");
        Restart();  // before any answer arrives
        ASSERT_EQ(UserData::GetPurchaseRequestList().size(), 1u);
        EXPECT_TRUE(granted.empty());

        UserData::CheckPendingPurchases();
        EXPECT_EQ(Calls("purchase_validate_batch"), 1);
        Answer();
        EXPECT_EQ(granted, std::vector<std::string>{"qx_diamond_1"});
        EXPECT_TRUE(UserData::GetPurchaseRequestList().empty());
        // And never again, after another restart.
        Restart();
        UserData::CheckPendingPurchases();
        EXPECT_EQ(Calls("purchase_validate_batch"), 0);
        EXPECT_EQ(UserData::PurchasedOrderList, std::vector<std::string>{"o-" + id});
        // Both rounds share one fixture and compare whole lists, so what the first round left
        // behind is emptied before the second.
        granted.clear();
        UserData::PurchasedOrderList.clear();
        UserData::PurchasedGameIdList.clear();
    }
}

TEST_F(Payment, ABatchGrantsTheConfirmedClosesTheOpenAndDropsTheRejected) {
    const std::string paid = Order("qx_diamond_1");
    const std::string open = Order("qx_diamond_2");
    const std::string rejected = Order("qx_diamond_3");
    // Receipts are written straight into the pending entries, without OnPaySuccess, so the batch
    // is the first time the server sees them.
    UserData::GetPurchaseRequest(paid)->Receipt = "paid:" + paid;
    UserData::GetPurchaseRequest(rejected)->Receipt = "forged";
    std::vector<bool> results;
    UserData::CheckBuyResults(UserData::GetPurchaseRequestList(), [&](bool ok, const std::vector<PurchaseResult>& r) {
        EXPECT_TRUE(ok);
        for (const auto& result : r) results.push_back(result.Success);
    });
    Answer();
    // Results follow the order of the list: srv-1 is paid, srv-2 has no receipt and srv-3 has a
    // wrong one. False covers two cases that the pending list tells apart: the open order stays
    // for a later try, the rejected one is removed. The SDK's order is closed for all three.
    EXPECT_EQ(results, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(granted, std::vector<std::string>{"qx_diamond_1"});
    ASSERT_EQ(UserData::GetPurchaseRequestList().size(), 1u);
    EXPECT_EQ(UserData::GetPurchaseRequestList()[0].GameOrderId, open);
    EXPECT_EQ(closed, (std::vector<std::string>{"ch-" + paid, "ch-" + open, "ch-" + rejected}));

    // A failed reply changes nothing.
    client->Unregister("purchase_validate_batch");
    UserData::CheckPendingPurchases();
    Answer();
    EXPECT_EQ(UserData::GetPurchaseRequestList().size(), 1u);
}

TEST_F(Payment, TheListIsSavedAtOnceAndRemovingAnIdRemovesEveryEntry) {
    UserData::AddPurchaseRequest(PurchaseRequest("qx_a", "twice", 1, 0));
    UserData::AddPurchaseRequest(PurchaseRequest("qx_b", "once", 2, 0));
    UserData::AddPurchaseRequest(PurchaseRequest("qx_c", "twice", 3, 0));
    EXPECT_NE(UserPrefsX::GetString(Texts::PPKey_PurchaseRequestList).find("qx_c"), std::string::npos);
    UserData::RemovePurchaseRequest("twice");
    // The entries named twice sit at 0 and 2. An index of 2 means the later one was found at its
    // first place; had entry 0 been erased before it was looked up, it would have moved to 1.
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "RemovePurchaseRequest: twice, index: 2"), 1);
    ASSERT_EQ(UserData::GetPurchaseRequestList().size(), 1u);
    EXPECT_EQ(UserData::GetPurchaseRequestList()[0].GameOrderId, "once");
    EXPECT_EQ(UserPrefsX::GetString(Texts::PPKey_PurchaseRequestList).find("twice"), std::string::npos);
}

TEST_F(Payment, ARefusedPreparationOrOrderDropsThePendingPurchase) {
    UserData::AddPurchaseRequest(PurchaseRequest("qx_diamond_1", "g1", 1, 0));
    UserData::OnPreparePay({{"method", "OnPreparePay"}, {"param", "Failed"}, {"gameOrderId", "g1"}});
    EXPECT_TRUE(UserData::GetPurchaseRequestList().empty());
    EXPECT_EQ(errors, 1);

    // Here the preparation succeeds and the order fails, so the entry goes when the failed reply
    // arrives, and DoBuy is not reached.
    client->Unregister("create_order");
    UserData::AddPurchaseRequest(PurchaseRequest("qx_diamond_1", "g2", 1, 0));
    UserData::OnPreparePay({{"method", "OnPreparePay"}, {"param", "Success"}, {"gameOrderId", "g2"}, {"productId", "qx_diamond_1"}});
    Answer();
    EXPECT_TRUE(UserData::GetPurchaseRequestList().empty());
    EXPECT_EQ(errors, 2);
    EXPECT_TRUE(bought.empty());
}

TEST_F(Payment, ACancelAfterTheConfirmationStartedOnlyTellsTheScreen) {
    std::vector<std::string> cancelled;
    UserData::OnPurchaseCancel = [&](const std::string& product) { cancelled.push_back(product); };
    const std::string id = Order("qx_diamond_1");
    // No frame is stepped after the confirmation is sent, so it is still in flight when the cancel
    // comes. The cancel message names no product, so the game has to know it from the order.
    client->Unregister("validate_pay");
    UserData::OnPaySuccess(Paid(id, "paid:" + id));
    UserData::OnPayFailed({{"method", "OnPayFailed"}, {"gameOrderId", id}, {"errMsg", "cancel"}});
    EXPECT_EQ(cancelled, std::vector<std::string>{"qx_diamond_1"});
    EXPECT_EQ(Calls("validate_pay"), 1) << "no second confirmation";
}

TEST_F(Payment, TheRepairSendsOnlyWhatTheMessageCarries) {
    struct Case {
        json message;
        std::string payload;
    };
    // These messages have no param and no game order id with a value, so what they do carry goes
    // to repair_pay. Empty strings and a zero purchaseTime are left out and method is not passed
    // on. The payload has its own field order, Receipt before ErrMsg, although json sorts the
    // message's keys by name.
    const Case cases[] = {
        {{{"method", "OnPaySuccess"}}, "{}"},
        {{{"gameOrderId", ""}, {"channelOrderId", "c9"}, {"productId", "qx_diamond_1"}, {"purchaseTime", 0}},
         R"({"ChannelOrderId":"c9","ProductId":"qx_diamond_1"})"},
        {{{"receipt", "r"}, {"errMsg", "e"}, {"paymentChannel", "tap"}, {"purchaseTime", 12.5}},
         R"({"Receipt":"r","ErrMsg":"e","PaymentChannel":"tap","PurchaseTime":12.5})"},
    };
    for (const Case& c : cases) {
        UserData::OnPaySuccess(c.message);
        // Calling back on an empty vector is undefined, so the test stops here if nothing was
        // sent.
        ASSERT_FALSE(client->Calls().empty());
        EXPECT_EQ(client->Calls().back().Id, "repair_pay");
        EXPECT_EQ(client->Calls().back().Payload.value_or(""), c.payload);
    }
}

TEST_F(Payment, EachProductIdGetsTheFirstGrantThatMatches) {
    UserData::purchaseGrantTables.IsShopProp = [](const std::string& id) { return id == "qx_prop_1" || id == "qx_diamond_prop"; };
    UserData::purchaseGrantTables.IsActorSkin = [](const std::string& id) { return id == "qx_skin_actor"; };
    UserData::purchaseGrantTables.IsWeaponSkin = [](const std::string& id) { return id == "qx_skin_weapon"; };
    using G = PurchaseGrant;
    // Many ids share a beginning, so the order of the rules matters: qx_gift_secret_ticket_2 must
    // be caught before the rule that makes qx_gift_daily a Gift, and qx_halloween_flash_sale
    // before the one for qx_halloween_2. A skin found in neither skin table falls to SkinGift, and
    // diamond without the qx_ start gets None.
    const std::pair<const char*, G> cases[] = {
        {"qx_diamond_prop", G::Diamond},  // the diamond row comes before the prop table
        {"qx_prop_1", G::Prop},
        {"qx_gift_secret_ticket_2", G::SecretGift},
        {"qx_gift_sweep_ticket", G::SweepGift},
        {"qx_gift_daily", G::Gift},
        {"qx_halloween_flash_sale", G::HalloweenFlashSale},
        {"qx_lowmonthcard", G::MonthCard},
        {"qx_seniormonthcard_1", G::MonthCard},
        {"qx_orangefund", G::Fund},
        {"qx_firstrechargegift", G::RechargeGiftFirst},
        {"qx_firstrecharge_1", G::Recharge},
        {"qx_thirdrecharge", G::Recharge},
        {"qx_sw_ticket_1", G::ActivityShop},
        {"qx_activitybattlepass_2", G::ActBattlePass},
        {"qx_summer_ticket_3", G::SummerShop},
        {"qx_sr_ticket", G::RoleActivityShop},
        {"qx_sword", G::RoleActivityShop},  // "qx_sw" but not "qx_sw_ticket"
        {"qx_goldpig_1", G::GoldPig},
        {"qx_random_gift_1", G::LimitTimeGift},
        {"qx_battlepass", G::BattlePassSeasonOne},
        {"qx_role_12", G::Role},
        {"qx_skin_actor", G::ActorSkin},
        {"qx_skin_weapon", G::WeaponSkin},
        {"qx_skin_other", G::SkinGift},
        {"qx_special_1", G::SpecialPackage},
        {"qx_halloween_2", G::FestivalGift},
        {"qx_christmas", G::ChristmasGift},
        {"qx_firecracker_1", G::Firecracker},
        {"qx_newyear_discount_1", G::NewYearGift},
        {"qx_monthcard_trail", G::MonthCardTrial},
        {"qx_bps_3", G::BattlePassSeason},
        {"qx_svip_day_30", G::SuperMonthCard},
        {"qx_unknown", G::None},
        {"diamond", G::None},
    };
    for (const auto& [id, grant] : cases) EXPECT_EQ(UserData::GetPurchaseGrant(id), grant) << id;
}

TEST_F(Payment, TheSummerTicketGetsItsChoiceAndTheTrialReportsOnlyWhenItsGrantFinished) {
    GameDataManager::ProductDescs.emplace();
    (*GameDataManager::ProductDescs)["qx_monthcard_trail"] = std::make_shared<ProductDesc>(ProductDesc{"qx_monthcard_trail", "Trial", "", 300});
    int selected = -1;
    std::function<void()> trialFinished;
    std::vector<int> paidAmounts;
    UserData::paymentSdk.DoTapPaymentSuccess = [&](int amount) { paidAmounts.push_back(amount); };
    UserData::PurchaseGrantHandlers[PurchaseGrant::SummerShop] = [&](const PurchaseGrantArgs& args, const auto&) {
        selected = args.selectedId;
    };
    UserData::PurchaseGrantHandlers[PurchaseGrant::MonthCardTrial] = [&](const PurchaseGrantArgs&,
                                                                         const std::function<void()>& finished) {
        trialFinished = finished;
    };
    // The last argument is the player's choice. DoPayPurchase is not given it, so the 7 that
    // reaches selectedId comes from the pending entry.
    UserData::AddPurchaseRequest(PurchaseRequest("qx_summer_ticket_1", "g-s", 1, 7));
    UserData::DoPayPurchase("qx_summer_ticket_1", "o-s", "g-s", "c-s", "tap", {}, false);
    EXPECT_EQ(selected, 7);

    UserData::DoPayPurchase("qx_monthcard_trail", "o-t", "g-t", "c-t", "tap", {}, false);
    EXPECT_EQ(succeeded, 2) << "the trial's notice comes first";
    EXPECT_TRUE(paidAmounts.empty());
    ASSERT_TRUE(trialFinished);
    trialFinished();
    EXPECT_EQ(paidAmounts, std::vector<int>{300});
    EXPECT_EQ(closed, std::vector<std::string>{"c-s"}) << "the trial's order is not closed";
}

TEST_F(Payment, TheProductFileIsNamedByDateAndChannel) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"jrtt", "20260101", "ProductDescs_20260101.dat"},
        {"taptap", "20260101", "ProductDescs_20260101_taptap.dat"},
    };
    for (const auto& [channel, date, name] : cases) {
        // The date is passed in but the channel is read from this static, so it must be set before
        // the call. The jrtt channel gets no suffix.
        GameDataManager::channel = channel;
        EXPECT_EQ(UserData::GetProductFileName(date), name);
    }
}

TEST_F(Payment, NewDescriptionsReplaceByIdAndKeepTheOthers) {
    UserData::UpdateProductDescs(std::nullopt, "1");
    EXPECT_FALSE(GameDataManager::ProductDescs);
    UserData::UpdateProductDescs(std::vector<ProductDesc>{{"a", "A", "", 100}, {"b", "B", "", 200}}, "1");
    // The id a occurs twice in one update and the later entry wins, so its price goes from 100 to
    // 160. The id b is missing here and keeps 200.
    UserData::UpdateProductDescs(std::vector<ProductDesc>{{"a", "A2", "", 150}, {"a", "A3", "", 160}}, "2");
    EXPECT_EQ(StaticDatas::ProductDate, "2");
    EXPECT_EQ(GameDataManager::ProductDescs->at("a")->Price, 160);
    EXPECT_EQ(GameDataManager::ProductDescs->at("b")->Price, 200);
}

}  // namespace
