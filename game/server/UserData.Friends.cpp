// Friends and profiles: the three friend lists, the friend messages, the friend actions and the two
// profile requests.
#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include "engine/base/Debug.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameEventManager.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/JsonRecordIO.h"
#include "game/data/PlayerInfoMetadata.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/player/RequestFrame.h"
#include "game/player/UserData.h"
#include "game/player/UserPrefsX.h"
#include "game/meta/progress/FriendData.h"
#include "game/server/FriendMessage.h"
#include "game/server/MailData.h"

SC_JSON_ENUM(FriendActionType, Request, Accept, Reject, Delete, Gift)
SC_JSON_RECORD(FriendMessage, Id, Message, Rewards, CreateTime, ExpireTime, FriendId, Action, Data)

namespace {

using sdk::nakama::RpcAnswer;

// The two optionals are handled differently when absent: FetchFriendMessages takes missing
// Messages as an empty list, but missing Friends as no change.
struct FetchFriendResponse {
    std::string CacheableCursor;
    std::optional<std::vector<FriendMessage>> Messages;
    std::optional<UserFriendsData> Friends;
};
SC_JSON_RECORD(FetchFriendResponse, CacheableCursor, Messages, Friends)

constexpr int kFriendPage = 100;
// Far more friends than the server lets a player keep; a cursor that never ends stops here.
constexpr int kMaxFriendPages = 50;

// Gives none both for text that fails to parse or convert, which is logged under `context`, and
// for JSON that is not an object, which is not logged. Exceptions derived from std::exception stop
// here, so the answer callbacks need no try of their own.
template <class T>
std::optional<T> ReadJson(const std::string& text, const char* context) {
    try {
        auto json = json_record::ParseJson(text, context);
        if (!json.is_object()) return std::nullopt;
        return json_record::ReadRecord<T>(json, context);
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("Unreadable ") + context + ": " + e.what());
        return std::nullopt;
    }
}

// Each answer asks for the next page from inside its own callback, and `gathered` is shared along
// that chain. `target` is replaced only after the last page: 250 friends arrive as 100, 100 and
// 50, and the old list stays visible until the third answer. `target` is a plain pointer used
// after this call has returned, so it must point to a list that outlives the requests, as the
// static lists do.
void ListFriendPage(int state, std::string cursor, int page, std::shared_ptr<std::vector<FriendData>> gathered,
                    std::vector<FriendData>* target) {
    UserData::Connection.Client->ListFriendsAsync(
        UserData::Connection.Session, static_cast<sdk::nakama::FriendState>(state), kFriendPage, cursor,
        [state, page, gathered, target](const sdk::nakama::Answer<sdk::nakama::FriendList>& answer) {
            // A failed page ends the chain and drops the pages gathered so far; `target` keeps its
            // previous content, never a partial list.
            if (answer.Error) {
                engine::Debug::LogWarning("Error GetFriendDataInfo: " + answer.Error->Message);
                return;
            }
            for (const auto& entry : answer.Value.Friends) gathered->push_back(UserData::ToFriendData(entry.User));
            // Pages count from 0, so the last one requested is page 49, which allows 50 requests
            // and 5000 entries. Reaching that limit is not an error: what was gathered still
            // replaces the list.
            if (!answer.Value.Cursor.empty() && page + 1 < kMaxFriendPages) {
                ListFriendPage(state, answer.Value.Cursor, page + 1, gathered, target);
                return;
            }
            *target = std::move(*gathered);
        });
}

// Sends {<name key>: handlerName, <payload key>: payload} and answers (IsSuccess, Payload).
void SendHandler(const char* procedure, const char* logName, const char* nameKey, const char* payloadKey,
                 const std::string& handlerName, const std::string& payload, bool raiseCurrency,
                 UserData::HandlerReply onFinished) {
    // The payload goes in as a string value, so a payload that is itself JSON is escaped inside
    // the request and has to be parsed a second time by its reader.
    nlohmann::ordered_json request;
    request[nameKey] = handlerName;
    request[payloadKey] = payload;
    // Begin is matched by the End in the callback, which comes before the branches so that a
    // failed request closes the frame too.
    request_frame::Begin();
    request_frame::Call(procedure, UserPrefsX::ToJson(request), [logName, raiseCurrency, onFinished](const RpcAnswer& answer) {
        request_frame::Outcome outcome = request_frame::Receive(answer);
        request_frame::End();
        // Without a response the caller gets false and no payload; a refusal by the server also
        // gives false, but passes on the payload of the response.
        if (!outcome.response) {
            engine::Debug::LogWarning(std::string("Error ") + logName + ": " + outcome.error);
            if (onFinished) onFinished(false, std::nullopt);
            return;
        }
        // Raised for every response without looking at IsSuccess, and before onFinished runs.
        if (raiseCurrency) GameEventManager::TriggerEvent(GameEvents::UpdateCurrencyAll);
        if (onFinished) onFinished(outcome.response->IsSuccess, outcome.response->Payload);
    });
}

}  // namespace

