// The shop's chests on the local server: the prices, the guarantee counters from 10, 10 and 50 and the
// purple piece at their end, the video chest's three a day a minute apart, and the month card's badge.
#include <functional>

#include <gtest/gtest.h>

#include "apps/local-server/Database.h"
#include "tests/apps/local-server/TestClient.h"

namespace local_server_test {
namespace {

using json = nlohmann::json;

// Every test gets a fixture of its own, so a fresh server, database and player; counters and
// purchases never carry over from one test to the next.
class LocalServerShop : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test works on a player whose
    // data could not be fetched.
    void SetUp() override {
        c.LoginDevice("device-shop-0001");
        ASSERT_FALSE(c.Rpc("get_user_datas").is_null());
    }
    // Changes the player's stored blocks, or the server's own bookkeeping of them.
    void Edit(const std::function<void(json&)>& change, const char* column = "blocks") {
        // This is a second connection to the database of a running server, closed when Edit
        // returns. The statements have no WHERE clause, so they rely on the server holding one
        // player.
        local_server::Database db(s.dataDir + "/server.db");
        // A column name cannot be bound as a parameter, so it is put into the SQL text; pass only
        // literals such as "blocks" or "meta".
        auto value = json::parse(db.Text(std::string("SELECT ") + column + " FROM records").value_or("{}"));
        change(value);
        db.Exec(std::string("UPDATE records SET ") + column + "=?", {value.dump()});
    }
    json Open(int index, int count, const char* mode, int activity = -1) {
        return c.Rpc("open_chest_reward",
                     {{"chestIdx", index}, {"count", count}, {"key", mode}, {"source", "test"}, {"activityId", activity}});
    }
    // Payload is JSON text inside the JSON reply, so it is parsed a second time. A purple piece is
    // an entry of type Equip with quality 3.
    static int Purples(const json& reply) {
        int n = 0;
        for (const auto& r : json::parse(reply["Payload"].get<std::string>()))
            if (r.value("Type", "") == "Equip" && r.value("Quality", 0) == 3) ++n;
        return n;
    }

