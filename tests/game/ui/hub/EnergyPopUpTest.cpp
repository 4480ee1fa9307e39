// The energy pop-up against a held server: prices and counts from the record, refusals that send
// nothing, the purchase and the video refill, the spending recorded and the energy flown to the top bar.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/EasyDiamondParameter.h"
#include "game/core/EventDispatcher.h"
#include "game/data/GameDataManager.h"
#include "game/server/GameHelper.h"
#include "game/ui/hub/hub/HubScreens.h"
#include "tests/game/ui/hub/MenuFixture.h"

namespace menutest {
namespace {

// Fixture that records what the pop-up sets off: tips, currency flights and videos asked for. The
// listeners and the video function are in place before the menu is built, which happens at the
// first Open. Purchases wait in held until a test releases a reply, so the state before and after
// the answer can be checked apart.
class EnergyPopUp : public MenuTest {
protected:
    EnergyPopUp() {
        EventDispatcher::AddEventListener(Texts::EventOnShowTipMessage,
                                          EventHandler<std::string>(this, [this](std::string tip) { tips.push_back(tip); }));
        EventDispatcher::AddEventListener(Texts::EventSpawnUIDiamonds,
                                          EventHandler<EasyDiamondParameter>(this, [this](EasyDiamondParameter f) { flights.push_back(f); }));
        GameDataManager::SupportAD = true;
        // This video is over at once: the placement is noted, then the reward and the end are
        // reported inside the call. A press on the video button has therefore already sent its
        // purchase when it returns. The last callback is never called.
        GameHelper::ShowRewardVideo = [this](const std::string& placement, VideoType, GameHelper::VideoCallback onReward,
                                             GameHelper::VideoCallback onEnd, GameHelper::VideoCallback) {
            videos.push_back(placement);
            if (onReward) onReward();
            if (onEnd) onEnd();
        };
    }
    // The pop-up opened by its event, over a record with these diamonds and the day's counts.
    void Open(int diamonds, int bought, int videos) {
        // Just the first Open builds the menu, with the connection set up on the held server
        // before the menu is placed. Later calls keep both and rewrite the record, which lets a
        // test loop over its cases.
        if (!menu) {
            PlaceLoader();
            server = std::make_shared<PayloadServer>();
            held = server;
            UserData::Connection.Init(held, sdk::nakama::Session{"token", "", "user", "name", {}});
            Place();
        }
        UserData::Diamond = diamonds;
        // Here videos is the parameter, a count, and hides the member of the same name that lists
        // placements. The record is written before the event, because the pop-up takes its texts
        // from it when it opens.
        Shop(bought, videos);
        EventDispatcher::TriggerEvent(Texts::EventOpenEnergyPopUpUI);
    }
    static void Shop(int bought, int videos) {
        // Replaces the whole record, so nothing from an earlier case remains in it.
        UserData::userShopData.emplace();
        UserData::userShopData->DiamondBuyEnergyAmount = bought;
        UserData::userShopData->VideoBugEnergy = videos;
    }
    // A reply carrying the shop record after the purchase.
    static std::string Reply(bool ok, int bought, int videos) {
        // The two counts run in opposite directions: DiamondBuyEnergyAmount is how many were
        // bought today, VideoBugEnergy how many videos are left. A purchase raises the first, a
        // watched video lowers the second.
        return std::string(R"({"IsSuccess":)") + (ok ? "true" : "false") + R"(,"Payload":"[]","ShopData":{"DiamondBuyEnergyAmount":)" +
               std::to_string(bought) + R"(,"VideoBugEnergy":)" + std::to_string(videos) + "}}";
    }
    engine::ui::UiDriver PopUp() const { return engine::ui::UiDriver(menu->EnergyPopUpUI()->gameObject()); }
    int Purchases() const { return held->Count("purchase"); }

