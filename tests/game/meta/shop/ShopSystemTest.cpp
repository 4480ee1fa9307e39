// The shop's tables as loaded from files, the purchase steps, the views of the shop block, the chest
// details and the video chest's wait.
#include <string>
#include <vector>

#include "game/data/GameDataManager.h"
#include "game/data/Texts.h"
#include "game/meta/equipment/EquipSystem.h"
#include "game/meta/shop/ProductDesc.h"
#include "game/meta/shop/ShopSystem.h"
#include "tests/game/meta/shop/ShopFixture.h"

namespace {

TEST_F(ShopTest, TablesKeepTheFirstDescriptionOfAnIdAndTheLastPackOfAnId) {
    // Id "a" appears twice to show that the first row stays, and "login" clashes with the
    // description put in by hand below.
    Write("Shop/ProductDesc", R"([{"Id": "a", "Name": "first"}, {"Id": "b"}, {"Id": "a", "Name": "second"},
                                  {"Id": "login", "Name": "table"}])");
    Write("Shop/ShopGiftInfo", R"([{"PlayId": "g", "Price": 100}, {"PlayId": "g", "Price": 200}])");
    Write("Shop/ShopPropInfo", R"([{"PlayId": "p1", "Tab": "T1"}, {"PlayId": "p2", "Tab": "T2"}, {"PlayId": "p3", "Tab": "T1"}])");
    Write("Shop/ShopDiamondInfo", R"([{"PlayId": "d", "Amount": 60, "FirstExtraAmount": 60}])");
    // The login reply's description is already there and stays.
    GameDataManager::ProductDescs.emplace();
    // This entry must exist before the load. It stands for what the login reply brought, and the
    // table's row of the same id must not overwrite it.
    auto login = std::make_shared<ProductDesc>();
    login->Id = "login";
    login->Name = "reply";
    (*GameDataManager::ProductDescs)["login"] = login;

    ShopSystem::LoadStaticDatas();

    // The id that was already present comes first, although its row is last in the file. The new
    // ids follow in file order, and the repeated "a" is listed once.
    EXPECT_EQ(ShopSystem::ProductIds, (std::vector<std::string>{"login", "a", "b"}));
    EXPECT_EQ(GameDataManager::ProductDescs->at("a")->Name, "first");
    EXPECT_EQ(GameDataManager::ProductDescs->at("login")->Name, "reply");
    // The list keeps both rows of "g", while the dictionary holds one entry per id, the later row
    // with price 200. Code that walks the list sees packs that a lookup by id does not return.
    ASSERT_EQ(ShopSystem::ShopGiftInfos.size(), 2u);
    EXPECT_EQ(ShopSystem::ShopGiftInfoDic.at("g").Price, 200);
    ASSERT_EQ(ShopSystem::ShopPropInfoDicByTab.at("T1").size(), 2u);
    // Rows within a tab keep their file order, so p3 follows p1 even though p2 of another tab
    // stands between them.
    EXPECT_EQ(ShopSystem::ShopPropInfoDicByTab.at("T1")[1].PlayId, "p3");
    EXPECT_EQ(ShopSystem::ShopDiamondInfoDic.at("d").Amount, 60);
    EXPECT_TRUE(ShopSystem::ShopCoinInfos.empty()) << "a missing table is an empty one";
    EXPECT_TRUE(ShopSystem::SubscribeIds.empty());
}

TEST_F(ShopTest, ADiamondPackIsAFirstPurchaseWhileTheServerCountsAtMostOne) {
    ShopSystem::ShopDiamondInfoDic["d"] = ShopDiamondInfo{"d", 600, 60, 60};
    std::vector<std::pair<std::string, bool>> bought;
    EventDispatcher::AddEventListener(Texts::EventBuyDiamond, EventHandler<std::string, bool>(this, [&](std::string id, bool first) {
        bought.emplace_back(id, first);
    }));
    // The boundary lies between 1 and 2: a count of 1 still reports a first purchase, as 0 does.
    // The cases are not in rising order, so the 0 after the 2 also shows that nothing is
    // remembered from the purchase before.
    const struct Case {
        int serverCount;
        bool first;
    } cases[] = {{1, true}, {2, false}, {0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serverCount);
        bought.clear();
        // The emplace replaces the whole map, so each case starts with "d" as its only entry.
        test_records::ShopBlock().BuyShopDiamondTimes.emplace()["d"] = c.serverCount;
        ShopSystem::DoDiamondBought("d", {});
        EXPECT_EQ(bought, (std::vector<std::pair<std::string, bool>>{{"d", c.first}}));
    }
    // The heard purchases are cleared for each case but the recorded Android calls are not, so the
    // three purchases add up to three events.
    EXPECT_EQ(AnalyticsEvents(), std::vector<std::string>(3, "iap_d"));
}

