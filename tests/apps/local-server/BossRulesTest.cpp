// The local server's world-boss window and weekly rewards, reward tiers, expedition shop and special
// packages: every claim is checked against the counter, the claimed list, the price and the limit.
#include <ctime>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "apps/local-server/LocalServer.h"
#include "tests/apps/local-server/TestClient.h"

namespace local_server_test {
namespace {

using json = nlohmann::json;

// Each boss test runs its own local server on a fresh data directory and drives it through one
// logged-in client, comparing reply flags and the player blocks that come back. Start has to come
// first in every test, because it creates the server and client that the other helpers use. Edit
// then rewrites the stored blocks directly, so a counter or balance can be set without playing for
// it, and Buy sends the purchase under test. The window test calls Start and TearDown once per
// case, with times from ClockText, which gives UTC text without a date.
std::string ClockText(std::time_t t) {
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &tm);
    return text;
}

class LocalServerBoss : public ::testing::Test {
protected:
    // The default window spans the day, so only the test that passes its own times depends on the
    // clock. The function returns void because a fatal gtest assertion needs that.
    void Start(const std::string& start = "00:00:00", const std::string& end = "23:59:59") {
        dataDir = FreshDataDir("boss");
        auto settings = TestSettings(dataDir);
        settings.tlsEnabled = false;
        settings.worldBossStartTime = start;
        settings.worldBossEndTime = end;
        server = std::make_unique<local_server::LocalServer>(settings, SampleTables());
        server->Start();
        c = std::make_unique<Client>(server->Port());
        c->LoginDevice("device-boss-0001");
        ASSERT_FALSE(c->Rpc("get_user_datas").is_null());
    }
    // The client goes before the server it talks to, and the server before the directory that
    // holds its data. A second call does no harm: the pointers are already empty and remove_all
    // accepts a path that is gone.
    void TearDown() override {
        c.reset();
        server.reset();
        if (!dataDir.empty()) std::filesystem::remove_all(dataDir);
    }
    void Edit(const std::function<void(json&)>& change) { EditStoredBlocks(dataDir, change); }
    json Buy(const char* product, const json& payload) {
        // The payload travels as JSON text inside the JSON request, so the number 3 is sent as the
        // string "3" and an object as its dumped form.
        return c->Rpc("purchase", {{"productName", product}, {"payload", payload.dump()}, {"source", "test"}});
    }