    std::shared_ptr<PayloadServer> server;
    std::vector<std::string> tips, videos;
    std::vector<EasyDiamondParameter> flights;
};

TEST_F(EnergyPopUp, ItShowsThePriceAndTheDaysCountsFromTheRecord) {
    // The price grows by 100 with each purchase, and three are allowed a day: one bought gives
    // x200 with 3 - 1 = 2 left. After the third the price stays at x300 and does not go on to
    // x400.
    const struct {
        int bought, videos;
        const char* cost;
        const char* costRemain;
        const char* videoRemain;
    } cases[] = {{0, 3, "x100", "今日剩余次数：3", "今日剩余次数：3"},
                 {1, 2, "x200", "今日剩余次数：2", "今日剩余次数：2"},
                 {3, 0, "x300", "今日剩余次数：0", "今日剩余次数：0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cost);
        Open(1000, c.bought, c.videos);
        const auto popup = PopUp();
        EXPECT_EQ(popup.ReadText("TextTitle"), "购买体力");
        EXPECT_EQ(popup.ReadText("TextCost"), c.cost);
        EXPECT_EQ(popup.ReadText("TextCostRemain"), c.costRemain);
        EXPECT_EQ(popup.ReadText("TextVideoRemain"), c.videoRemain);
        // No ticket: the video picture and "免费".
        EXPECT_TRUE(popup.IsShown("ImgAdWatch"));
        EXPECT_FALSE(popup.IsShown("ImgAdFree"));
        EXPECT_EQ(popup.ReadText("TextAdShow"), "免费");
    }
}

TEST_F(EnergyPopUp, ARefusedPressSaysWhyAndSendsNothing) {
    // Each case fails for one reason: 99 is one diamond short of the first price, while the other
    // two have plenty of diamonds but no purchase or no video left.
    const struct {
        int diamonds, bought, videos;
        const char* button;
        const char* tip;
    } cases[] = {{99, 0, 3, "BtnCost", "钻石不足"},
                 {10000, 3, 3, "BtnCost", "次数已经耗尽"},
                 {10000, 0, 0, "BtnVideo", "次数已经耗尽"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tip);
        // Tips pile up in the fixture, so they are cleared to let the check below demand exactly
        // one.
        tips.clear();
        Open(c.diamonds, c.bought, c.videos);
        ASSERT_TRUE(PopUp().Press(c.button));
        EXPECT_EQ(tips, (std::vector<std::string>{c.tip}));
        EXPECT_EQ(Purchases(), 0);
        // The limit is checked before the video is asked for, so nobody watches one for nothing.
        EXPECT_TRUE(videos.empty());
    }
    EXPECT_EQ(PopUp().ReadText("TextCost"), "x100");
}

TEST_F(EnergyPopUp, ABoughtRefillRecordsItsSpendingAndFliesToTheTopBar) {
    // Exactly the first price, so a balance equal to the cost must be enough.
    Open(100, 0, 3);
    const auto popup = PopUp();
    ASSERT_TRUE(popup.Press("BtnCost"));
    ASSERT_EQ(Purchases(), 1);
    EXPECT_NE(server->payloads.back().find(R"("productName":"PayEnergy")"), std::string::npos);
    EXPECT_NE(server->payloads.back().find("钻石购买体力"), std::string::npos);
    EXPECT_EQ(popup.ReadText("TextCost"), "x100") << "the record has not changed yet";
    EXPECT_TRUE(menu->LoadingMask->activeSelf());

    held->Release(Reply(true, 1, 3));
    Frames(1);
    EXPECT_FALSE(menu->LoadingMask->activeSelf());
    EXPECT_EQ(popup.ReadText("TextCostRemain"), "今日剩余次数：2");
    // The spending is filed under the same label that was sent with the purchase, and only once
    // the grant has arrived.
    EXPECT_EQ(UserData::diamondCostDic["钻石购买体力"], 100);
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(flights[0].Type, CurrencyType::Energy);
    // Asked with no count: the flight draws 8 to 11 icons.
    EXPECT_GE(flights[0].Count, 8);
    EXPECT_LE(flights[0].Count, 11);
    // The flight starts at the button that was pressed and ends at the energy picture of the top
    // bar.
    EXPECT_EQ(flights[0].SpawnPosition, popup.Find("BtnCost")->transform()->position());
    EXPECT_EQ(flights[0].TargetPosition, menu->MainUITopBar()->ImgEnergy->transform()->position());
    EXPECT_TRUE(menu->EnergyPopUpUI()->gameObject()->activeSelf()) << "it stays open to buy again";

    // The server counted a purchase the client had not seen: the spending follows its count.
    UserData::Diamond = 1000;
    ASSERT_TRUE(popup.Press("BtnCost"));
    held->Release(Reply(true, 3, 3));
    Frames(1);
    // The client knew of one purchase and the reply says three, so this one was the third and cost
    // 300, not the 200 the client would have worked out.
    EXPECT_EQ(UserData::diamondCostDic["钻石购买体力"], 100 + 300);
}

TEST_F(EnergyPopUp, AFailedPurchaseOnlyHidesTheIndicator) {
    Open(500, 0, 3);
    ASSERT_TRUE(PopUp().Press("BtnCost"));
    held->Release(Reply(false, 0, 3));
    Frames(1);
    EXPECT_FALSE(menu->LoadingMask->activeSelf());
    EXPECT_TRUE(flights.empty());
    // Looks the label up with count, because the index operator would insert the missing entry.
    EXPECT_EQ(UserData::diamondCostDic.count("钻石购买体力"), 0u);
}

TEST_F(EnergyPopUp, AWatchedVideoSendsTheVideoRefill) {
    // No diamonds at all, which must not matter to the video refill.
    Open(0, 0, 2);
    const auto popup = PopUp();
    ASSERT_TRUE(popup.Press("BtnVideo"));
    EXPECT_EQ(videos, (std::vector<std::string>{"VideoEnergyPopReward"}));
    ASSERT_EQ(held->Count("purchase"), 1);
    EXPECT_NE(server->payloads.back().find(R"("productName":"VideoEnergy")"), std::string::npos);
    held->Release(Reply(true, 0, 1));
    Frames(1);
    EXPECT_EQ(popup.ReadText("TextVideoRemain"), "今日剩余次数：1");
    ASSERT_EQ(flights.size(), 1u);
    // The same flight as for diamonds, but it leaves from the video button.
    EXPECT_EQ(flights[0].SpawnPosition, popup.Find("BtnVideo")->transform()->position());
}

TEST_F(EnergyPopUp, CloseHidesIt) {
    Open(0, 0, 0);
    ASSERT_TRUE(PopUp().Press("BtnClose"));
    EXPECT_FALSE(menu->EnergyPopUpUI()->gameObject()->activeSelf());
}

}  // namespace
}  // namespace menutest
