#include "HudFixture.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"
#include "game/player/UserData.h"
#include "sdk/nakama/InProcessClient.h"
#include "game/battle/spawn/BigMapInfo.h"

namespace hudtest {
namespace {

const std::string kRewards = R"([{"Id": 1, "Type": 0, "Count": 1}])";

// A game server that holds each "purchase" until the test answers it.
class HeldPurchases : public sdk::nakama::InProcessClient {
public:
    std::string product;
    RpcCallback done;
    void RpcAsync(const sdk::nakama::Session&, const std::string& id, const std::optional<std::string>& payload,
                  RpcCallback callback) override {
        if (id != "purchase") return;
        product = nlohmann::json::parse(payload.value_or("{}")).value("productName", "");
        done = std::move(callback);
        if (onHeld) onHeld();
    }
    std::function<void()> onHeld;
};

// A battle whose hero died and was offered the relive screen; a scripted server and ad bridge that
// hold their replies until the test sends them.
class ReliveTest : public HudTest {
public:
    std::function<void(bool, const std::string&)> purchaseReply;
    HeldPurchases* held = nullptr;
    const std::string& purchased() const { return held->product; }
    std::function<void()> videoReward, videoEnd;
    std::vector<std::string> tips;

    void SetUp() override {
        HudTest::SetUp();
        auto server = std::make_shared<HeldPurchases>();
        held = server.get();
        UserData::Connection.Init(server, sdk::nakama::Session{"token", "", "user", "name", {}});
        // Each request held hands the test its answer.
        held->onHeld = [this] {
            purchaseReply = [this](bool success, const std::string& payload) {
                auto done = std::exchange(held->done, nullptr);
                if (done) done({std::nullopt, nlohmann::json{{"IsSuccess", success}, {"Payload", payload}}.dump()});
            };
        };
        GameHelper::ShowRewardVideo = [this](const std::string&, VideoType, GameHelper::VideoCallback reward,
                                             GameHelper::VideoCallback end, GameHelper::VideoCallback) {
            videoReward = std::move(reward);
            videoEnd = std::move(end);
        };
        EventDispatcher::AddEventListener(Texts::EventOnShowTipMessage,
                                          EventHandler<std::string>(this, [this](std::string tip) { tips.push_back(tip); }));
    }

    void Open(std::shared_ptr<BigMapInfo> map, MapCategory category = MapCategory::Main) {
        ASSERT_TRUE(Play(map, category));
        EventDispatcher::TriggerEvent(Texts::EventOpenReliveUI);
        screens.clear();
        ASSERT_TRUE(relive->gameObject()->activeInHierarchy());
    }
    // Frames of a tenth of a second: the engine holds a single frame to a third of one.
    void RealSeconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 10)), 0.1f); }
    bool Revived() const { return menu->LevelADReliveCount == 1 && world->ReliveTimes == 1; }
};

TEST_F(ReliveTest, TheCountdownRunsOnRealTimeAndLosesTheBattleAtNineSecondsEvenWhenTimeStands) {
    Open(SampleMap());
    EXPECT_TRUE(world->IsSuspended);
    EXPECT_EQ(Read("TextTimer"), "9");
    world->NeedToLevelUp = true;  // waits: the open screen is a popup of the battle
    engine::Time::SetTimeScale(0);
    const struct {
        float seconds;  // of real time since opening
        const char* timer;
    } marks[] = {{0.5f, "9"}, {1.5f, "8"}, {8.5f, "1"}, {8.9f, "1"}};
    float now = 0;
    for (const auto& m : marks) {
        RealSeconds(m.seconds - now);
        now = m.seconds;
        EXPECT_EQ(Read("TextTimer"), m.timer) << m.seconds;
        EXPECT_TRUE(relive->gameObject()->activeSelf());
        EXPECT_TRUE(screens.empty());
    }
    world->NeedToLevelUp = false;
    RealSeconds(0.2f);
    EXPECT_FALSE(relive->gameObject()->activeSelf());
    EXPECT_EQ(screens, std::vector<std::string>{"defeat"});
    EXPECT_FALSE(Revived());
}

