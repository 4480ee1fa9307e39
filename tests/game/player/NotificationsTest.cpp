// The notifications the server pushes: one case per code, bad bodies dropped whole, and one handling
// per notification however often the player logs in.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "game/core/BattleContext.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventHandler.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/Texts.h"
#include "game/meta/NotifyTipsSystem.h"
#include "game/player/UserData.h"
#include "sdk/nakama/InProcessClient.h"
#include "game/server/FriendMessage.h"
#include "game/server/MailData.h"

namespace {

using sdk::nakama::Notification;

// The default id will do for codes whose handling does not store by id. Mail and friend messages
// need ids of their own, since a repeated id means an update there.
Notification Note(int code, const std::string& content, const std::string& id = "n1") {
    Notification n;
    n.Id = id;
    n.Code = code;
    n.Content = content;
    return n;
}

// A live menu in a state the test sets, and the events and red-dot refreshes the handler caused.
class Notifications : public ::testing::Test {
protected:
    void SetUp() override {
        StaticsRegistry::ResetAll();
        server = std::make_shared<sdk::nakama::InProcessClient>();
        UserData::Connection.Init(server, sdk::nakama::Session{"token", "", "me", "name", {}});
        menu = engine::GameObject::Create("Menu");
        MenuContext::Owner = menu.Get();
        MenuContext::CurrentMapCategory = [] { return MapCategory::Main; };
        // Reads the member each time it is called, so a test can enter or leave a battle between
        // two frames just by setting state.
        MenuContext::State = [this] { return state; };
        UserData::MenuUpdateRedDot = [this] { ++redDots; };
        EventDispatcher::AddEventListener(Texts::EventOpenLevelUpUI, EventHandler<>(this, [this] { ++levelUps; }));
        EventDispatcher::AddEventListener(Texts::EventUpdateRedDot, EventHandler<>(this, [this] { ++redDotEvents; }));
    }
    void TearDown() override {
        // The hooks and listeners set in SetUp capture the fixture, so they are cleared before it
        // is destroyed.
        UserData::MenuUpdateRedDot = nullptr;
        MenuContext::Owner.Reset();
        MenuContext::State = nullptr;
        MenuContext::CurrentMapCategory = nullptr;
        engine::Object::Destroy(menu.Get());
        UserData::Connection = {};
        EventDispatcher::Cleanup();
        StaticsRegistry::ResetAll();
    }
    // Steps in quarter seconds, which a float holds exactly, so Wait(1.5f) is six frames. Delayed
    // work gets several frames to run in, as it would in the game.
    void Wait(float seconds) {
        for (float t = 0; t < seconds; t += 0.25f) runtime.Step(0.25f);
    }