SC_STATIC(UserData, FriendBothList);
SC_STATIC(UserData, FriendSendList);
SC_STATIC(UserData, FriendApplyList);
SC_STATIC(UserData, FriendMessageList);

std::optional<FriendMessage> FriendMessage::FromJson(const std::string& text) {
    return ReadJson<FriendMessage>(text, "FriendMessage");
}

// Name, id and sequence number come from the account itself, even if the metadata carries its own.
// The rest comes from the metadata, which is read here as a FriendData; when it is empty or
// unreadable, the defaults set below remain.
FriendData UserData::ToFriendData(const sdk::nakama::User& user) {
    FriendData data;
    std::optional<FriendData> meta;
    if (!user.Metadata.empty()) meta = ReadJson<FriendData>(user.Metadata, "friend metadata");
    data.NickName = user.DisplayName;
    data.UserId = user.Id;
    data.UserSequenceId = user.SequenceId;
    data.HeadIcon = meta ? meta->HeadIcon : StaticDatas::DefaultHeadIconId;
    data.WeaponSkinId = -1;
    // Equips holds an empty list rather than none, and is replaced only when the metadata brings a
    // list.
    data.Equips.emplace();
    if (meta) {
        data.AvatarId = meta->AvatarId;
        data.SkinSlots = meta->SkinSlots;
        data.Attack = meta->Attack;
        data.Hp = meta->Hp;
        data.Chapter = meta->Chapter;
        if (meta->Equips) data.Equips = meta->Equips;
        data.AddedTime = meta->AddedTime;
        data.TroopStar = meta->TroopStar;
        data.TroopLevel = meta->TroopLevel;
        data.UserLevel = meta->UserLevel;
        data.WeaponSkinId = meta->WeaponSkinId;
    }
    return data;
}

// Reads the metadata as PlayerInfoMetadata, unlike ToFriendData, and replaces unset values one by
// one. A user with no display name and sequence number 42 is shown as the name prefix followed by
// 42.
FriendData UserData::ToProfileData(const sdk::nakama::User& user) {
    FriendData data;
    data.UserId = user.Id;
    data.NickName = user.DisplayName.empty() ? Texts::UserNamePrefix() + std::to_string(user.SequenceId)
                                             : user.DisplayName;
    data.UserSequenceId = user.SequenceId;
    // A profile never written reads as the defaults.
    PlayerInfoMetadata meta =
        ReadJson<PlayerInfoMetadata>(user.Metadata.empty() ? "{}" : user.Metadata, "profile metadata")
            .value_or(PlayerInfoMetadata{});
    // An id of 0 counts as not chosen, here and for the avatar, and gives way to the default.
    data.HeadIcon = meta.HeadIconId == 0 ? StaticDatas::DefaultHeadIconId : meta.HeadIconId;
    data.AvatarId = meta.AvatarId == 0 ? StaticDatas::DefaultTroopId : meta.AvatarId;
    if (meta.SkinSlots) data.SkinSlots = *meta.SkinSlots;
    data.Attack = meta.Attack;
    data.Hp = meta.Hp;
    data.Chapter = meta.Chapter;
    data.Equips = meta.Equips ? *meta.Equips : std::vector<EquipData>{};
    data.TroopStar = meta.TroopStar;
    data.TroopLevel = meta.TroopLevel;
    data.UserLevel = meta.UserLevel;
    // A skin id below 1 means no skin, so the weapon's id takes its place: skin 0 with weapon 7
    // gives 7, skin 3 with weapon 7 gives 3.
    data.WeaponSkinId = meta.WeaponSkinId >= 1 ? meta.WeaponSkinId : meta.WeaponId;
    if (meta.SkinTriggerIds) data.SkinTriggerIds = *meta.SkinTriggerIds;
    return data;
}