    // The server must be declared before the client: the client is built from its port, and
    // members are built in declaration order.
    RunningServer s{"shop"};
    Client c = s.NewClient();
};

TEST_F(LocalServerShop, DiamondChestsCostTheirPriceAndTenBigOnesTheirBundle) {
    Edit([](json& b) { b["Currencies"]["Diamond"] = 3000; });
    // Each step starts from the balance the last one left: 3000 - 80 = 2920, then - 300 = 2620.
    // Ten big chests cost 2680 and are refused, a single one leaves 2320, and that does not pay
    // for ten middle ones.
    const struct {
        int index, count;
        bool ok;
        int diamondsAfter;
    } steps[] = {{1, 1, true, 2920}, {2, 1, true, 2620}, {3, 10, false, 2620}, {3, 1, true, 2320}, {2, 10, false, 2320}};
    for (const auto& step : steps) {
        SCOPED_TRACE(std::to_string(step.index) + " x" + std::to_string(step.count));
        auto r = Open(step.index, step.count, "Diamond");
        EXPECT_EQ(r["IsSuccess"], step.ok);
        // A refused opening still reports the currencies, so this also proves that it took
        // nothing.
        EXPECT_EQ(r["Currencies"]["Diamond"], step.diamondsAfter);
    }
    // Exactly the price of the bundle, which must therefore leave 0; ten single big chests would
    // cost 3000.
    Edit([](json& b) { b["Currencies"]["Diamond"] = 2680; });
    auto ten = Open(3, 10, "Diamond");
    EXPECT_EQ(ten["IsSuccess"], true);
    EXPECT_EQ(ten["Currencies"]["Diamond"], 0);
    // Three single openings went through above and ten more here, which makes 13; the two refused
    // steps are not counted.
    EXPECT_EQ(ten["ShopData"]["AllShopChestOpenTimes"], 13);
    EXPECT_EQ(ten["ShopData"]["SmallChestOpenTimes"], 1);
}

TEST_F(LocalServerShop, TheGuaranteesStartAtTenTenAndFiftyAndGiveAPurplePieceAtTheirEnd) {
    Edit([](json& b) {
        b["Currencies"]["GoldenKey"] = 20;
        b["Currencies"]["DiamondKey"] = 60;
    });
    auto first = Open(2, 1, "Key");
    ASSERT_EQ(first["IsSuccess"], true);
    // Only the counter of the opened chest goes down, from 10 to 9; both counters of the big chest
    // keep their starting values.
    EXPECT_EQ(first["ShopData"]["MiddleChestMustRemainTimes"], 9);
    EXPECT_EQ(first["ShopData"]["BigChestMustRemainTimes"], 10);
    EXPECT_EQ(first["ShopData"]["BigChestSMustRemainTimes"], 50);
    EXPECT_EQ(Purples(first), 0);
    // The counter stands at 9, so the ninth chest of this batch is the tenth in all: it gives the
    // purple piece and sets the counter back to 10, and the last chest takes it to 9.
    auto rest = Open(2, 10, "Key");
    EXPECT_EQ(Purples(rest), 1) << "the tenth opening";
    EXPECT_EQ(rest["ShopData"]["MiddleChestMustRemainTimes"], 9) << "started over, and one opening after it";

    int purples = 0;
    json last;
    for (int i = 0; i < 5; ++i) {
        last = Open(3, 10, "Key");
        ASSERT_EQ(last["IsSuccess"], true);
        purples += Purples(last);
    }
    // At the fiftieth opening the counters of ten and of fifty run out together. Two pieces there
    // would make the sum 6.
    EXPECT_EQ(purples, 5) << "one each ten openings; the fiftieth ends both guarantees with one piece";
    EXPECT_EQ(last["ShopData"]["BigChestMustRemainTimes"], 10);
    EXPECT_EQ(last["ShopData"]["BigChestSMustRemainTimes"], 50);
    // One piece from the middle chest and five from the big one.
    EXPECT_EQ(last["Equips"]["AllEquipDic"].size(), 6u) << "every purple piece is the player's";
}

TEST_F(LocalServerShop, TheVideoChestIsOneSmallChestAMinuteApartThreeTimesADay) {
    EXPECT_EQ(Open(2, 1, "Video")["IsSuccess"], false) << "only the small chest";
    EXPECT_EQ(Open(1, 10, "Video")["IsSuccess"], false) << "only one at a time";
    auto first = Open(1, 1, "Video");
    ASSERT_EQ(first["IsSuccess"], true);
    EXPECT_EQ(first["ShopData"]["DailyVideoSmallChestTimes"], 1);
    EXPECT_TRUE(first["ShopData"]["LastVideoOpenSmallChestTime"].is_string());
    EXPECT_EQ(Open(1, 1, "Video")["IsSuccess"], false) << "within the minute";

    // Moves the stored time of the last video 61 seconds back, so the minute is over without the
    // test waiting for it. The stamp lives in the meta column, not in the player's blocks.
    const auto aMinuteLater = [this] {
        Edit([](json& meta) { meta["ShopChestVideoTime"] = meta["ShopChestVideoTime"].get<int64_t>() - 61; }, "meta");
    };
    aMinuteLater();
    EXPECT_EQ(Open(1, 1, "Video")["IsSuccess"], true);
    // An ad ticket skips the video, and so its wait.
    Edit([](json& b) { b["Activity"]["UserProps"]["892"] = {{"PropId", 892}, {"Count", 1}}; });
    // The stamp was not moved back before this opening, so it is the ticket that lets it through.
    EXPECT_EQ(Open(1, 1, "Video")["IsSuccess"], true);
    auto fourth = Open(1, 1, "Video");
    EXPECT_EQ(fourth["IsSuccess"], false) << "three a day";
    EXPECT_EQ(fourth["ShopData"]["DailyVideoSmallChestTimes"], 3);
}

TEST_F(LocalServerShop, AnActivityDrawIsPaidBySpecialTicketsAndLeavesTheShopCountersAlone) {
    Edit([](json& b) { b["Currencies"]["SEquipTicket"] = 10; });
    EXPECT_EQ(Open(3, 1, "Diamond", 1001)["IsSuccess"], false);
    // Ten draws use up all ten tickets, one for each draw.
    auto r = Open(3, 10, "SEquipTicket", 1001);
    EXPECT_EQ(r["IsSuccess"], true);
    EXPECT_EQ(r["Currencies"]["SEquipTicket"], 0);
    // No shop chest was opened in this test, so the key must still be absent; an activity draw
    // that counted as a shop opening would create it.
    EXPECT_FALSE(c.Rpc("get_user_datas")["ShopData"].contains("AllShopChestOpenTimes"));
}

TEST_F(LocalServerShop, ClearingTheAdTicketBadgeMarksTheCardSeen) {
    const auto clear = [this] {
        return c.Rpc("recharge_month_card_handler", {{"handlerName", "ClearMonthCardAdTicketRedDot"}, {"payload", nullptr}});
    };
    EXPECT_EQ(clear()["IsSuccess"], false) << "no card";
    // The stored card has only its active flag, so the seen flag checked below can come only from
    // the handler.
    Edit([](json& b) { b["Activity"]["RechargeMonthCardData"] = {{"MonthCardRechargeActivie", true}}; });
    auto r = clear();
    EXPECT_EQ(r["IsSuccess"], true);
    EXPECT_EQ(r["Activity"]["RechargeMonthCardData"]["HasSeenAdTicketRedDot"], true);
}

}  // namespace
}  // namespace local_server_test
