// The victory, defeat, world-boss result and pause screens driven through their widgets, against an
// in-process game server that records what it was sent.

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>


#include "game/data/CurrencyType.h"
#include "HudFixture.h"
#include "game/battle/TestRows.h"
#include "engine/audio/AudioListener.h"
#include "game/battle/hud/DefeatUI.h"
#include "game/battle/hud/SuspendUI.h"
#include "game/battle/hud/VictoryUI.h"
#include "game/battle/hud/WorldBossResultUI.h"
#include "game/core/Base64.h"
#include "game/core/Lz4Block.h"
#include "game/core/MessageBoxUIModel.h"
#include "game/data/StaticDatas.h"
#include "game/meta/shop/ActivityShopInfo.h"
#include "game/player/UserData.h"
#include "game/ui/hub/MessageBoxUI.h"
#include "sdk/nakama/InProcessClient.h"
#include "tests/support/OpenModules.h"
#include "game/battle/spawn/BigMapInfo.h"

namespace hudtest {
namespace {

using sdk::nakama::ApiResponseError;

// The server wraps rewards twice: Payload is a JSON list written out as text inside the JSON
// reply, hence the escaped quotes. The middle reward has a count of 0 on purpose, so a test can
// see it raised to 1 when it is granted.
const std::string kThreeRewards =
    R"({"IsSuccess":true,"Payload":"[{\"Type\":0,\"Count\":5},{\"Type\":1,\"Count\":0},{\"Type\":9,\"Count\":1}]"})";

// Puts the real result, pause and message screens under the HUD's root, points the menu at them
// and connects the player to an in-process server. A test changes the reply strings, ends a battle
// with End, lets the reply in with Answer, and then reads the widgets, the calls the server
// recorded and the counted currency events.
class ResultScreensTest : public HudTest {
protected:
    // Shared with UserData::Connection. The fixture keeps its own pointer so that tests can
    // register other handlers and read back the recorded calls.
    std::shared_ptr<sdk::nakama::InProcessClient> server;
    VictoryUI* victory = nullptr;
    DefeatUI* defeat = nullptr;
    WorldBossResultUI* boss = nullptr;
    SuspendUI* pause = nullptr;
    // The handlers read these reply strings when a call comes in, not when they are registered, so
    // a test can assign a new reply between two battles and the next report gets it.
    std::string finishedReply = kThreeRewards;
    std::string extraReply = R"({"IsSuccess":true,"Payload":"[{\"Type\":0,\"Count\":50}]"})";
    // An empty string here does not mean an empty reply: it makes the handler throw, which stands
    // for a server that cannot be reached.
    std::string breakOffReply = R"({"IsSuccess":true})";
    // Counts UpdateCurrency events since the last reset. Tests set it to zero right before the
    // step they measure, because earlier steps may raise the event too.
    int currencyRefreshes = 0;

    void SetUp() override {
        HudTest::SetUp();
        engine::Transform* root = screensRoot->transform();
        victory = VictoryUI::CreateLayout(root);
        defeat = DefeatUI::CreateLayout(root);
        boss = WorldBossResultUI::CreateLayout(root);
        pause = SuspendUI::CreateLayout(root);
        // The menu has to refer to the very objects the fixture points at. Otherwise the events
        // would open other screens than the ones the tests inspect.
        menu->VictoryUI = engine::Ref<VictoryUI>(victory);
        menu->DefeatUI = engine::Ref<DefeatUI>(defeat);
        menu->WorldBossResultUI = engine::Ref<WorldBossResultUI>(boss);
        menu->SuspendUI = engine::Ref<SuspendUI>(pause);
        // The retry question after a failed report and the question before quitting both appear in
        // this box, and tests answer them by pressing its buttons.
        menu->MessageBoxUI = engine::Ref<MessageBoxUI>(MessageBoxUI::CreateLayout(root));
        server = std::make_shared<sdk::nakama::InProcessClient>();
        UserData::Connection.Init(server, sdk::nakama::Session{"token", "", "user", "name", {}});
        server->Register("map_finished", [this](const std::string&) { return finishedReply; });
        server->Register("map_extra_reward", [this](const std::string&) { return extraReply; });
        server->Register("map_break_off", [this](const std::string&) -> std::string {
            // A thrown error is a failed call. It differs from a reply with IsSuccess false, where
            // the server did answer but refused.
            if (breakOffReply.empty()) throw ApiResponseError{503, 14, "unavailable"};
            return breakOffReply;
        });
        GameEventManager::AddEventListener(GameEvents::UpdateCurrency,
                                           EventHandler<CurrencyType>(this, [this](CurrencyType) { ++currencyRefreshes; }));
        // This ad bridge answers inside the call itself, so pressing a video button has its reward
        // before Press returns and no frames need to pass for the video.
        GameHelper::ShowRewardVideo = [](const std::string&, VideoType, GameHelper::VideoCallback reward,
                                         GameHelper::VideoCallback end, GameHelper::VideoCallback) {
            // The reward comes before the end, the order of a video that was watched through. The
            // third callback is not called.
            reward();
            end();
        };
    }

