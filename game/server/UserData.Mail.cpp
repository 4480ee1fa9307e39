// The inbox: the page fetch and its merge, pushed mails, claims, deletion and the inbox texts.
#include <algorithm>
#include <exception>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/base/Debug.h"
#include "game/core/EventDispatcher.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/GameDataManager.h"
#include "game/data/JsonRecordIO.h"
#include "game/data/Texts.h"
#include "game/player/RequestFrame.h"
#include "game/player/UserData.h"
#include "game/player/UserPrefsX.h"
#include "game/server/MailData.h"

// MailData::Update copies these same seven fields by hand, so a field added to the record has to
// be added there as well.
SC_JSON_RECORD(MailData, Id, Title, Message, Rewards, CreateTime, ExpireTime, Claimed)

namespace {

struct InboxRequest {
    int Limit = 0;
    std::optional<std::string> Cursor;
};
SC_JSON_RECORD(InboxRequest, Limit, Cursor)

struct InboxResult {
    // Kept as lastCursor and sent back with the next fetch.
    std::string CacheableCursor;
    // A reply without mails is handled as an empty page, and its cursor is still taken over.
    std::optional<std::vector<MailData>> Mails;
};
SC_JSON_RECORD(InboxResult, CacheableCursor, Mails)

constexpr std::int64_t kTicksPerDay = 864000000000;
// The claim takes and releases its debounce under this one key; a differing key on release would
// leave the claim blocked.
const char* const kClaimKey = "ClaimInboxMessage";

}  // namespace

// Optional so that "nothing received yet" differs from an empty inbox. The first merged page or
// added mail creates it, and code that reads it has to test for it first.
SC_STATIC(UserData, MailItemList);
SC_STATIC(UserData, lastCursor);
SC_STATIC(UserData, texts);

// An empty cursor is turned into an absent one, so the first fetch asks for a page without naming
// a position.
std::string InboxRequestJson(int limit, const std::string& cursor) {
    InboxRequest request{limit, cursor.empty() ? std::nullopt : std::optional<std::string>(cursor)};
    return UserPrefsX::ToJson(request);
}

// Returns -1 for a mail without expiry, 0 once the time is up, and otherwise whole days rounded
// down: 36 hours left gives 1. A day is 86,400 seconds of 10,000,000 ticks each.
int MailData::Days(DateTime now) const {
    // Has to come before the subtraction: the minimum date lies before now, so the difference
    // would be negative and the mail would count as run out.
    if (ExpireTime.Ticks() == DateTime::MinTicks) return -1;
    const std::int64_t left = (ExpireTime - now).count();
    return left <= 0 ? 0 : static_cast<int>(left / kTicksPerDay);
}

int MailData::Days() const { return Days(UserData::Now()); }

// A mail without expiry yields -1 and therefore does not expire.
bool MailData::IsExpired() const { return Days() == 0; }

bool MailData::IsClaimable() const { return !Claimed && !IsExpired() && IsRewards(); }

// Overwrites the fields in place, so whoever shares the pointer to this mail sees the new state.
void MailData::Update(const MailData& other) {
    Id = other.Id;
    Title = other.Title;
    Message = other.Message;
    Rewards = other.Rewards;
    CreateTime = other.CreateTime;
    ExpireTime = other.ExpireTime;
    Claimed = other.Claimed;
}

// Returns none both for text that cannot be read and for valid JSON that is not an object, such as
// "[]"; the second case is not logged.
std::optional<MailData> MailData::FromJson(const std::string& text) {
    try {
        auto json = json_record::ParseJson(text, "MailData");
        if (!json.is_object()) return std::nullopt;
        return json_record::ReadRecord<MailData>(json, "MailData");
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("Unreadable mail: ") + e.what());
        return std::nullopt;
    }
}

// Merges one page by mail Id: known mails are updated where they stand, new ones go to the front.
// The cursor is replaced even when the page is empty.
void UserData::UpdateInboxMessages(const std::vector<MailData>& mails, const std::string& cursor) {
    lastCursor = cursor;
    if (!MailItemList) MailItemList.emplace();
    auto& list = *MailItemList;
    // One index over the list, so a page merges in time linear in list and page.
    std::unordered_map<std::string, MailData*> byId;
    byId.reserve(list.size() + mails.size());
    // The raw pointers refer to the mails, not to the vector's slots. They stay valid while fresh
    // grows, and the list itself is not changed until the loop is over.
    for (auto& mail : list) byId.emplace(mail->Id, mail.get());
    std::vector<std::shared_ptr<MailData>> fresh;
    for (const MailData& mail : mails) {
        if (auto found = byId.find(mail.Id); found != byId.end()) {
            found->second->Update(mail);
            continue;
        }
        fresh.push_back(std::make_shared<MailData>(mail));
        // New mails are indexed too, so an Id that occurs twice in one page updates the first copy
        // instead of adding a second.
        byId.emplace(mail.Id, fresh.back().get());
    }
    if (!fresh.empty()) {
        // Each new mail goes to the front in turn: the page's new mails end up in reverse order.
        std::reverse(fresh.begin(), fresh.end());
        // With a list of [A] and a page of [B, C], fresh is [C, B] by now and the list becomes [C,
        // B, A].
        list.insert(list.begin(), std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
    }
    // Raised even without new mails, since an update can change the Claimed or expiry state of a
    // held one.
    EventDispatcher::TriggerEvent(Texts::EventUpdateRedDot);
}

// The single-mail counterpart of UpdateInboxMessages. It leaves lastCursor alone, so paging
// continues where it was, and it does not raise the red dot event itself.
void UserData::AddOrUpdateMailData(const MailData& mail) {
    if (!MailItemList) MailItemList.emplace();
    auto& list = *MailItemList;
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& held) { return held->Id == mail.Id; });
    if (found == list.end()) {
        list.insert(list.begin(), std::make_shared<MailData>(mail));
    } else {
        (*found)->Update(mail);
    }
}