TEST_F(ReliveTest, CoinsAreOfferedBeforeDiamondsAndTooFewDiamondsOnlyTellTheirTip) {
    const struct {
        int coins, diamonds;
        bool coinButton;
        const char* price;
    } cases[] = {{3, 500, true, "1/3"}, {0, 79, false, "80"}, {0, 80, false, "80"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        UserData::ReliveCoin = c.coins;
        UserData::Diamond = c.diamonds;
        Open(SampleMap());
        EXPECT_EQ(Shown("BtnReliveCoinBuy"), c.coinButton);
        EXPECT_EQ(Shown("BtnDiamondBuy"), !c.coinButton);
        EXPECT_EQ(Read(c.coinButton ? "TextReliveCoinPrice" : "TextDIamondPrice"), c.price);
        menu->DoBackToMain();
        Frames(1);
    }
    // Seventy-nine diamonds: the tip, no request, and the countdown goes on to the defeat.
    tips.clear();
    ASSERT_TRUE(Play(SampleMap()));
    UserData::Diamond = 79;
    EventDispatcher::TriggerEvent(Texts::EventOpenReliveUI);
    ASSERT_TRUE(Driver().Press("BtnDiamondBuy"));
    EXPECT_EQ(tips, std::vector<std::string>{"钻石不足"});
    EXPECT_TRUE(purchased().empty());
    screens.clear();
    RealSeconds(9.2f);
    EXPECT_EQ(screens, std::vector<std::string>{"defeat"});
}

TEST_F(ReliveTest, OnlyAPurchaseThatSucceedsWithRewardsRevivesAndTheButtonsWaitForTheReply) {
    const struct {
        bool success;
        std::string payload;
        bool revives;
    } cases[] = {{false, "", false}, {true, "[]", false}, {true, "not json", false}, {true, R"({"Id": 1})", false},
                 {true, kRewards, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload);
        UserData::ReliveCoin = 2;
        Open(SampleMap());
        ASSERT_TRUE(Driver().Press("BtnReliveCoinBuy"));
        EXPECT_EQ(purchased(), "PayReliveCoin");
        EXPECT_TRUE(relive->IsPending());
        EXPECT_FALSE(Driver().Press("BtnReliveCoinBuy"));  // no second request while one waits
        ASSERT_TRUE(purchaseReply);
        purchaseReply(c.success, c.payload);
        EXPECT_EQ(Revived(), c.revives);
        EXPECT_EQ(relive->gameObject()->activeSelf(), !c.revives);
        EXPECT_FALSE(relive->IsPending());
        if (c.revives) {
            EXPECT_FALSE(world->IsSuspended);
            ASSERT_FALSE(analytics.events().empty());
            EXPECT_EQ(analytics.events().back().name, "battle_relive");
        } else {
            // The screen stays with the countdown stopped; the player may try again.
            RealSeconds(9.5f);
            EXPECT_FALSE(world->NeedToLose);
            EXPECT_TRUE(Driver().Press("BtnReliveCoinBuy"));
            purchaseReply(false, "");
        }
        purchaseReply = nullptr;
        menu->DoBackToMain();
        Frames(1);
        world->ReliveTimes = 0;
    }
}

TEST_F(ReliveTest, ARewardThatArrivesAfterGivingUpRevivesNothing) {
    GameDataManager::SupportAD = true;
    const struct {
        const char* button;
        std::function<void(ReliveTest&)> answer;
    } cases[] = {
        {"BtnVideoBuy", [](ReliveTest& t) { t.videoReward(); }},
        {"BtnDiamondBuy", [](ReliveTest& t) { t.purchaseReply(true, kRewards); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        UserData::Diamond = 100;
        Open(SampleMap());
        ASSERT_TRUE(Driver().Press(c.button));
        ASSERT_TRUE(Driver().Press("BtnClose"));  // giving up stays possible while waiting
        EXPECT_TRUE(world->NeedToLose);
        c.answer(*this);
        EXPECT_FALSE(Revived());
        EXPECT_FALSE(relive->gameObject()->activeSelf());
        menu->DoBackToMain();
        Frames(1);
    }
}

TEST_F(ReliveTest, WithoutAdvertisementsTheVideoRevivesAtOnceAndOnlyOnceABattle) {
    GameDataManager::SupportAD = false;
    StaticDatas::PlayerAdReliveMaxCount = 1;
    Open(SampleMap());
    ASSERT_TRUE(Driver().Press("BtnVideoBuy"));
    EXPECT_TRUE(Revived());
    EXPECT_FALSE(relive->gameObject()->activeSelf());
    // The count the spawner offers by is spent for this battle and comes back with the next one.
    EXPECT_GE(menu->LevelADReliveCount, StaticDatas::PlayerAdReliveMaxCount);
    menu->DoBackToMain();
    Frames(1);
    ASSERT_TRUE(Play(SampleMap()));
    EXPECT_EQ(menu->LevelADReliveCount, 0);
}

TEST_F(ReliveTest, GivingUpLosesTheBattleByTheMapsKind) {
    const struct {
        MapCategory category;
        bool defenseMap;
        const char* screen;
    } cases[] = {{MapCategory::Main, false, "defeat"}, {MapCategory::WorldBoss, false, "boss-lose"},
                 // The spawner's defeat goes by the menu's category: a defense-mode flag on a main map
                 // loses it as a main map.
                 {MapCategory::Main, true, "defeat"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        auto map = SampleMap();
        map->IsDefenseMode = c.defenseMap;
        // A second entry: the defense map's first-entry tip does not pause this battle.
        if (c.defenseMap) {
            ASSERT_TRUE(Play(map, c.category));
            menu->DoBackToMain();
            Frames(1);
        }
        Open(map, c.category);
        engine::Time::SetTimeScale(0.5f);
        ASSERT_TRUE(Driver().Press("BtnClose"));
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        Frames(2);
        EXPECT_EQ(screens, std::vector<std::string>{c.screen});
        menu->DoBackToMain();
        Frames(1);
    }
}

}  // namespace
}  // namespace hudtest