TEST_F(ShopTest, APurchaseStepActsOnlyOnItsOwnProductsButAlwaysReportsThePurchase) {
    // Being a key in this dictionary is what makes "gift" a gift for DoGiftBought. An empty row is
    // enough for that.
    ShopSystem::ShopGiftInfoDic["gift"] = ShopGiftInfo{};
    int shown = 0, secret = 0, sweep = 0, gifts = 0;
    EventDispatcher::AddEventListener(Texts::EventShowRewardUI,
                                      EventHandler<std::vector<RewardInfo>>(this, [&](std::vector<RewardInfo>) { ++shown; }));
    EventDispatcher::AddEventListener(Texts::EventBuySecretGift, EventHandler<>(this, [&] { ++secret; }));
    EventDispatcher::AddEventListener(Texts::EventBuySweepGift, EventHandler<>(this, [&] { ++sweep; }));
    EventDispatcher::AddEventListener(Texts::EvnetBuyGift, EventHandler<>(this, [&] { ++gifts; }));
    // The same reward list goes to every step, so whether rewards are shown depends on the product
    // id alone.
    const std::vector<RewardInfo> granted = ShopSystem::DailySweepGiftRewards;

    // The sweep product is given to the secret gift step, which must neither show rewards nor
    // raise an event. The counters only go up, so a sum of zero means that each of them is zero.
    ShopSystem::DoSecretGiftBought("qx_gift_sweep_ticket", granted);
    EXPECT_EQ(shown + secret + sweep, 0);
    ShopSystem::DoGiftBought("not_a_gift", granted);
    EXPECT_EQ(shown + gifts, 0);

    ShopSystem::DoSweepGiftBought("qx_gift_sweep_ticket", granted);
    ShopSystem::DoGiftBought("gift", granted);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(sweep, 1);
    EXPECT_EQ(gifts, 1);
    // Four calls give four events in call order, including the two calls that showed no rewards.
    EXPECT_EQ(AnalyticsEvents(), (std::vector<std::string>{"iap_qx_gift_sweep_ticket", "iap_not_a_gift",
                                                           "iap_qx_gift_sweep_ticket", "iap_gift"}));
}

TEST_F(ShopTest, TheViewsReadTheShopBlockAndItsAbsenceAsZeroAndTheDefaultGuarantees) {
    // The lambda reads the views afresh on each call, so the same list of questions can be put
    // before and after the block is filled. The last three values are the openings left until the
    // middle, big and big S guarantees.
    const auto counts = [] {
        return std::vector<int>{ShopSystem::GetDailyBuySaleTimes(1), ShopSystem::GetDailyBuyCoinTimes(1),
                                ShopSystem::GetBuyShopGiftTimes("g"), ShopSystem::GetBuyShopDiamondTimes("d"),
                                ShopSystem::BuySecretGiftTimes(), ShopSystem::SmallChestOpenTimes(),
                                ShopSystem::AllShopChestOpenTimes(), ShopSystem::DailyVideoSmallChestTimes(),
                                ShopSystem::MiddleChestMustRemainTimes(), ShopSystem::BigChestMustRemainTimes(),
                                ShopSystem::BigChestSMustRemainTimes()};
    };
    EXPECT_EQ(counts(), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 10, 10, 50}));
    // The views that hand out a whole collection answer null when there is no block, so their
    // callers must check before reading.
    EXPECT_EQ(ShopSystem::BuyShopGiftTimes(), nullptr);
    EXPECT_EQ(ShopSystem::DailySaleItemInfos(), nullptr);

    UserShopData& shop = test_records::ShopBlock();
    shop.DailyBuySaleIndexTimes = std::map<int, int>{{1, 2}};
    // The entry is for index 2 while the view is asked for index 1, so a block that exists but
    // lacks the key still reads as 0. The fields left unset below, such as the diamond times, read
    // as 0 too.
    shop.DailyBuyCoinTimes = std::map<int, int>{{2, 9}};
    shop.BuyShopGiftTimes = std::map<std::string, int>{{"g", 3}};
    shop.BuySecretGiftTimes = 1;
    shop.AllShopChestOpenTimes = 7;
    shop.MiddleChestMustRemainTimes = 4;
    shop.BigChestMustRemainTimes = 5;
    shop.BigChestSMustRemainTimes = 6;
    EXPECT_EQ(counts(), (std::vector<int>{2, 0, 3, 0, 1, 0, 7, 0, 4, 5, 6}));
}