    engine::Runtime runtime;
    engine::LogCapture logs;
    std::shared_ptr<sdk::nakama::InProcessClient> server;
    engine::Ref<engine::GameObject> menu;
    GameState state = GameState::Ready;
    int redDots = 0;
    int redDotEvents = 0;
    int levelUps = 0;
};

TEST_F(Notifications, StatisticsReplaceTheBlockAndOpenTheLevelUpOnlyOutsideABattle) {
    UserData::OnNotificationReceived(Note(11, R"({"UserLevel":5})"));
    EXPECT_EQ(UserData::userStatsData->UserLevel, 5);
    // The screen does not have to open at once, so the test gives it time before counting.
    Wait(1.5f);
    EXPECT_EQ(levelUps, 1);

    state = GameState::Playing;
    UserData::OnNotificationReceived(Note(11, R"({"UserLevel":6})"));
    EXPECT_EQ(UserData::userStatsData->UserLevel, 6) << "replaced at once, in battle too";
    Wait(1.5f);
    // Waiting again after the battle shows that the level-up was dropped and not merely put off.
    state = GameState::Ready;
    Wait(1.5f);
    EXPECT_EQ(levelUps, 1) << "no level-up screen in the battle, nor after it";
    // One refresh for each notification, including the one that came during the battle.
    EXPECT_EQ(redDots, 2);
}

TEST_F(Notifications, MailAndFriendNotificationsStoreUnderTheNotificationsId) {
    // The body carries an Id of its own, but the mail is stored under the id of the notification,
    // m1.
    UserData::OnNotificationReceived(Note(10, R"({"Id":"other","Title":"one"})", "m1"));
    UserData::OnNotificationReceived(Note(10, R"({"Title":"two"})", "m2"));
    // New mail goes to the front, so after m2 the older m1 is at the back. Holding the pointer
    // lets the checks below see that the same object was changed and not replaced by a new one.
    const std::shared_ptr<MailData> first = UserData::MailItemList->back();
    UserData::OnNotificationReceived(Note(10, R"({"Title":"one again"})", "m1"));
    ASSERT_EQ(UserData::MailItemList->size(), 2u);
    EXPECT_EQ(UserData::MailItemList->front()->Id, "m2") << "a new id goes first";
    EXPECT_EQ(first->Id, "m1");
    EXPECT_EQ(first->Title, "one again") << "a known id updates in place";

    UserData::OnNotificationReceived(Note(15, R"({"Message":"hi","Action":5})", "f1"));
    // Friend messages follow the opposite rule to mail: the first body under an id is kept and a
    // later one is ignored.
    UserData::OnNotificationReceived(Note(15, R"({"Message":"changed","Action":1})", "f1"));
    ASSERT_EQ(UserData::FriendMessageList.size(), 1u);
    EXPECT_EQ(UserData::FriendMessageList[0]->Message, "hi") << "a known id changes only the red dots";
    // Three mails and two friend messages make five, so repeated ids refresh the red dots as well.
    EXPECT_EQ(redDots, 5);
    EXPECT_EQ(redDotEvents, 5);
}

TEST_F(Notifications, BroadcastsQueueAsTipsAndOtherCodesOnlyRefreshTheRedDots) {
    UserData::OnNotificationReceived(Note(101, ""));
    UserData::OnNotificationReceived(Note(101, "维护通知"));
    UserData::OnNotificationReceived(Note(14, "{}"));
    UserData::OnNotificationReceived(Note(13, R"({"OrderId":"o1"})"));
    // Tips queue oldest first, and a broadcast with an empty text is queued like the others.
    EXPECT_EQ(NotifyTipsSystem::tipsList, (std::deque<std::string>{"", "维护通知"}));
    EXPECT_EQ(redDots, 4);
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "Received notification: "), 4);
    // The list is optional and stays unset, so none of these codes creates it.
    EXPECT_FALSE(UserData::MailItemList);
}

TEST_F(Notifications, QuestsChangedAreFetchedHalfASecondLaterOutsideABattle) {
    // The content of the reply does not matter here, because the test only counts the requests.
    server->Register("get_quest_datas", [](const std::string&) { return "null"; });
    UserData::OnNotificationReceived(Note(12, ""));
    EXPECT_TRUE(server->Calls().empty());
    Wait(1.0f);
    EXPECT_EQ(server->CallsOf("get_quest_datas").size(), 1u);
    state = GameState::Playing;
    UserData::OnNotificationReceived(Note(12, ""));
    Wait(1.0f);
    // Still the one call from before, as the notification that came in battle sent none.
    EXPECT_EQ(server->CallsOf("get_quest_datas").size(), 1u);
}

TEST_F(Notifications, BodiesThatDoNotReadAreLoggedAndDropped) {
    // A known level, so that a body that was partly applied would show.
    UserData::userStatsData = UserStatsData{};
    UserData::userStatsData->UserLevel = 3;
    // Each body fails in its own way: broken JSON, a text where a number belongs, an array in
    // place of an object, plain text, an unknown action name and an empty body.
    for (const Notification& n : {Note(11, "{oops"), Note(11, R"({"UserLevel":"high"})"), Note(10, "[]"),
                                  Note(10, "not json"), Note(15, R"({"Action":"Nope"})"), Note(15, "")}) {
        UserData::OnNotificationReceived(n);
    }
    Wait(1.5f);
    EXPECT_EQ(UserData::userStatsData->UserLevel, 3);
    EXPECT_EQ(levelUps, 0);
    EXPECT_TRUE(!UserData::MailItemList || UserData::MailItemList->empty());
    EXPECT_TRUE(UserData::FriendMessageList.empty());
    // A dropped body still refreshes the red dots, once for each of the six notifications.
    EXPECT_EQ(redDots, 6);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "Dropped"), 6);
}

TEST_F(Notifications, EachIsHandledOnceAfterTwoLogins) {
    // Stands in for the event of a socket, so the subscription can be tested without a connection.
    sdk::nakama::Event<const Notification&> socketEvent;
    UserData::SubscribeNotifications(socketEvent);
    UserData::SubscribeNotifications(socketEvent);
    socketEvent.Raise(Note(101, "once"));
    // Two subscriptions to the same event and a single raise give one tip, so the second
    // subscription did not add another handler.
    EXPECT_EQ(NotifyTipsSystem::tipsList.size(), 1u);
    EXPECT_EQ(redDots, 1);
}

}  // namespace
