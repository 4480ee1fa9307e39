// The notifications the game server pushes over the socket.
#include <exception>
#include <functional>
#include <utility>

#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"
#include "game/core/BattleContext.h"
#include "game/core/EventDispatcher.h"
#include "game/data/JsonRecordIO.h"
#include "game/data/Texts.h"
#include "game/meta/NotifyTipsSystem.h"
#include "game/player/UserData.h"
#include "game/server/FriendMessage.h"
#include "game/server/MailData.h"

namespace {

using sdk::nakama::Notification;

// The action is taken by value so that the coroutine frame owns it during the wait; a reference
// could outlive the caller's function object.
engine::Routine AfterGameSeconds(float seconds, std::function<void()> action) {
    co_await engine::WaitForSeconds(seconds);
    action();
}

// Runs `action` after that much scaled time, if the menu then exists and no battle runs.
void WhenMenuReadyAfter(float seconds, std::function<void()> action) {
    // Without a running runtime the action is dropped, not run at once.
    engine::Runtime* runtime = engine::Runtime::Current();
    if (!runtime) return;
    runtime->routines().Start(AfterGameSeconds(seconds, [action = std::move(action)] {
        // The menu is checked when the wait ends, not when the action is scheduled. If it is
        // absent or not Ready at that moment the action is lost, since nothing tries again.
        if (MenuContext::IsPresent() && MenuContext::GetState() == GameState::Ready) action();
    }));
}

std::string Describe(const Notification& n) {
    return "{id=" + n.Id + ", code=" + std::to_string(n.Code) + ", subject=" + n.Subject + ", content=" + n.Content + "}";
}

// Kept to recognise a repeated subscription by address; the event behind it is not accessed
// through this pointer.
sdk::nakama::Event<const Notification&>* subscribedEvent = nullptr;
int subscription = 0;

}  // namespace

void UserData::SubscribeNotifications(sdk::nakama::Event<const Notification&>& received) {
    // Subscribing again to the same event replaces the listener, so a notification is not handled
    // twice. For a different event the old handle is not used, as it would mean nothing there.
    if (subscribedEvent == &received) received.Remove(subscription);
    subscribedEvent = &received;
    subscription = received.Add([](const Notification& n) { OnNotificationReceived(n); });
}

void UserData::OnNotificationReceived(const Notification& notification) {
    engine::Debug::Log("Received notification: " + Describe(notification));
    switch (notification.Code) {
        case 11:
            try {
                // The record is assigned only once it has been read in full: if parsing throws,
                // the previous statistics stay and the level-up event is not scheduled. The break
                // in the handler leaves the switch, not the function.
                userStatsData = json_record::ReadRecord<UserStatsData>(
                    json_record::ParseJson(notification.Content, "UserStatsData"), "UserStatsData");
            } catch (const std::exception& e) {
                engine::Debug::LogWarning(std::string("Dropped statistics notification: ") + e.what());
                break;
            }
            WhenMenuReadyAfter(1.0f, [] { EventDispatcher::TriggerEvent(Texts::EventOpenLevelUpUI); });
            break;
        case 12:
            // Fetches the quests half a second later, under the same menu condition as the
            // level-up screen.
            WhenMenuReadyAfter(0.5f, [] { GetQuestDatas(); });
            break;
        case 10:
            IncomingNotification(notification);
            break;
        case 15:
            IncomingFriend(notification);
            break;
        case 101:
            NotifyTipsSystem::AddTips(notification.Content);
            break;
        default:
            // 13 (a payment result) is settled by the payment flow's own requests.
            break;
    }
    // Runs after the switch for unknown codes and dropped contents too, provided the menu has
    // installed its callback.
    if (MenuUpdateRedDot) MenuUpdateRedDot();
}

void UserData::IncomingNotification(const Notification& notification) {
    // The list is created before the content is read, so it exists afterwards even if this mail is
    // dropped.
    if (!MailItemList) MailItemList.emplace();
    std::optional<MailData> mail = MailData::FromJson(notification.Content);
    if (!mail) {
        engine::Debug::LogWarning("Dropped mail notification " + notification.Id);
        return;
    }
    // The notification's id replaces any id in the content, and has to be set before the mail is
    // handed to the list.
    mail->Id = notification.Id;
    AddOrUpdateMailData(*mail);
    EventDispatcher::TriggerEvent(Texts::EventUpdateRedDot);
}

// Follows the same pattern as the mails: unreadable content is logged and dropped without a red
// dot event, and the message takes the notification's id before it is inserted.
void UserData::IncomingFriend(const Notification& notification) {
    std::optional<FriendMessage> message = FriendMessage::FromJson(notification.Content);
    if (!message) {
        engine::Debug::LogWarning("Dropped friend notification " + notification.Id);
        return;
    }
    message->Id = notification.Id;
    InsertFriendMessage(*message);
    EventDispatcher::TriggerEvent(Texts::EventUpdateRedDot);
}