    std::string dataDir;
    std::unique_ptr<local_server::LocalServer> server;
    std::unique_ptr<Client> c;
};

TEST_F(LocalServerBoss, AWeeklyRewardIsGrantedOnceFromExactlyItsFights) {
    Start();
    const json login = c->Rpc("user_login", {{"DeviceId", "device-boss-0001"}});
    ASSERT_TRUE(login.contains("WorldBossRewards"));
    EXPECT_EQ(login["WorldBossRewards"]["WeeklyRewards"][0]["Times"], 3);
    // The steps build on each other: 2 fights miss the first tier's 3, 3 fights earn it, and the
    // same request then fails because the tier is claimed. With the count still at 3, tiers 1 and
    // 9 are refused too.
    const struct {
        int fights, index;
        bool ok;
    } steps[] = {{2, 0, false}, {3, 0, true}, {3, 0, false}, {3, 1, false}, {3, 9, false}};
    for (const auto& step : steps) {
        SCOPED_TRACE(std::to_string(step.fights) + " fights, tier " + std::to_string(step.index));
        Edit([&](json& b) { b["Activity"]["WorldBossWeeklyTimes"] = step.fights; });
        const json r = c->Rpc("boss_ranking_handler", {{"handlerName", "WorldBossWeeklyReward"}, {"payload", std::to_string(step.index)}});
        EXPECT_EQ(r["IsSuccess"], step.ok);
    }
    const json after = c->Rpc("get_user_datas");
    // The claimed list records the tier's fight count, 3, and not its index, 0. A single entry
    // also shows that the refused repeat added nothing.
    EXPECT_EQ(after["Activity"]["WorldBossWeeklyRewardHasGet"], json::array({3}));
}

TEST_F(LocalServerBoss, ATierIsClaimedOnceAtItsThresholdAndRaisesTheLastClaimed) {
    Start();
    Edit([](json& b) { b["Activity"]["ActivityLevelNewbie"] = 0; });
    EXPECT_EQ(Buy("NewbieSevenReward", 0)["IsSuccess"], false) << "below the threshold";
    Edit([](json& b) { b["Activity"]["ActivityLevelNewbie"] = 1; });
    const json first = Buy("NewbieSevenReward", 0);
    EXPECT_EQ(first["IsSuccess"], true);
    // The request names the tier by index 0, while both the claimed list and the last-claimed
    // field hold 1.
    EXPECT_EQ(first["Activity"]["ActivityNewbieChestList"], json::array({1}));
    EXPECT_EQ(first["Activity"]["ActivityNewbieChest"], 1);
    EXPECT_EQ(Buy("NewbieSevenReward", 0)["IsSuccess"], false) << "claimed";
    Edit([](json& b) { b["ShopData"]["SpecialPackageAdditionalBuyDays"] = 3; });
    EXPECT_EQ(Buy("NewbieSpecialPackageReward", 0)["IsSuccess"], true) << "3 buy days, the 3-day tier";
    EXPECT_EQ(Buy("NewbieSpecialPackageReward", 1)["IsSuccess"], false) << "the 7-day tier";
}

TEST_F(LocalServerBoss, TheExpeditionShopTakesExactlyItsPriceWithinItsLimit) {
    Start();
    Edit([](json& b) { b["Currencies"]["ExpeditionCoin"] = 199; });
    EXPECT_EQ(Buy("GroupExpeditionShopInfo", 3)["IsSuccess"], false) << "one coin short";
    // 400 coins cover the price of 200 twice, so the second purchase below can be refused only for
    // its limit and not for lack of coins.
    Edit([](json& b) { b["Currencies"]["ExpeditionCoin"] = 400; });
    const json bought = Buy("GroupExpeditionShopInfo", 3);
    EXPECT_EQ(bought["IsSuccess"], true);
    EXPECT_EQ(bought["Currencies"]["ExpeditionCoin"], 200);
    EXPECT_EQ(json::parse(bought["Payload"].get<std::string>())[0]["Type"], "GoldenKey");
    EXPECT_EQ(Buy("GroupExpeditionShopInfo", 3)["IsSuccess"], false) << "its limit is one";
    // The balance is read again with a separate call, so the check does not rest on the refusal's
    // own reply.
    EXPECT_EQ(c->Rpc("get_user_datas")["Currencies"]["ExpeditionCoin"], 200) << "nothing taken by the refusal";
}

TEST_F(LocalServerBoss, AVideoPackNeedsItsChoicesAndCountsABuyDayOnce) {
    Start();
    // Choices maps a string key to an index into that key's list. Under key "2", index 2 is
    // refused here and index 0 is accepted below.
    const json bad = Buy("SpecialPackageChoice", json{{"Id", 102}, {"Choices", {{"2", 2}}}});
    EXPECT_EQ(bad["IsSuccess"], false) << "an index past the list";
    EXPECT_EQ(Buy("SpecialPackage", 102)["IsSuccess"], false) << "a paid pack is not claimed for a video";
    EXPECT_EQ(Buy("SpecialPackageChoice", json{{"Id", 102}, {"Choices", {{"2", 0}}}})["IsSuccess"], true);
    const json first = Buy("SpecialPackage", 201);
    EXPECT_EQ(first["IsSuccess"], true);
    EXPECT_EQ(first["ShopData"]["SpecialPackageBuyTimes"]["201"], 1);
    EXPECT_EQ(first["ShopData"]["SpecialPackageAdditionalBuyDays"], 1);
    // The second purchase is still within the pack's limit, but the buy-day counter counts days
    // and not purchases, so it stays at 1.
    const json second = Buy("SpecialPackage", 201);
    EXPECT_EQ(second["IsSuccess"], true);
    EXPECT_EQ(second["ShopData"]["SpecialPackageAdditionalBuyDays"], 1) << "the same day";
    EXPECT_EQ(Buy("SpecialPackage", 201)["IsSuccess"], false) << "its limit is two";
}

TEST_F(LocalServerBoss, ABossFightStartsOnlyInsideTheWindow) {
    const std::time_t now = std::time(nullptr);
    const struct {
        // The first window runs from an hour ago to an hour ahead, the second opens only in an
        // hour. Near midnight UTC the text wraps: at 23:30 the first case becomes 22:30:00 to
        // 00:30:00, and the server is still expected to count it as open.
        std::string start, end;
        bool ok;
    } cases[] = {{ClockText(now - 3600), ClockText(now + 3600), true}, {ClockText(now + 3600), ClockText(now + 7200), false}};
    for (const auto& w : cases) {
        SCOPED_TRACE(w.start + " - " + w.end);
        Start(w.start, w.end);
        const json r = c->Rpc("map_start", {{"Category", "WorldBoss"}, {"MapId", 0}});
        EXPECT_EQ(r["IsSuccess"], w.ok);
        if (!w.ok) {
            // The refusal carries its reason as JSON text in Payload; the message says that the
            // world boss is not open.
            EXPECT_EQ(json::parse(r["Payload"].get<std::string>())["Message"], "世界BOSS未开放");
        }
        TearDown();
    }
}

}  // namespace
}  // namespace local_server_test
