// The pop-ups' claims on the local server: level-up rewards for at most the levels not yet rewarded,
// and a feature preview's reward once, only while the feature is open.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "tests/apps/local-server/TestClient.h"

namespace local_server_test {
namespace {

using json = nlohmann::json;

class LocalServerPopups : public ::testing::Test {
protected:
    void SetUp() override {
        c.LoginDevice("device-popups-0001");
        ASSERT_FALSE(c.Rpc("get_user_datas").is_null());
    }
    void Edit(const std::function<void(json&)>& change) { EditStoredBlocks(s.dataDir, change); }
    // As the client sends it: the payload is JSON text.
    json Claim(const char* product, int value) {
        return c.Rpc("purchase", {{"productName", product}, {"payload", std::to_string(value)}, {"source", "test"}});
    }

    RunningServer s{"popups"};
    Client c = s.NewClient();
};

TEST_F(LocalServerPopups, LevelUpRewardsPayAtMostTheLevelsWaiting) {
    Edit([](json& b) { b["Stats"]["HasNewLevelToShowCount"] = 2; });
    const int diamonds = c.Rpc("get_user_datas")["Currencies"]["Diamond"];
    const struct {
        int asked;
        bool ok;
        int paid;
        int waitingAfter;
    } steps[] = {{5, true, 2, 0}, {1, false, 0, 0}};
    int expected = diamonds;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.asked);
        auto r = Claim("LevelUpReward", step.asked);
        EXPECT_EQ(r["IsSuccess"], step.ok);
        expected += 50 * step.paid;
        EXPECT_EQ(r["Currencies"]["Diamond"], expected);
        EXPECT_EQ(r["Stats"]["HasNewLevelToShowCount"], step.waitingAfter);
        if (step.ok) {
            EXPECT_EQ(json::parse(r["Payload"].get<std::string>()).size(), 4u) << "two levels of diamonds and energy";
        }
    }
}

TEST_F(LocalServerPopups, APreviewRewardIsPaidOnceAndOnlyForAnOpenFeature) {
    // Row 1 opens once chapter 0 is passed and pays 50 diamonds.
    const int diamonds = c.Rpc("get_user_datas")["Currencies"]["Diamond"];
    auto closed = Claim("GroupFunctionPreviewItem", 1);
    EXPECT_EQ(closed["IsSuccess"], false);
    EXPECT_EQ(closed["Currencies"]["Diamond"], diamonds);

    Edit([](json& b) { b["Maps"]["PassedBigMapIndex"] = 0; });
    auto first = Claim("GroupFunctionPreviewItem", 1);
    EXPECT_EQ(first["IsSuccess"], true);
    EXPECT_EQ(first["Currencies"]["Diamond"], diamonds + 50);
    EXPECT_EQ(first["Activity"]["GotFunctionOpenRewardIds"], json::array({1}));

    auto again = Claim("GroupFunctionPreviewItem", 1);
    EXPECT_EQ(again["IsSuccess"], false);
    EXPECT_EQ(again["Currencies"]["Diamond"], diamonds + 50);
    EXPECT_EQ(Claim("GroupFunctionPreviewItem", 77)["IsSuccess"], false) << "no such row";
}

}  // namespace
}  // namespace local_server_test
