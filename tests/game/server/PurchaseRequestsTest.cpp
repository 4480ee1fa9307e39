/*
 * Checks what UserData sends for purchases, redeem codes and month cards, and how the server's
 * verdict comes back. Requests go through an in-process client that logs payloads as they are
 * sent, so Sent can be read before Answer steps the frames that deliver replies. A purchase name
 * is refused while its own request is in flight. The month card upgrade is worked out from dates
 * and a list, without a call.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/object/Runtime.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/GameDataManager.h"
#include "game/player/UserData.h"
#include "sdk/nakama/InProcessClient.h"
#include "game/server/RedeemRecords.h"

namespace {

using nlohmann::json;
using sdk::nakama::InProcessClient;

std::string Reply(bool ok, const std::string& payload) { return json{{"IsSuccess", ok}, {"Payload", payload}}.dump(); }

class PurchaseRequests : public ::testing::Test {
protected:
    void SetUp() override {
        StaticsRegistry::ResetAll();
        client = std::make_shared<InProcessClient>();
        UserData::Connection.Init(client, sdk::nakama::Session{"token", "", "user", "name", {}});
    }
    void TearDown() override { StaticsRegistry::ResetAll(); }
    void Answer() { runtime.StepFrames(2, 0.02f); }
    // A missing call makes at throw, which fails the test; a call without a payload reads as an
    // empty string.
    std::string Sent(std::size_t index = 0) const { return client->Calls().at(index).Payload.value_or(""); }

    engine::Runtime runtime;
    std::shared_ptr<InProcessClient> client;
};

TEST_F(PurchaseRequests, ANameInFlightRefusesItsSecondRequestOnlyAndTheVerdictIsTheServers) {
    client->Register("purchase", [](const std::string& payload) {
        const std::string name = json::parse(payload).value("productName", "");
        return Reply(name != "Refused", "p-" + name);
    });
    std::vector<std::string> answers;
    // The returned callback keeps its own copy of who, because it is called after record's
    // parameter is gone.
    auto record = [&](const std::string& who) {
        return [&answers, who](bool ok, const std::string& payload) { answers.push_back(who + (ok ? " ok " : " no ") + payload); };
    };
    UserData::DoPurchase("PayEnergy", std::nullopt, "钻石购买体力", record("first"));
    UserData::DoPurchase("PayEnergy", std::nullopt, "钻石购买体力", record("second"));
    UserData::DoPurchase("Refused", std::string("12"), "s", record("other"));
    EXPECT_EQ(answers, std::vector<std::string>{"second no "}) << "refused at once";
    ASSERT_EQ(client->Calls().size(), 2u) << "the refused one sends nothing";
    // A missing payload is sent as an explicit null and a given one as a string, with the keys in
    // this order.
    EXPECT_EQ(Sent(0), R"({"productName":"PayEnergy","payload":null,"source":"钻石购买体力"})");
    EXPECT_EQ(Sent(1), R"({"productName":"Refused","payload":"12","source":"s"})");
    Answer();
    // A refusal by the server still delivers its payload, while the local refusal had an empty
    // one.
    EXPECT_EQ(answers, (std::vector<std::string>{"second no ", "first ok p-PayEnergy", "other no p-Refused"}));
    EXPECT_FALSE(UserData::isRpcRequest);
}

TEST_F(PurchaseRequests, AFailedCallAnswersFalseAndFreesTheName) {
    std::vector<bool> answers;
    UserData::DoPurchase("PayEnergy", std::nullopt, "s", [&](bool ok, const std::string&) { answers.push_back(ok); });
    // No handler is registered yet, so this first call fails and answers false.
    Answer();
    runtime.StepFrames(40, 0.3f);  // past the debounce window of game time, whatever it counts from
    client->Register("purchase", [](const std::string&) { return Reply(true, ""); });
    UserData::DoPurchase("PayEnergy", std::nullopt, "s", [&](bool ok, const std::string&) { answers.push_back(ok); });
    Answer();
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST_F(PurchaseRequests, RedeemAndMonthCardRequestsSendTheirPayloadsAsTheyStand) {
    client->Register("redeem_code", [](const std::string&) {
        return Reply(false, R"({"IsSuccess":false,"Message":"兑换码已使用","Rewards":null})");
    });
    client->Register("recharge_month_card_handler", [](const std::string&) { return Reply(true, "done"); });
    std::optional<RedeemCodeResponse> redeemed;
    // Starts as true so that the false checked below must come from the callback.
    bool redeemOk = true;
    UserData::DoRedeemCode({"  CODE 1 "}, [&](bool ok, const std::optional<RedeemCodeResponse>& reply) {
        redeemOk = ok;
        redeemed = reply;
    });
    std::optional<std::string> handled;
    UserData::DoRechargeMonthCardHandler("GetMonthCardRechargeReward", std::nullopt,
                                         [&](bool ok, const std::optional<std::string>& payload) {
                                             EXPECT_TRUE(ok);
                                             handled = payload;
                                         });
    EXPECT_EQ(Sent(0), R"({"Code":"  CODE 1 "})");
    EXPECT_EQ(Sent(1), R"({"handlerName":"GetMonthCardRechargeReward","payload":null})");
    Answer();
    EXPECT_FALSE(redeemOk);
    // The reply is parsed even when the server refuses the code, because its Message says why.
    ASSERT_TRUE(redeemed);
    EXPECT_EQ(redeemed->Message, "兑换码已使用");
    EXPECT_EQ(handled, "done");
}

TEST_F(PurchaseRequests, TheUpgradeIndexIsTheDaysLeftRoundedUpLessOneInsideTheList) {
    GameDataManager::PaymentChannel = "tap";
    const DateTime now = DateTime(2026, 1, 10, 12, 0, 0);
    const std::vector<std::string> four = {"d1", "d2", "d3", "d4"};
    const std::vector<std::string> two = {"d1", "d2"};
    struct Case {
        double daysLeft;
        const std::vector<std::string>* list;
        int index;
    };
    // The index is the days rounded up, less one, then kept inside the list: 3.2 becomes 4 and
    // gives 3, cut to 1 for a list of two; -2 gives -3, raised to 0. Exactly 1.0 gives 0, so a
    // whole day is not rounded up to a second one.
    for (const Case& c : {Case{3.2, &four, 3}, Case{3.2, &two, 1}, Case{1.0, &four, 0}, Case{0.5, &four, 0},
                          Case{-2, &four, 0}}) {
        const auto left = std::chrono::duration_cast<TimeSpan>(std::chrono::duration<double, std::ratio<86400>>(c.daysLeft));
        MonthCardRequest request = UserData::MonthCardUpgradeRequest(now, now + left, *c.list);
        // Days holds this index and not a number of days.
        EXPECT_EQ(request.Days, c.index) << c.daysLeft;
        EXPECT_EQ(request.PlayId, (*c.list)[static_cast<std::size_t>(c.index)]) << c.daysLeft;
        EXPECT_EQ(request.PaymentChannel, "tap");
    }
}

}  // namespace