// Asks for the page after lastCursor. When the call fails or the page is unreadable, the cursor
// stays as it was, so the next fetch asks for the same page again.
void UserData::FetchInboxMails(int limit, SuccessReply onFinished) {
    request_frame::Begin();
    request_frame::Call("fetch_inbox_mails", InboxRequestJson(limit, lastCursor),
                        [onFinished](const sdk::nakama::RpcAnswer& answer) {
                            request_frame::End();
                            bool ok = false;
                            if (answer.Error) {
                                engine::Debug::LogWarning("Error clearing cards: " + answer.Error->Message);
                            } else {
                                try {
                                    // The whole page is read before the merge starts, so a
                                    // malformed reply throws without touching the list or the
                                    // cursor.
                                    auto page = json_record::ReadRecord<InboxResult>(
                                        json_record::ParseJson(answer.Payload, "InboxResult"), "InboxResult");
                                    UpdateInboxMessages(page.Mails.value_or(std::vector<MailData>{}),
                                                        page.CacheableCursor);
                                    ok = true;
                                } catch (const std::exception& e) {
                                    engine::Debug::LogWarning(std::string("Error FetchInboxMails: ") + e.what());
                                }
                            }
                            if (onFinished) onFinished(ok);
                        });
}

void UserData::ClaimInboxRewards(const std::vector<std::string>& ids, HandlerReply onFinished) {
    // One claim runs at a time. A second one is answered at once with (false, none), sends nothing
    // and leaves the key to the claim that holds it.
    if (!request_frame::TryStartDebounced(kClaimKey, "Request: ClaimInboxMessage is requesting")) {
        if (onFinished) onFinished(false, std::nullopt);
        return;
    }
    request_frame::Begin();
    request_frame::Call("claim_inbox_reward", UserPrefsX::ToJson(ids), [ids, onFinished](const sdk::nakama::RpcAnswer& answer) {
        request_frame::Outcome outcome = request_frame::Receive(answer);
        request_frame::End();
        // Released before the callbacks run, on failure as well, so onFinished may start the next
        // claim itself.
        request_frame::EndDebounced(kClaimKey);
        if (!outcome.response) {
            engine::Debug::LogWarning("Error ClaimInboxMessage: " + outcome.error);
            if (onFinished) onFinished(false, std::nullopt);
            return;
        }
        // A refusal leaves the mails claimable; its payload is the server's message.
        if (outcome.response->IsSuccess && MailItemList) {
            // The set keeps the marking linear in list and ids. Ids that are not in the local list
            // are ignored.
            const std::unordered_set<std::string> claimed(ids.begin(), ids.end());
            for (auto& mail : *MailItemList) {
                if (claimed.count(mail->Id)) mail->Claimed = true;
            }
        }
        if (onFinished) onFinished(outcome.response->IsSuccess, outcome.response->Payload);
    });
}

void UserData::DeleteInboxMessages(const std::vector<std::string>& ids, SuccessReply onFinished) {
    // This request goes to the client directly instead of through request_frame::Call, so it
    // checks for a connection itself, before Begin, and the early return has no frame to close.
    if (!Connection.Client) {
        engine::Debug::LogWarning("Error clearing cards: no game-server connection");
        if (onFinished) onFinished(false);
        return;
    }
    request_frame::Begin();
    Connection.Client->DeleteNotificationsAsync(
        Connection.Session, ids, [ids, onFinished](const sdk::nakama::Answer<sdk::nakama::Done>& answer) {
            request_frame::End();
            if (answer.Error) {
                engine::Debug::LogWarning("Error clearing cards: " + answer.Error->Message);
                if (onFinished) onFinished(false);
                return;
            }
            // The local mails go only after the server has confirmed the deletion; after an error
            // they remain and can be deleted again.
            if (MailItemList) {
                const std::unordered_set<std::string> gone(ids.begin(), ids.end());
                std::erase_if(*MailItemList, [&](const auto& mail) { return gone.count(mail->Id) > 0; });
            }
            if (onFinished) onFinished(true);
        });
}

void UserData::FetchInboxTexts() {
    request_frame::Begin();
    request_frame::Call("fetch_inbox_texts", std::nullopt, [](const sdk::nakama::RpcAnswer& answer) {
        request_frame::End();
        if (answer.Error) {
            engine::Debug::LogWarning("Error clearing cards: " + answer.Error->Message);
            return;
        }
        try {
            // Filled as a local table and moved over at the end, so an unreadable reply keeps the
            // texts already loaded.
            std::map<std::string, std::vector<std::string>> table;
            json_record::detail::ReadValue(json_record::ParseJson(answer.Payload, "inbox texts"), table);
            texts = std::move(table);
        } catch (const std::exception& e) {
            engine::Debug::LogWarning(std::string("Error FetchInboxTexts: ") + e.what());
        }
    });
}

// Falls back to the key itself when it is empty, unknown or has no texts, so the result can be
// shown in any case.
std::string UserData::GetText(const std::string& key) {
    if (key.empty()) return key;
    auto found = texts.find(key);
    if (found == texts.end() || found->second.empty()) return key;
    const auto language = static_cast<std::size_t>(GameDataManager::CurrentLanguage);
    // A language without its own column gets the first one: index 3 against a row of two texts
    // returns text 0.
    return found->second[language < found->second.size() ? language : 0];
}
