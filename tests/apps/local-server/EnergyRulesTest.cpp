// Energy on the local server: the day's diamond refills at a price rising by the server's own count,
// the video refills while the day's count lasts, and the regeneration cap with and without the card.
#include <functional>

#include <gtest/gtest.h>

#include "tests/apps/local-server/TestClient.h"

namespace local_server_test {
namespace {

using json = nlohmann::json;

// Checks how the server changes energy, diamonds and the daily counts when a refill is bought, and
// when its regeneration timer runs. Each test has its own server and one logged-in device. Edit
// puts the stored blocks into a starting state, then Buy or the energy query makes the server act
// on it, and the reply is compared with the expected blocks.
class LocalServerEnergy : public ::testing::Test {
protected:
    void SetUp() override {
        c.LoginDevice("device-energy-0001");
        ASSERT_FALSE(c.Rpc("get_user_datas").is_null());
    }
    // Changes the player's stored blocks.
    void Edit(const std::function<void(json&)>& change) { EditStoredBlocks(s.dataDir, change); }
    json Buy(const char* product) { return c.Rpc("purchase", {{"productName", product}, {"payload", nullptr}, {"source", "test"}}); }

    // The server is declared before the client because members are built in that order and the
    // client is made from the server.
    RunningServer s{"energy"};
    Client c = s.NewClient();
};

TEST_F(LocalServerEnergy, DiamondRefillsCostMoreEachTimeUpToThreeADay) {
    // The refills cost 100, 200 and 300, so 650 diamonds fall to 550, 350 and 50.
    Edit([](json& b) { b["Currencies"]["Diamond"] = 650; });
    const struct {
        bool ok;
        int diamondsAfter;
        int bought;
    } steps[] = {{true, 550, 1}, {true, 350, 2}, {true, 50, 3}, {false, 50, 3}};
    // The starting energy is read, not assumed; each granted refill adds 30 and the refused one
    // must add none.
    int energy = c.Rpc("get_user_datas")["Currencies"]["Energy"];
    for (const auto& step : steps) {
        SCOPED_TRACE(step.bought);
        auto r = Buy("PayEnergy");
        EXPECT_EQ(r["IsSuccess"], step.ok);
        EXPECT_EQ(r["Currencies"]["Diamond"], step.diamondsAfter);
        EXPECT_EQ(r["ShopData"]["DiamondBuyEnergyAmount"], step.bought);
        if (step.ok) energy += 30;
        EXPECT_EQ(r["Currencies"]["Energy"], energy);
    }
}

TEST_F(LocalServerEnergy, ARefillTheDiamondsDoNotCoverIsRefusedWholly) {
    Edit([](json& b) {
        b["Currencies"]["Diamond"] = 150;
        // With one refill already counted the price is 200. The 150 diamonds would have paid for
        // the first.
        b["ShopData"]["DiamondBuyEnergyAmount"] = 1;
    });
    auto r = Buy("PayEnergy");
    EXPECT_EQ(r["IsSuccess"], false) << "the second costs 200";
    EXPECT_EQ(r["Currencies"]["Diamond"], 150);
    EXPECT_EQ(r["ShopData"]["DiamondBuyEnergyAmount"], 1);
}

TEST_F(LocalServerEnergy, VideoRefillsLastWhileTheDaysCountDoes) {
    auto first = Buy("VideoEnergy");
    EXPECT_EQ(first["IsSuccess"], true);
    // This count runs down to zero as refills are used, unlike the diamond count, which runs up.
    EXPECT_EQ(first["ShopData"]["VideoBugEnergy"], 2) << "three a day";
    Buy("VideoEnergy");
    EXPECT_EQ(Buy("VideoEnergy")["ShopData"]["VideoBugEnergy"], 0);
    auto refused = Buy("VideoEnergy");
    EXPECT_EQ(refused["IsSuccess"], false);
    EXPECT_EQ(refused["Currencies"]["Energy"], 30 + 3 * 10);
}

TEST_F(LocalServerEnergy, RegenerationStopsAtThirtyOrFiftyWithTheSeniorCard) {
    const struct {
        bool card;
        int energy;
        bool counting;
    } cases[] = {{false, 29, true}, {false, 30, false}, {true, 30, true}, {true, 49, true}, {true, 50, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.card << " " << k.energy);
        Edit([&](json& b) {
            b["Currencies"]["Energy"] = k.energy;
            b["ShopData"]["IsBugSeniorMonthCard"] = k.card;
        });
        auto r = c.Rpc("get_user_online_energy");
        EXPECT_EQ(r["Currencies"]["Energy"], k.energy);
        EXPECT_EQ(r["Stats"]["RunningTimer"].get<int>() > 0, k.counting);
    }
}

}  // namespace
}  // namespace local_server_test