TEST_F(ShopTest, ChestDetailsPutTheSLineFirstAndTheOtherQualitiesHighestFirst) {
    const auto equip = [](int id) {
        auto row = std::make_shared<EquipStaticData>();
        row->Id = id;
        return row;
    };
    // The plain pool and the S pool feed different lines. Ids 1, 2 and 9 show in the result which
    // pool a line was filled from.
    EquipSystem::RollEquipInfosWighoutS = {equip(1), equip(2)};
    EquipSystem::RollEquipInfosS = {equip(9)};
    // A flat copy of a chest line with a defaulted comparison, so whole chests can be compared at
    // once. The rates are compared exactly and therefore have to be written as the same float
    // values.
    struct Line {
        bool isS;
        int quality;
        float rate;
        std::vector<int> items;
        bool operator==(const Line&) const = default;
    };
    const auto lines = [](const std::vector<std::shared_ptr<ChestRewardInfo>>& chest) {
        std::vector<Line> result;
        for (const auto& line : chest) {
            Line l{line->IsS, line->Quality, line->Rate, {}};
            for (const RewardInfo& reward : line->RewardInfos) {
                // Each reward must be equipment and carry the quality of its line. This is checked
                // here because the flat copy keeps only the item ids.
                EXPECT_EQ(reward.Type, RewardType::Equip);
                EXPECT_EQ(reward.Quality, line->Quality);
                l.items.push_back(reward.ItemId);
            }
            result.push_back(l);
        }
        return result;
    };
    const std::vector<int> plain{1, 2}, s{9};
    // The S line shares quality 3 with a plain line and still comes first. The rates of a chest
    // add up to one: 0.022 + 0.045 + 0.3 + 0.633 here, and 0.005 + 0.3 + 0.65 + 0.045 for the
    // middle chest. The small chest has no S line.
    EXPECT_EQ(lines(ShopSystem::GetBigChestRewards()),
              (std::vector<Line>{{true, 3, 0.022f, s}, {false, 3, 0.045f, plain}, {false, 2, 0.3f, plain}, {false, 1, 0.633f, plain}}));
    EXPECT_EQ(lines(ShopSystem::GetMiddleChestRewards()),
              (std::vector<Line>{{true, 3, 0.005f, s}, {false, 2, 0.3f, plain}, {false, 1, 0.65f, plain}, {false, 0, 0.045f, plain}}));
    EXPECT_EQ(lines(ShopSystem::GetSmallChestRewards()), (std::vector<Line>{{false, 1, 0.3f, plain}, {false, 0, 0.7f, plain}}));

    // Only the S pool is emptied. The line keeps its place, its quality and its rate of 0.022, so
    // the other lines do not move up.
    EquipSystem::RollEquipInfosS.clear();
    const auto big = lines(ShopSystem::GetBigChestRewards());
    ASSERT_EQ(big.size(), 4u);
    EXPECT_EQ(big[0], (Line{false, 3, 0.022f, {}})) << "the S line stays, empty and not marked S";
}

TEST_F(ShopTest, TheVideoChestWaitsAMinuteOnTheGameClockUnlessThePlayerHoldsAnAdTicket) {
    const DateTime opened = UserData::Now();
    // Before the first reply the game clock stands in: a full wait, and no time-zone offset added.
    EXPECT_EQ(ShopSystem::GetVideoOpenSmallChestCD(), 60);
    test_records::ShopBlock().LastVideoOpenSmallChestTime = "2025-01-31T12:00:00";
    // The wait is 60 seconds less the time since the opening, and it stops at zero: 59 seconds
    // later leaves 1, and an hour later gives 0 and not a negative number.
    const struct Case {
        int secondsLater;
        int wait;
    } cases[] = {{0, 60}, {1, 59}, {59, 1}, {60, 0}, {3600, 0}};
    for (const Case& c : cases) {
        UserData::SetNow(opened + std::chrono::seconds(c.secondsLater));
        EXPECT_EQ(ShopSystem::GetVideoOpenSmallChestCD(), c.wait) << c.secondsLater;
    }
    // The clock goes back to the moment of the opening, where the wait would be the full 60, so
    // the zero below can only come from the ticket.
    UserData::SetNow(opened);
    test_records::SetProp(892, 1);
    EXPECT_EQ(ShopSystem::GetVideoOpenSmallChestCD(), 0) << "an ad ticket skips the video and its wait";
    // The ticket is taken away again so that the next zero is due to the empty opening time.
    test_records::SetProp(892, 0);
    test_records::ShopBlock().LastVideoOpenSmallChestTime = "";
    EXPECT_EQ(ShopSystem::GetVideoOpenSmallChestCD(), 0) << "no opening yet";
}

TEST_F(ShopTest, TheVideoChestOpensThreeTimesADay) {
    // The number counts openings already made today. With 2 the third is still allowed, with 3 the
    // next is refused, and a count beyond the limit is refused as well.
    const struct Case {
        int today;
        bool canUse;
    } cases[] = {{0, true}, {2, true}, {3, false}, {4, false}};
    for (const Case& c : cases) {
        test_records::ShopBlock().DailyVideoSmallChestTimes = c.today;
        EXPECT_EQ(ShopSystem::CheckDailyVideoSmallChestCanUse(), c.canUse) << c.today;
    }
}

}  // namespace
