/*
 * Exercises the fetching and storing of service notices with a web layer played by the test.
 * `Fetch` starts a GET through `UserData::StartWebGet`, which the fixture replaces to keep the
 * request object; `Answer` fills that object in, and `Seconds` advances the runtime so that the
 * fetch looks at it again. The callback then gets either a list or no list. Fetching leaves
 * `ServiceNoticeList` untouched, so the storage tests fill that list themselves and go through the
 * device preferences.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"
#include "game/core/StaticsRegistry.h"
#include "game/player/GameConstants.h"
#include "game/player/UserData.h"
#include "game/player/UserPrefsX.h"
#include "game/player/ServiceNotice.h"

namespace {

// The notice service's reply as it wraps a notice list: the envelope around a GameRpcResponse.
std::string Reply(bool success, const std::string& payload) {
    // The layers are nested as text: the notice list is a string inside the inner object, which is
    // dumped into a string inside the envelope. A reader has to parse three times to reach the
    // notices.
    const nlohmann::json inner = {{"IsSuccess", success}, {"Payload", payload}};
    return nlohmann::json{{"payload", inner.dump()}}.dump();
}

// A fetch against a web layer the test answers: each started GET is kept with its address.
class ServiceNotices : public ::testing::Test {
protected:
    ServiceNotices() {
        StaticsRegistry::ResetAll();
        UserPrefsX::DeleteAll();
        UserData::ServiceNoticeHost = "notices.example";
        // Takes the place of the real web layer. The returned object is shared with the fetch, so
        // what `Answer` writes into it later is what the fetch finds.
        UserData::StartWebGet = [this](const std::string& url, int timeout) {
            urls.push_back(url);
            timeouts.push_back(timeout);
            auto request = std::make_shared<WebGetRequest>();
            request->abort = [this] { ++aborts; };
            requests.push_back(request);
            return request;
        };
    }
    ~ServiceNotices() override {
        // The hook captures the fixture and lives in a static, so it is cleared before the
        // fixture's members go away.
        UserData::StartWebGet = {};
        StaticsRegistry::ResetAll();
        UserPrefsX::DeleteAll();
    }
    void Fetch(const std::string& lastTime = "2027-01-01 10:00:00") {
        UserData::GetServiceNotice(lastTime, [this](const std::optional<std::vector<ServiceNotice>>& notices) {
            ++calls;
            result = notices;
        });
    }
    // Works on the latest request. Setting `done` does not call anything back; the result is
    // picked up on a later frame.
    void Answer(int status, const std::string& body, const std::string& error = {}) {
        requests.back()->status = status;
        requests.back()->body = body;
        requests.back()->error = error;
        requests.back()->done = true;
    }
    // Steps frames of 0.1 s. Adding 0.5 rounds to the nearest frame, so 59.5 s become 595 frames
    // even if the product falls slightly short.
    void Seconds(float seconds) { runtime.StepFrames(static_cast<int>(seconds * 10 + 0.5f), 0.1f); }
    int Warnings(const std::string& text) const { return logs.Count(engine::LogLevel::Warning, text); }

    engine::LogCapture logs;
    engine::Runtime runtime;
    std::vector<std::string> urls;
    std::vector<int> timeouts;
    std::vector<std::shared_ptr<WebGetRequest>> requests;
    int aborts = 0;
    int calls = 0;
    std::optional<std::vector<ServiceNotice>> result;
};

TEST_F(ServiceNotices, TheFetchAsksTheNoticePortOverHttpsAndReadsTheList) {
    Fetch("2027-01-01 10:00:00+08:00&x");
    ASSERT_EQ(urls.size(), 1u);
    // The time is percent-encoded in full. Left raw, the `+` could be read as a space, and the
    // `&x` would start a second query parameter.
    EXPECT_EQ(urls[0], "https://notices.example:5090/api/oc/game_notice?lastTime=2027-01-01%2010%3A00%3A00%2B08%3A00%26x");
    EXPECT_EQ(timeouts[0], 60);

    const nlohmann::json list = nlohmann::json::array(
        {{{"Id", "n2"}, {"Title", "Maintenance"}, {"Content", "Back at 9"}, {"CreateTime", "2027-01-02"}, {"IsSilent", true}},
         {{"Id", "n1"}, {"Title", "Event"}, {"Content", "Go"}, {"CreateTime", "2027-01-01"}}});
    Answer(200, Reply(true, list.dump()));
    EXPECT_EQ(calls, 0);  // answered on the next look
    Seconds(0.2f);
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->size(), 2u);
    EXPECT_EQ((*result)[0].Id, "n2");
    EXPECT_TRUE((*result)[0].IsSilent);
    EXPECT_EQ((*result)[1].Title, "Event");
    // The second notice has no `IsSilent` member, which reads as false.
    EXPECT_FALSE((*result)[1].IsSilent);
    // Storing is the caller's.
    EXPECT_TRUE(UserData::ServiceNoticeList.empty());
}

TEST_F(ServiceNotices, AServiceSilentForSixtySecondsIsAbortedOnce) {
    Fetch();
    Seconds(59.5f);
    EXPECT_EQ(calls, 0);
    // Brings the total to 61 s, just past the limit of 60; at 59.5 s the fetch was still waiting.
    Seconds(1.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(result);
    EXPECT_EQ(aborts, 1);
    EXPECT_EQ(Warnings("GetServiceNotice request timeout"), 1);
    // The late answer changes nothing.
    Answer(200, Reply(true, "[]"));
    Seconds(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 1);
}

// Every failure answers once with no list and one warning naming it.
TEST_F(ServiceNotices, FailuresAnswerWithNoList) {
    // A reply that parses but reports no success is logged as "failed" with its whole body. A
    // transport or HTTP failure is logged with the error text instead of the body, and unreadable
    // JSON as "error".
    const struct Case {
        const char* name;
        int status;
        std::string body, error, warning;
    } cases[] = {
        {"empty object", 200, "{}", "", "GetServiceNotice failed: {}"},
        {"unsuccessful", 200, Reply(false, "[]"), "", "GetServiceNotice failed: " + Reply(false, "[]")},
        {"HTTP error", 503, "busy", "HTTP 503", "GetServiceNotice failed: HTTP 503"},
        {"network error", 0, "", "connection refused", "GetServiceNotice failed: connection refused"},
        {"not JSON", 200, "<html>", "", "GetServiceNotice error: "},
        {"payload not a list", 200, Reply(true, "{\"Id\":1}"), "", "GetServiceNotice error: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logs.Clear();
        calls = 0;
        // Puts an empty list in place first, so that the later check proves the callback passed no
        // list and not that `result` was never set.
        result.emplace();
        Fetch();
        Answer(c.status, c.body, c.error);
        Seconds(0.5f);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(result);
        EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 1);
        EXPECT_EQ(Warnings(c.warning), 1);
    }
    // Without a web layer the fetch fails the same way, on a later frame.
    UserData::StartWebGet = {};
    calls = 0;
    Fetch();
    // Even with nothing to send through, the callback waits for a frame, so callers see the same
    // order as with a real request.
    EXPECT_EQ(calls, 0);
    Seconds(0.1f);
    EXPECT_EQ(calls, 1);
}

TEST_F(ServiceNotices, AnEmptyListIsAnAnswerAndLeavesTheStoredNotices) {
    UserData::ServiceNoticeList = {{"n1", "Kept", "Body", "", "2027-01-01", false}};
    Fetch();
    Answer(200, Reply(true, "[]"));
    Seconds(0.2f);
    ASSERT_TRUE(result);
    // An empty list and no list are different answers: the first is a success without news and
    // logs no warning.
    EXPECT_TRUE(result->empty());
    EXPECT_EQ(UserData::ServiceNoticeList.size(), 1u);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 0);
}

TEST_F(ServiceNotices, TheNextFetchStartsAtTheFirstStoredNoticeOrThirtyDaysBack) {
    UserData::SetNow(DateTime(2027, 3, 2, 8, 5, 9, 0, DateTimeKind::Local));
    // 30 days back from March 2 cross the 28 days of February and land on January 31, with the
    // time of day kept.
    EXPECT_EQ(UserData::ServiceNoticeLastTime(), "2027-01-31 08:05:09");
    UserData::ServiceNoticeList = {{"n2", "", "", "", "2027-03-01 10:00:00", false}, {"n1", "", "", "", "2027-02-01", false}};
    // The creation time of the first entry is used, taken as stored.
    EXPECT_EQ(UserData::ServiceNoticeLastTime(), "2027-03-01 10:00:00");
}

// The list lives on the device only, is written by every record save, and an unreadable entry reads
// as an empty list.
TEST_F(ServiceNotices, TheStoredListIsDeviceOnly) {
    UserData::ServiceNoticeList = {{"n1", "Title", "Body", "2027-02-01", "2027-01-01", true}};
    UserData::SaveServiceNotice();
    // Emptied between saving and reading, so the entry checked below can only have come from the
    // device.
    UserData::ServiceNoticeList.clear();
    UserData::ReadServiceNotice();
    ASSERT_EQ(UserData::ServiceNoticeList.size(), 1u);
    EXPECT_EQ(UserData::ServiceNoticeList[0].ExpireTime, "2027-02-01");
    EXPECT_TRUE(UserData::ServiceNoticeList[0].IsSilent);
    // Not in the store's mirror, so not in the cloud backup.
    EXPECT_FALSE(UserPrefsX::UserStore().contains(GameConstants::ServiceNoticeList));

    UserPrefsX::SetString(GameConstants::ServiceNoticeList, "[{broken", true);
    UserData::ReadServiceNotice();
    // The list still held the notice read above, so a failed read clears it and does not keep the
    // old content.
    EXPECT_TRUE(UserData::ServiceNoticeList.empty());
}

}  // namespace