// Starts three independent chains of requests. Their answers may come in any order, so one list
// can be new while another still holds its old content.
void UserData::GetFriendData() {
    GetFriendDataInfo(0, FriendBothList);
    GetFriendDataInfo(1, FriendSendList);
    GetFriendDataInfo(2, FriendApplyList);
}

// The address of `friendDatasList` is kept until the last page arrives, so a local list must not
// be passed.
void UserData::GetFriendDataInfo(int state, std::vector<FriendData>& friendDatasList) {
    if (!Connection.Client) {
        engine::Debug::LogWarning("Error GetFriendDataInfo: no game-server connection");
        return;
    }
    ListFriendPage(state, "", 0, std::make_shared<std::vector<FriendData>>(), &friendDatasList);
}

// Builds new message objects, so a holder of an earlier shared pointer keeps the old message and
// sees no update. The event comes last, when the list is complete.
void UserData::UpdateFriendMessages(const std::vector<FriendMessage>& messages) {
    FriendMessageList.clear();
    for (const FriendMessage& message : messages) FriendMessageList.push_back(std::make_shared<FriendMessage>(message));
    EventDispatcher::TriggerEvent(Texts::EventUpdateRedDot);
}

// The first message with an id wins: a second one with the same id is dropped, even if its content
// differs. Raises no red-dot event, unlike UpdateFriendMessages.
void UserData::InsertFriendMessage(const FriendMessage& message) {
    const bool known = std::any_of(FriendMessageList.begin(), FriendMessageList.end(),
                                   [&](const auto& held) { return held->Id == message.Id; });
    if (!known) FriendMessageList.push_back(std::make_shared<FriendMessage>(message));
}

// onFinished runs after a failure too and is not told of it; an error or unreadable reply leaves
// the messages and friends data as they were.
void UserData::FetchFriendMessages(std::function<void()> onFinished) {
    request_frame::Call("fetch_friend_messages", InboxRequestJson(100, ""), [onFinished](const RpcAnswer& answer) {
        if (answer.Error) {
            engine::Debug::LogWarning("Error clearing cards: " + answer.Error->Message);
        } else if (auto reply = ReadJson<FetchFriendResponse>(answer.Payload, "FetchFriendResponse")) {
            UpdateFriendMessages(reply->Messages.value_or(std::vector<FriendMessage>{}));
            if (reply->Friends) userFriendsData = std::move(reply->Friends);
        }
        if (onFinished) onFinished();
    });
}

void UserData::DoFriendHandler(const std::string& handlerName, const std::string& payload, const std::string& /*source*/,
                               HandlerReply onFinished) {
    SendHandler("friend_handler", "DoFriendHandler", "HandlerName", "Payload", handlerName, payload, false,
                std::move(onFinished));
}

// The request keys start in lower case here and in upper case in DoFriendHandler. JSON keys are
// case-sensitive, so the two spellings are not interchangeable.
void UserData::DoUpdateUserInfo(const std::string& handlerName, const std::string& payload, HandlerReply onFinished) {
    SendHandler("update_user_info", "DoUpdateUserInfo", "handlerName", "payload", handlerName, payload, true,
                std::move(onFinished));
}

// onFinished is called once on every path; without a connection that happens before this method
// returns.
void UserData::DoGetOtherUserInfo(const std::string& userId, FriendReply onFinished) {
    if (!Connection.Client) {
        engine::Debug::LogWarning("Error DoGetOtherUserInfo: no game-server connection");
        if (onFinished) onFinished(false, std::nullopt);
        return;
    }
    Connection.Client->GetUsersAsync(
        Connection.Session, {userId}, {},
        [userId, onFinished](const sdk::nakama::Answer<std::vector<sdk::nakama::User>>& answer) {
            if (answer.Error) {
                engine::Debug::LogWarning("Error DoGetOtherUserInfo: " + answer.Error->Message);
                if (onFinished) onFinished(false, std::nullopt);
                return;
            }
            // An answer without an error can still hold no user, and front() on an empty vector is
            // undefined.
            if (answer.Value.empty()) {
                engine::Debug::LogWarning("Error DoGetOtherUserInfo: no user " + userId);
                if (onFinished) onFinished(false, std::nullopt);
                return;
            }
            if (onFinished) onFinished(true, ToProfileData(answer.Value.front()));
        });
}
