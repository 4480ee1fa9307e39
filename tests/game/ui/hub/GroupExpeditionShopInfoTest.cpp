// The expedition shop cell: its row shown, a buy refused locally one coin short and sent with exactly
// the price, the granted rewards shown once the server accepts.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/EventHandler.h"
#include "game/data/Texts.h"
#include "game/ui/hub/widgets/GroupExpeditionShopInfo.h"
#include "sdk/nakama/InProcessClient.h"
#include "tests/game/ui/hub/WidgetFixture.h"

namespace widgettest {
namespace {

// Every test starts from the same setup: an in-process server that accepts the purchase, a cell on
// the canvas, and two listeners that record tips and reward pop-ups in the order they arrive.
class ExpeditionShopCell : public WidgetTest {
protected:
    ExpeditionShopCell() {
        server = std::make_shared<sdk::nakama::InProcessClient>();
        UserData::Connection.Init(server, sdk::nakama::Session{"token", "", "me", "name", {}});
        // Payload is JSON text inside JSON, so the reward list has to be parsed a second time
        // after the reply itself.
        server->Register("purchase", [](const std::string&) {
            return nlohmann::json{{"IsSuccess", true}, {"Payload", R"([{"Type":"GoldenKey","Count":1}])"}}.dump();
        });
        EventDispatcher::AddEventListener(Texts::EventOnShowTipMessage,
                                          EventHandler<std::string>(this, [this](std::string tip) { tips.push_back(tip); }));
        EventDispatcher::AddEventListener(Texts::EventShowRewardUI,
                                          EventHandler<std::vector<RewardInfo>>(this, [this](std::vector<RewardInfo> r) { shown.push_back(r); }));
        cell = GroupExpeditionShopInfo::Create(canvas);
        row.Id = 4;
        row.Desc = "金钥匙";
        row.Reward.Type = RewardType::GoldenKey;
        row.Reward.Count = 2;
        row.Cost = 200;
        // The currencies have to exist before a test writes ExpeditionCoin through them.
        UserData::userCurrencies.emplace();
    }
    ~ExpeditionShopCell() override {
        // One more frame runs while the connection is still in place; only then is it replaced by
        // an empty one.
        Frames(1);
        UserData::Connection = {};
    }
    std::shared_ptr<sdk::nakama::InProcessClient> server;
    GroupExpeditionShopInfo* cell = nullptr;
    ExchangeInfo row;
    std::vector<std::string> tips;
    std::vector<std::vector<RewardInfo>> shown;
};

TEST_F(ExpeditionShopCell, TheCellBuildsFromItsLayoutAndShowsItsRow) {
    ASSERT_NE(cell, nullptr) << "the layout builds";
    // The index 3 differs from the row's Id 4, so the checks on CachedIndex and on the sent
    // payload can tell which of the two the cell uses.
    cell->Init(row, 3);
    EXPECT_EQ(cell->TextName->text, "金钥匙");
    EXPECT_EQ(cell->TextCount->text, "x2");
    EXPECT_EQ(cell->TextPrice->text, "200");
    EXPECT_EQ(cell->CachedIndex(), 3);
}

TEST_F(ExpeditionShopCell, ABuyIsSentWithExactlyThePriceAndRefusedOneCoinShort) {
    ASSERT_NE(cell, nullptr);
    cell->Init(row, 3);
    Frames(1);
    // The price is 200, so 199 is the largest balance that must still be refused, and 200 below is
    // the smallest that must pass.
    UserData::userCurrencies->ExpeditionCoin = 199;
    cell->OnClickBtnBuy();
    Frames(1);
    EXPECT_EQ(tips, std::vector<std::string>{"远征币不足"});
    EXPECT_TRUE(server->Calls().empty()) << "refused before asking";

    UserData::userCurrencies->ExpeditionCoin = 200;
    // This press goes through the button itself, whereas the refused attempt called the handler
    // directly.
    ASSERT_TRUE(Driver().Press("GroupExpeditionShopInfo(Clone)/BtnBuy"));
    Frames(2);
    ASSERT_EQ(server->Calls().size(), 1u);
    const auto sent = nlohmann::json::parse(server->Calls()[0].Payload.value_or("{}"));
    EXPECT_EQ(sent["productName"], "GroupExpeditionShopInfo");
    EXPECT_EQ(sent["payload"], "3") << "the row's index as a bare number";
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0][0].Type, RewardType::GoldenKey);
    // The one tip is still the refusal from the first attempt; the accepted buy adds none.
    EXPECT_EQ(tips.size(), 1u);
}

}  // namespace
}  // namespace widgettest
