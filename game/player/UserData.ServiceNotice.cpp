// The operator's notices: kept on the device, fetched from the notice service over HTTPS.
#include <cctype>
#include <cstdio>
#include <exception>
#include <memory>

#include "engine/base/Debug.h"
#include "engine/object/Later.h"
#include "engine/object/Time.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/JsonRecordIO.h"
#include "game/player/GameConstants.h"
#include "game/player/GameRpcResponse.h"
#include "game/player/HTTPRpcResponse.h"
#include "game/player/UserData.h"
#include "game/player/UserPrefsX.h"
#include "game/player/UserPrefsXObject.h"
#include "game/player/ServiceNotice.h"

#ifndef SC_NOTICE_HOST
// Default for builds that do not define their own host; it merely seeds ServiceNoticeHost, which
// GetServiceNotice reads at each call.
#define SC_NOTICE_HOST "127.0.0.1"
#endif

SC_STATIC(UserData, ServiceNoticeList);
SC_STATIC(UserData, ServiceNoticeHost, SC_NOTICE_HOST);
SC_STATIC(UserData, ServiceNoticePort, 5090);

namespace {

// Pause between two looks at a running request, in real time, so a paused or slowed game clock
// does not hold back the reply.
constexpr float kPollSeconds = 0.1f;

// Percent-encodes everything but letters, digits and - _ . ~, so a time text fits in a query:
// "2024-01-02 03:04:05" becomes "2024-01-02%2003%3A04%3A05". The loop takes unsigned chars because
// isalnum is undefined for negative values and %02X would print a negative one with too many
// digits.
std::string EscapeQueryValue(const std::string& text) {
    std::string escaped;
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            escaped += static_cast<char>(c);
        } else {
            // Room for the percent sign, two hex digits and the closing zero.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            escaped += hex;
        }
    }
    return escaped;
}

// State of one fetch, shared by the scheduled callbacks; it lives as long as one of them still
// holds it.
struct NoticeFetch {
    std::shared_ptr<WebGetRequest> request;
    float sentAt = 0;
    UserData::ServiceNoticeReply onFinished;

    // Ends the fetch and replies at most once: the callback is moved out before it is called, so a
    // second Finish finds none. It also lets go of the request, so Poll must not touch its request
    // reference afterwards.
    void Finish(const std::optional<std::vector<ServiceNotice>>& notices) {
        request.reset();
        if (auto reply = std::exchange(onFinished, nullptr)) reply(notices);
    }
};

// Unwraps two layers: the envelope's payload is text holding a GameRpcResponse, whose Payload is
// again text holding the notice array. No value means an empty payload or a reply without success;
// an empty vector is a valid answer with no notices.
std::optional<std::vector<ServiceNotice>> ReadNotices(const std::string& body) {
    const auto envelope = json_record::ReadRecord<HTTPRpcResponse>(json_record::ParseJson(body, "HTTPRpcResponse"),
                                                                   "HTTPRpcResponse");
    if (envelope.payload.empty()) return std::nullopt;
    const auto response = json_record::ReadRecord<GameRpcResponse>(
        json_record::ParseJson(envelope.payload, "GameRpcResponse"), "GameRpcResponse");
    if (!response.IsSuccess) return std::nullopt;
    return json_record::ReadRecord<std::vector<ServiceNotice>>(json_record::ParseJson(response.Payload, "Payload"),
                                                               "Payload");
}

// Looks at the request once, then either finishes the fetch or schedules itself again. Each path
// ends in Finish or in another scheduled Poll.
void Poll(const std::shared_ptr<NoticeFetch>& fetch) {
    WebGetRequest& request = *fetch->request;
    if (!request.done) {
        const float waited = engine::Time::realtimeSinceStartup() - fetch->sentAt;
        // Own limit beside the one handed to StartWebGet. It is checked once per poll, so it may
        // strike up to about one interval late.
        if (waited >= static_cast<float>(UserData::ServiceNoticeTimeoutSeconds)) {
            engine::Debug::LogWarning("GetServiceNotice request timeout");
            if (request.abort) request.abort();
            fetch->Finish(std::nullopt);
            return;
        }
        // When nothing can be scheduled no later poll would come, so the caller gets its empty
        // reply now.
        if (!engine::RunAfterRealtime(kPollSeconds, [fetch] { Poll(fetch); })) fetch->Finish(std::nullopt);
        return;
    }
    if (!request.error.empty()) {
        engine::Debug::LogWarning("GetServiceNotice failed: " + request.error);
        fetch->Finish(std::nullopt);
        return;
    }
    const std::string body = request.body;
    std::optional<std::vector<ServiceNotice>> notices;
    try {
        // Exceptions from the JSON reading end here as a warning and an empty reply instead of
        // escaping into the scheduler.
        notices = ReadNotices(body);
    } catch (const std::exception& error) {
        engine::Debug::LogWarning(std::string("GetServiceNotice error: ") + error.what());
        fetch->Finish(std::nullopt);
        return;
    }
    if (!notices) engine::Debug::LogWarning("GetServiceNotice failed: " + body);
    fetch->Finish(notices);
}

}  // namespace

// Uses the same key and the same final flag as WriteServiceNoticeList; change them together.
void UserData::ReadServiceNotice() {
    ServiceNoticeList = UserPrefsX::GetObject<std::vector<ServiceNotice>>(GameConstants::ServiceNoticeList, {}, true);
}

// Puts the list into the store without flushing it, so SaveUserData can include it in its own
// single Save.
void UserData::WriteServiceNoticeList() {
    UserPrefsX::SetObject(GameConstants::ServiceNoticeList, ServiceNoticeList, true);
}

void UserData::SaveServiceNotice() {
    WriteServiceNoticeList();
    UserPrefsX::Save();
}

// The reply carries no value on failure. It normally arrives from a later callback, but comes
// within this call if nothing can be scheduled.
void UserData::GetServiceNotice(const std::string& lastTime, ServiceNoticeReply onFinished) {
    auto fetch = std::make_shared<NoticeFetch>();
    fetch->onFinished = std::move(onFinished);
    const std::string url = "https://" + ServiceNoticeHost + ":" + std::to_string(ServiceNoticePort) +
                            "/api/oc/game_notice?lastTime=" + EscapeQueryValue(lastTime);
    if (StartWebGet) fetch->request = StartWebGet(url, ServiceNoticeTimeoutSeconds);
    if (!fetch->request) {
        engine::Debug::LogWarning("GetServiceNotice failed: no web requests on this platform");
        // Deferred so that even a missing web layer answers after this function has returned, as a
        // real request does.
        if (!engine::RunLater([fetch] { fetch->Finish(std::nullopt); })) fetch->Finish(std::nullopt);
        return;
    }
    fetch->sentAt = engine::Time::realtimeSinceStartup();
    if (!engine::RunAfterRealtime(kPollSeconds, [fetch] { Poll(fetch); })) fetch->Finish(std::nullopt);
}

// Lower bound for the next fetch: the first stored notice's CreateTime, or thirty days ago when
// none is stored. At 2024-03-31 08:05:09 an empty list gives "2024-03-01 08:05:09".
std::string UserData::ServiceNoticeLastTime() {
    if (!ServiceNoticeList.empty()) return ServiceNoticeList.front().CreateTime;
    const DateTime from = Now() - std::chrono::hours(24 * 30);
    const auto ymd = from.YearMonthDay();
    // Seconds since midnight, split below: 29109 gives 29109 / 3600 = 8 hours, 485 % 60 = 5
    // minutes and 29109 % 60 = 9 seconds.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(from - from.Date()).count();
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return text;
}