    void TearDown() override {
        // The registered handlers capture this fixture, so the connection to their server is
        // dropped before the fixture goes away.
        UserData::Connection = {};
        // The listener's volume is global state. Without the reset, a test that stops while muted
        // would leave the next ones silent.
        engine::AudioListener::SetVolume(1);
        HudTest::TearDown();
    }

    // Plays the map for half a second, lets `before` change the battle, then ends it on the screen event.
    // The sample waves end world-boss and expedition battles of their own at once: those end before
    // the first frame.
    void End(MapCategory category, std::string_view event, std::shared_ptr<BigMapInfo> map = nullptr,
             const std::function<void()>& before = nullptr) {
        // A failed ASSERT in a helper returns from the helper only, so the calling test runs on
        // after it. That is also why End returns void, which GoogleTest requires of a function
        // that uses ASSERT.
        ASSERT_TRUE(Play(map ? map : SampleMap(), category));
        if (category != MapCategory::WorldBoss && category != MapCategory::Expedition) Frames(30);
        // No result screen may be open yet, whether left by an earlier case or raised by the
        // battle itself. If one were, the checks after the event would prove nothing about the
        // event.
        ASSERT_FALSE(victory->gameObject()->activeSelf() || defeat->gameObject()->activeSelf() ||
                     boss->gameObject()->activeSelf());
        // Runs after the frames of play and right before the event, so that values such as
        // BattleDuration reach the screen as the test set them and are not moved on by play.
        if (before) before();
        // The world-boss event carries a bool while the other screen events carry nothing. The
        // value false ends the fight as lost, and the menu's state then becomes Lost.
        if (event == Texts::EventOpenWorldBossResultUI) {
            EventDispatcher::TriggerEvent(Texts::EventOpenWorldBossResultUI, false);
        } else {
            EventDispatcher::TriggerEvent(event);
        }
    }
    // The server's answer arrives on the next frame.
    void Answer() { Frames(1); }
    // Returns a copy of the list, so a caller can go on comparing the same cells whatever the
    // screen does with its own list.
    std::vector<engine::Ref<GroupRewardItem>> Cells(const MapResultUI& screen) const { return screen.items; }
    // A cell can exist before it is revealed: right after the answer there are three cells and
    // this returns 0. Empty references count as not revealed.
    int Revealed(const MapResultUI& screen) const {
        int shown = 0;
        for (const auto& cell : screen.items) shown += cell && cell->Reveals > 0;
        return shown;
    }
    // Returns the payload of the first call. A wrong number of calls is recorded as a failure but
    // does not stop the test, and with no call or no payload the result is an empty string, so
    // later comparisons fail instead of crashing.
    std::string SentOnce(const char* procedure) const {
        const auto calls = server->CallsOf(procedure);
        EXPECT_EQ(calls.size(), 1u) << procedure;
        return calls.empty() ? std::string() : calls.front().Payload.value_or("");
    }
};

// Undoes the packing in reverse order, first Base64 and then the LZ4 block. If either step fails
// the result is empty text, which then fails the caller's comparison.
std::string Unpack(const std::string& base64) {
    auto block = Base64::Decode(base64);
    if (!block) return {};
    return Lz4Block::Decompress(*block).value_or(std::string());
}

std::string Golden(const std::string& name) {
    std::ifstream file(std::string(SC_SOURCE_DIR) + "/tests/fixtures/report/" + name);
    std::stringstream text;
    // A file that cannot be opened yields no characters, so a missing golden shows up as a
    // mismatch against empty text.
    text << file.rdbuf();
    std::string golden = text.str();
    while (!golden.empty() && (golden.back() == '\n' || golden.back() == '\r')) golden.pop_back();
    return golden;
}

// Ends one battle per row, takes the single report it sent, checks the packed record on its own
// and compares the remaining text with a golden file, character by character. A change in field
// order, number format or rounding therefore fails here as well as a wrong value.
TEST_F(ResultScreensTest, EachEndSendsOneReportAsItsGoldenText) {
    struct Case {
        const char* name;
        MapCategory category;
        std::string_view event;
        const char* golden;
    };
    const Case cases[] = {
        {"main victory", MapCategory::Main, Texts::EventOpenVictoryUI, "victory-main.json"},
        {"boss-party victory", MapCategory::BossParty, Texts::EventOpenVictoryUI, "victory-bossparty.json"},
        {"challenge defeat", MapCategory::Challenge, Texts::EventOpenDefeatUI, "defeat-challenge.json"},
        {"lost world-boss fight", MapCategory::WorldBoss, Texts::EventOpenWorldBossResultUI, "worldboss-lost.json"},
        {"quit", MapCategory::Main, Texts::EventOpenSuspendUI, "breakoff-main.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SentOnce expects exactly one call, so the calls of the previous row have to go first.
        server->ClearCalls();
        auto map = SampleMap();
        // The map becomes the second entry of group 3's list, behind a blank one. A report that
        // looks up the map's place in its group thus finds index 1, which cannot be mistaken for a
        // default of 0.
        map->GroupId = 3;
        GameDataManager::ChallengeMapInfoDicListByGroupId =
            std::unordered_map<int, std::vector<std::shared_ptr<BigMapInfo>>>{{3, {std::make_shared<BigMapInfo>(), map}}};
        UserData::UserName = "player";
        // Values that would otherwise depend on the battle or the player are fixed just before the
        // end. The two diamond bonuses differ, 2 and 3, so leaving one out or counting one twice
        // changes the sum.
        End(c.category, c.event, map, [this] {
            world->BlessingProperty.VictoryAdditionalDiamond = 2;
            world->AuraProperty.VictoryAdditionalDiamond = 3;
            world->BlessingProperty.BattleCoinFactor = 0.5f;
            world->LevelRewardCoinCount = 12;
        });
        // Opening the pause screen reports nothing by itself. The quit row needs two more presses,
        // the quit button and then the confirmation, before its report is sent.
        const bool quit = c.event == Texts::EventOpenSuspendUI;
        if (quit) {
            ASSERT_TRUE(Driver().Press("SuspendUI/BtnQuit"));
            ASSERT_TRUE(Driver().Press("MessageBoxUI/ContentShow/BtnGet"));
        }
        Frames(2);
        // A battle that was quit is reported through a procedure of its own; the other ends share
        // map_finished.
        std::string sent = SentOnce(quit ? "map_break_off" : "map_finished");
        // The packed record is checked by reading it back; the golden holds its place.
        const std::string key = "\"Stats\":\"";
        // The key includes the quote that opens the value and is 9 characters long. If it is found
        // at position 40, the record starts at 49, and with the closing quote at 60 its length is
        // 60 - 40 - 9 = 11.
        const std::size_t start = sent.find(key);
        ASSERT_NE(start, std::string::npos) << sent;
        // The next quote surely ends the record, since the Base64 alphabet contains neither quotes
        // nor backslashes.
        const std::size_t end = sent.find('"', start + key.size());
        EXPECT_EQ(battletest::TextMember(Unpack(sent.substr(start + key.size(), end - start - key.size())), "BattleId"),
                  "battle-1");
        sent.replace(start + key.size(), end - start - key.size(), "<record>");
        EXPECT_EQ(sent, Golden(c.golden));
        // End refuses to start while a result screen is showing, so the boss screen is hidden by
        // hand before the next row.
        boss->gameObject()->SetActive(false);
        // After a confirmed quit the menu is already back at Ready; the other rows still have a
        // battle to leave.
        if (menu->state != GameState::Ready) menu->DoBackToMain();
        Frames(2);
    }
}

TEST_F(ResultScreensTest, CellsAppearATenthApartAndTheCloseButtonHalfASecondAfterTheAnswer) {
    End(MapCategory::Main, Texts::EventOpenVictoryUI);
    // These checks run before any frame has passed: the event itself sets the state, suspends the
    // battle and shows the loading group, which stays until the server answers.
    EXPECT_EQ(menu->state, GameState::Win);
    EXPECT_TRUE(world->IsSuspended);
    EXPECT_TRUE(Shown("VictoryUI/GroupLoading"));
    EXPECT_EQ(Read("VictoryUI/GroupLoading/TextLoadingContent"), "结算中...");
    EXPECT_FALSE(Shown("VictoryUI/BtnClose"));
    // Makes the content far taller than the list's view, so that there is something to scroll.
    // With short content the later check of the scroll position would say little.
    victory->SVRewardItems->content->sizeDelta = {900, 4000};
    Answer();
    // The base for all the delays below is the frame on which the reply arrived, not the moment
    // the screen opened.
    const float answeredAt = engine::Time::time();
    ASSERT_EQ(Cells(*victory).size(), 3u);
    EXPECT_EQ(Revealed(*victory), 0);
    EXPECT_FALSE(Shown("VictoryUI/GroupLoading"));
    // -1 means the button has not been seen yet. The loop stores the time of its first appearance
    // only.
    float lastClose = -1;
    // One second covers everything awaited here: the third cell is due about 0.3 seconds after the
    // answer and the close button after 0.5.
    while (engine::Time::time() < answeredAt + 1.0f) {
        Frames(1);
        if (lastClose < 0 && Shown("VictoryUI/BtnClose")) lastClose = engine::Time::time();
    }
    ASSERT_EQ(Revealed(*victory), 3);
    const auto cells = Cells(*victory);
    // The small tolerance of 1e-4 absorbs float rounding in the engine's clock.
    EXPECT_GE(cells[0]->RevealedAt - answeredAt, 0.1f - 1e-4f);
    for (int i = 1; i < 3; ++i) {
        const float gap = cells[i]->RevealedAt - cells[i - 1]->RevealedAt;
        EXPECT_GE(gap, 0.1f - 1e-4f) << i;
        // A wait can end only on a frame, so each gap may run over by a frame or so, but never
        // fall short of a tenth of a second.
        EXPECT_LT(gap, 0.1f + 2 * kFrame) << i;
    }
    // A normalized position of 0 is the bottom of the list, 1 its top.
    EXPECT_LT(victory->SVRewardItems->verticalNormalizedPosition(), 0.01f) << "the list was drawn to its end";
    EXPECT_GE(lastClose - answeredAt, 0.5f - 1e-4f);
    EXPECT_LT(lastClose - answeredAt, 0.5f + 2 * kFrame);

    // Closing applies every reward once, in the victory's name, and leaves the battle.
    currencyRefreshes = 0;
    ASSERT_TRUE(Driver().Press("VictoryUI/BtnClose"));
    // Three rewards raise two events, because the one of type 9 is not a currency.
    EXPECT_EQ(currencyRefreshes, 2) << "the diamonds and the coins";
    EXPECT_EQ(victory->rewardInfos[1].Count, 1) << "a count below 1 is granted as 1";
    // The screen has closed, so a second press finds no button and the rewards are not granted
    // again.
    EXPECT_FALSE(Driver().Press("VictoryUI/BtnClose"));
    EXPECT_EQ(currencyRefreshes, 2);
    EXPECT_FALSE(victory->gameObject()->activeSelf());
    EXPECT_EQ(menu->state, GameState::Ready);
}

// Two ways to end without rewards: the server answers but refuses, or the call fails and the
// player declines to retry. In both the player must still be able to leave the screen.
TEST_F(ResultScreensTest, ARejectedOrAbandonedReportShowsNoCellsAndStillCloses) {
    struct Case {
        const char* name;
        std::string reply;  // empty: the call fails and the player abandons it
    };
    // The refused reply still lists a reward of 5. Showing no cells therefore proves that
    // IsSuccess is looked at and not just the payload.
    for (const Case& c : {Case{"rejected", R"({"IsSuccess":false,"Payload":"[{\"Type\":0,\"Count\":5}]"})"},
                          Case{"abandoned", ""}}) {
        SCOPED_TRACE(c.name);
        finishedReply = c.reply;
        if (c.reply.empty()) {
            // A reply string cannot express a failed call, so the handler itself is replaced. This
            // row comes last, because the throwing handler stays registered for the rest of the
            // test.
            server->Register("map_finished", [](const std::string&) -> std::string { throw ApiResponseError{0, 14, "lost"}; });
        }
        End(MapCategory::Main, Texts::EventOpenVictoryUI);
        Answer();
        if (c.reply.empty()) {
            EXPECT_EQ(Read("MessageBoxUI/ContentShow/TextDes"), "由于网络错误，结算无法完成，是否要重试？");
            ASSERT_TRUE(Driver().Press("MessageBoxUI/ContentShow/BtnCancel"));
        }
        // Forty frames are about two thirds of a second, past the half second after which the
        // close button appears.
        Frames(40);
        EXPECT_TRUE(Cells(*victory).empty());
        EXPECT_TRUE(Shown("VictoryUI/BtnClose"));
        // A main victory normally offers the extra reward; without an accepted report there is
        // nothing to add it to.
        EXPECT_FALSE(Shown("VictoryUI/BtnExtra"));
        currencyRefreshes = 0;
        ASSERT_TRUE(Driver().Press("VictoryUI/BtnClose"));
        EXPECT_EQ(currencyRefreshes, 0);
        EXPECT_EQ(menu->state, GameState::Ready);
    }
}

// Checks which ends offer the extra reward and, where one is offered, takes it and follows it from
// the second request to the grant on closing.
TEST_F(ResultScreensTest, OneExtraRewardOnMainAndExpeditionVictoriesAndMainDefeats) {
    struct Case {
        MapCategory category;
        std::string_view event;
        bool offered;
    };
    const Case cases[] = {{MapCategory::Main, Texts::EventOpenVictoryUI, true},
                          {MapCategory::Expedition, Texts::EventOpenVictoryUI, true},
                          {MapCategory::Challenge, Texts::EventOpenVictoryUI, false},
                          {MapCategory::Main, Texts::EventOpenDefeatUI, true},
                          {MapCategory::Expedition, Texts::EventOpenDefeatUI, false}};
    for (const Case& c : cases) {
        const bool won = c.event == Texts::EventOpenVictoryUI;
        const char* screen = won ? "VictoryUI" : "DefeatUI";
        SCOPED_TRACE(std::string(screen) + " " + std::to_string(static_cast<int>(c.category)));
        server->ClearCalls();
        End(c.category, c.event);
        Answer();
        // Ten frames are a sixth of a second, well before the close button; the thirty that follow
        // pass the half second.
        Frames(10);
        EXPECT_FALSE(Shown((std::string(screen) + "/BtnExtra").c_str())) << "not before the close button";
        Frames(30);
        EXPECT_EQ(Shown((std::string(screen) + "/BtnExtra").c_str()), c.offered);
        if (c.offered) {
            // The two screens are different classes, so one branch is cast to their common base to
            // give the conditional a single type.
            PassResultUI& result = won ? static_cast<PassResultUI&>(*victory) : *defeat;
            // The ad bridge rewards within the press, so the request for the extra reward is
            // already on its way when Press returns.
            ASSERT_TRUE(Driver().Press((std::string(screen) + "/BtnExtra").c_str()));
            Answer();
            Frames(20);
            EXPECT_EQ(SentOnce("map_extra_reward"), SentOnce("map_finished")) << "the same report again";
            // The three rewards of the report plus the one of the extra reply. The new cell is
            // appended, so its index is 3.
            ASSERT_EQ(result.rewardInfos.size(), 4u);
            EXPECT_EQ(result.items[3]->Reveals, 1);
            EXPECT_FALSE(Shown((std::string(screen) + "/BtnExtra").c_str())) << "one extra reward per screen";
            // The extra reward is applied with the others, once: the diamonds of both lists and the coins.
            currencyRefreshes = 0;
            ASSERT_TRUE(Driver().Press((std::string(screen) + "/BtnClose").c_str()));
            EXPECT_EQ(currencyRefreshes, 3);
            Frames(2);
            // Closing the screen has already left the battle, so the return to main below is for
            // rows without an offer.
            continue;
        }
        menu->DoBackToMain();
        Frames(2);
    }
}

// Starts each row at a progress of 9. A main map adds one step whether won or lost, while a
// challenge defeat adds none. The text scales the stage's reward of 300 by the progress in tenths:
// 9 gives 270/300 and 10 gives 300/300.
TEST_F(ResultScreensTest, TheGoldPigSavesTowardItsStageReward) {
    testsupport::OpenModules({ModuleType::GoldPig});
    auto stage = std::make_shared<ActivityShopInfo>();
    RewardInfo reward;
    reward.Count = 300;
    stage->Reward = {reward};
    GameDataManager::GoldPigInfos = std::vector<std::shared_ptr<ActivityShopInfo>>{stage};
    struct Case {
        MapCategory category;
        std::string_view event;
        int progress;
        const char* text;
        bool full;
    };
    const Case cases[] = {{MapCategory::Main, Texts::EventOpenVictoryUI, 10, "300/300", true},
                          {MapCategory::Challenge, Texts::EventOpenDefeatUI, 9, "270/300", false},
                          {MapCategory::Main, Texts::EventOpenDefeatUI, 10, "300/300", true}};
    for (const Case& c : cases) {
        const char* screen = c.event == Texts::EventOpenVictoryUI ? "VictoryUI" : "DefeatUI";
        SCOPED_TRACE(screen);
        // Set again for every row, since a main battle has raised it to 10.
        UserData::GoldPigProgress = 9;
        End(c.category, c.event);
        Answer();
        Frames(40);
        EXPECT_EQ(UserData::GoldPigProgress, c.progress);
        EXPECT_EQ(Read((std::string(screen) + "/BtnPig/TextGoldPig").c_str()), c.text);
        EXPECT_EQ(Shown((std::string(screen) + "/BtnPig/GroupEffectFull").c_str()), c.full);
        EXPECT_EQ(Shown((std::string(screen) + "/BtnPig/GroupEffectNormal").c_str()), !c.full);
        menu->DoBackToMain();
        Frames(2);
    }
    // The stage data stays in place and just the module is closed, so the missing button can only
    // be due to the module.
    testsupport::OpenModules({});
    End(MapCategory::Main, Texts::EventOpenVictoryUI);
    Answer();
    Frames(40);
    EXPECT_FALSE(Shown("VictoryUI/BtnPig")) << "a closed module shows no pig";
}

// Lasting exactly as long as the stored best counts as a record. The time is compared in whole
// seconds: 30.5 becomes 30, equals the stored 30 and is marked. With 40 stored, 30.2 is no record
// and the old best stays on show; with none stored, the battle's own 12 seconds are the best.
TEST_F(ResultScreensTest, DefeatMarksANewRecordFromTheBestTimeOn) {
    struct Case {
        int storedBest;  // -1: none stored
        float lasted;
        const char* best;
        bool mark;
    };
    for (const Case& c : {Case{30, 30.5f, "00:30", true}, Case{40, 30.2f, "00:40", false}, Case{-1, 12.0f, "00:12", true}}) {
        SCOPED_TRACE(c.storedBest);
        auto map = SampleMap();
        UserData::LevelAliveTimeDic.clear();
        if (c.storedBest >= 0) UserData::LevelAliveTimeDic[map->Id] = c.storedBest;
        End(MapCategory::Main, Texts::EventOpenDefeatUI, map, [&] { world->BattleDuration = c.lasted; });
        // Read without waiting for the server: the best time and its mark are there as soon as the
        // screen opens.
        EXPECT_EQ(Read("DefeatUI/TextBestTime"), c.best);
        EXPECT_EQ(Shown("DefeatUI/TextNewRecord"), c.mark);
        menu->DoBackToMain();
        Frames(2);
    }
}

// Screen events may still be raised once the menu is back at Ready. They must neither open a
// screen nor report the finished battle a second time.
TEST_F(ResultScreensTest, AResultRaisedAfterLeavingTheBattleOpensNothing) {
    End(MapCategory::Main, Texts::EventOpenVictoryUI);
    Answer();
    Frames(40);
    ASSERT_TRUE(Driver().Press("VictoryUI/BtnClose"));
    // Forgets the proper report of the victory, so any call found at the end comes from the late
    // events.
    server->ClearCalls();
    for (std::string_view event : {Texts::EventOpenVictoryUI, Texts::EventOpenDefeatUI}) EventDispatcher::TriggerEvent(event);
    EventDispatcher::TriggerEvent(Texts::EventOpenWorldBossResultUI, true);
    // Gives a stray screen or request time to appear before the checks.
    Frames(2);
    EXPECT_EQ(menu->state, GameState::Ready);
    EXPECT_FALSE(victory->gameObject()->activeSelf() || defeat->gameObject()->activeSelf() ||
                 boss->gameObject()->activeSelf());
    EXPECT_TRUE(server->CallsOf("map_finished").empty()) << "no second report of a battle already reported";
}

// The screen object is reused from battle to battle, so a failed second report would show the
// first one's cells if opening did not clear them.
TEST_F(ResultScreensTest, ASecondWorldBossReportThatFailsShowsNoOldRewards) {
    End(MapCategory::WorldBoss, Texts::EventOpenWorldBossResultUI);
    EXPECT_EQ(menu->state, GameState::Lost);
    Answer();
    Frames(60);
    EXPECT_EQ(Revealed(*boss), 3);
    ASSERT_TRUE(Driver().Press("WorldBossResultUI/BtnClose"));
    // The handler reads the new reply at the next call. It has no Payload at all, so there is
    // nothing that could replace old rewards by accident.
    finishedReply = R"({"IsSuccess":false})";
    End(MapCategory::WorldBoss, Texts::EventOpenWorldBossResultUI);
    Answer();
    Frames(40);
    EXPECT_TRUE(boss->rewardInfos.empty());
    EXPECT_TRUE(Cells(*boss).empty());
    EXPECT_TRUE(Shown("WorldBossResultUI/BtnClose"));
}

// Quits twice: the first time the player cancels, which must leave the pause as it was and send
// nothing; the second time the player confirms while the server is down, which must still lead
// back to the main screen.
TEST_F(ResultScreensTest, QuittingReturnsToMainWhateverTheServerSays) {
    breakOffReply.clear();  // the server is down
    End(MapCategory::Main, Texts::EventOpenSuspendUI);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    ASSERT_TRUE(Driver().Press("SuspendUI/BtnQuit"));
    EXPECT_EQ(Read("MessageBoxUI/ContentShow/TextDes"), "本局游戏将不会有任何收益。\n确定返回主页吗？");
    EXPECT_EQ(Read("MessageBoxUI/ContentShow/BtnGet/TextGet"), "退出游戏");
    ASSERT_TRUE(Driver().Press("MessageBoxUI/ContentShow/BtnCancel"));
    EXPECT_TRUE(Shown("SuspendUI"));
    EXPECT_EQ(engine::Time::timeScale(), 0) << "cancelling keeps the game paused";
    EXPECT_TRUE(server->CallsOf("map_break_off").empty());

    // Counted after the cancelled attempt, so the difference of one belongs to the confirmed quit
    // alone.
    const std::size_t eventsBefore = analytics.events().size();
    ASSERT_TRUE(Driver().Press("SuspendUI/BtnQuit"));
    ASSERT_TRUE(Driver().Press("MessageBoxUI/ContentShow/BtnGet"));
    // The pause screen goes away at once, before the failed call has come back.
    EXPECT_FALSE(Shown("SuspendUI"));
    Answer();
    ASSERT_EQ(analytics.events().size(), eventsBefore + 1);
    EXPECT_EQ(analytics.events().back().name, "battle_quit");
    EXPECT_EQ(analytics.events().back().params.at("battle_type"), "普通模式");
    EXPECT_EQ(menu->state, GameState::Ready);
    EXPECT_GT(engine::Time::timeScale(), 0) << "leaving lifts the pause";
    currencyRefreshes = 0;
    Frames(5);
    EXPECT_EQ(currencyRefreshes, 0) << "quitting grants nothing";
}

// Gives the hero two weapons and no equipment, then opens the pause screen: of its twelve cells
// two are filled and ten are empty.
TEST_F(ResultScreensTest, PauseShowsTheHerosSlotsAndLevels) {
    ASSERT_TRUE(Play(SampleMap()));
    Agent* hero = GameWorld::CurrentPlayer.Get();
    ASSERT_TRUE(hero);
    // Builds slot data directly, without the data tables. The steps parameter sets how many blank
    // level entries the weapon has, which lets the screen tell its number of levels.
    auto weapon = [](int id, int level, int steps, EquipType type) {
        auto info = std::make_shared<EquipInfo>();
        info->ID = id;
        info->level = level;
        info->weaponType = type;
        info->levels = std::make_shared<std::vector<EquipLevelInfo>>(steps);
        return info;
    };
    hero->slotWeapons = {weapon(101, 3, 4, EquipType::Weapon), weapon(201, 1, 2, EquipType::SuperWeapon)};
    hero->slotEquips.clear();
    // The slots have to be filled before this event, as the checks below read the screen without
    // another refresh.
    EventDispatcher::TriggerEvent(Texts::EventOpenSuspendUI);
    int filled = 0, empty = 0;
    for (int i = 0; i < 12; ++i) {
        // The path repeats the cell's name and number, as in
        // SuspendUI/GroupPauseUIWeaponItem0/GroupPauseUIWeaponItemGroupPauseUIWeaponItem0.
        const std::string cell = "SuspendUI/GroupPauseUIWeaponItem" + std::to_string(i) +
                                 "/GroupPauseUIWeaponItemGroupPauseUIWeaponItem" + std::to_string(i);
        filled += Shown((cell + "/ImgFill").c_str());
        empty += Shown((cell + "/ImgEmpty").c_str());
    }
    EXPECT_EQ(filled, 2);
    EXPECT_EQ(empty, 10);
    const GroupPauseUIWeaponItem& normal = *pause->WeaponSlots[0];
    const GroupPauseUIWeaponItem& super = *pause->WeaponSlots[1];
    const engine::Color white{1, 1, 1, 1};
    // The normal weapon at level 3 shows all five stars with the first three white. The super
    // weapon has two level steps and shows three stars, of which level 1 lights the first.
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(normal.imgStars[i]->gameObject()->activeSelf()) << i;
        EXPECT_EQ(normal.imgStars[i]->color == white, i < 3) << i;
        EXPECT_EQ(super.imgSuperStars[i]->gameObject()->activeSelf(), i < 3) << i;
    }
    EXPECT_EQ(super.imgSuperStars[0]->color, white);
    EXPECT_EQ(super.imgSuperStars[1]->color, normal.starBlack);
    EXPECT_FALSE(super.GroupNormalStar->activeSelf());
}

// The mute has to survive closing and reopening the pause screen within a battle, and end when the
// battle is left.
TEST_F(ResultScreensTest, MuteLastsTheBattleOnly) {
    ASSERT_TRUE(Play(SampleMap()));
    EventDispatcher::TriggerEvent(Texts::EventOpenSuspendUI);
    EXPECT_TRUE(Shown("SuspendUI/BtnMute/ImgIconSoundOn"));
    ASSERT_TRUE(Driver().Press("SuspendUI/BtnMute"));
    EXPECT_EQ(engine::AudioListener::volume(), 0);
    ASSERT_TRUE(Driver().Press("SuspendUI/BtnContinue"));
    EXPECT_GT(engine::Time::timeScale(), 0);
    // Opened a second time to see that the icon is drawn from the current mute state and not reset
    // to sound on.
    EventDispatcher::TriggerEvent(Texts::EventOpenSuspendUI);
    EXPECT_TRUE(Shown("SuspendUI/BtnMute/ImgIconSoundOff"));
    EXPECT_FALSE(Shown("SuspendUI/BtnMute/ImgIconSoundOn"));
    menu->DoBackToMain();
    EXPECT_EQ(engine::AudioListener::volume(), 1);
}

}  // namespace
}  // namespace hudtest
