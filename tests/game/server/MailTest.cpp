// The inbox: the page merge and its cursor, the days left on the game clock, claims and deletion.
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "game/data/GameDataManager.h"
#include "tests/game/server/ServerRequestsFixture.h"
#include "game/server/MailData.h"

namespace {

using sdk::nakama::ApiResponseError;

// The title "t" marks a mail as unchanged; Ids() relies on it.
MailData Mail(const std::string& id, const std::string& title = "t") {
    MailData mail;
    mail.Id = id;
    mail.Title = title;
    return mail;
}

// Lists the inbox in order as short texts, with an apostrophe after the id of a mail whose title
// has changed. An inbox that was never filled reads as empty.
std::vector<std::string> Ids() {
    std::vector<std::string> ids;
    for (const auto& mail : UserData::MailItemList.value_or(std::vector<std::shared_ptr<MailData>>{})) {
        ids.push_back(mail->Id + (mail->Title == "t" ? "" : "'"));
    }
    return ids;
}

std::string Page(const std::string& cursor, const std::vector<std::string>& ids) {
    nlohmann::json mails = nlohmann::json::array();
    // The innermost braces form one reward object and the pair around them makes a list of it, so
    // each mail carries a single reward.
    for (const auto& id : ids) mails.push_back({{"Id", id}, {"Title", "t"}, {"Rewards", {{{"Type", 0}, {"Count", 5}}}}});
    return nlohmann::json{{"CacheableCursor", cursor}, {"Mails", mails}}.dump();
}

// Each new mail goes to the front, so the page a, b is stored as b, a. In the second page c is new
// and goes first, while a is already known: it keeps its place and takes the new title.
TEST_F(ServerRequests, PagesMergeNewMailsFirstAndKnownOnesInPlace) {
    UserData::UpdateInboxMessages({Mail("a"), Mail("b")}, "c1");
    EXPECT_EQ(Ids(), (std::vector<std::string>{"b", "a"}));
    // The pointer is held across the second page to show that a known mail is updated inside its
    // object. Swapping in a new object would leave holders with the old title.
    const std::shared_ptr<MailData> heldA = UserData::MailItemList->back();
    UserData::UpdateInboxMessages({Mail("c"), Mail("a", "changed")}, "c2");
    EXPECT_EQ(Ids(), (std::vector<std::string>{"c", "b", "a'"}));
    EXPECT_EQ(heldA->Title, "changed") << "a holder of the mail sees the new fields";
    EXPECT_EQ(UserData::lastCursor, "c2");
}

TEST_F(ServerRequests, TheCursorAdvancesOnlyWithPagesThatArrive) {
    std::vector<std::string> sent;
    bool fail = false;
    server->Register("fetch_inbox_mails", [&](const std::string& payload) -> std::string {
        sent.push_back(payload);
        if (fail) throw ApiResponseError{500, 13, "down"};
        // Cursor and mail are named after the number of requests so far. The second request fails,
        // so p2 and m2 never appear and the third success delivers p3 and m3.
        return Page("p" + std::to_string(sent.size()), {"m" + std::to_string(sent.size())});
    });
    UserData::FetchInboxMails(100);
    Answer();
    fail = true;
    UserData::FetchInboxMails(100);
    Answer();
    fail = false;
    UserData::FetchInboxMails(100);
    Answer();
    // The first request has no cursor yet. The second sends p1 and fails, so the third must send
    // p1 again; moving the cursor on after a failure would skip mails.
    EXPECT_EQ(sent, (std::vector<std::string>{R"({"Limit":100})", R"({"Limit":100,"Cursor":"p1"})",
                                              R"({"Limit":100,"Cursor":"p1"})"}));
    EXPECT_EQ(Ids(), (std::vector<std::string>{"m3", "m1"}));
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "Error clearing cards: down"), 1);
    EXPECT_FALSE(UserData::isRpcRequest);
}

// Days are counted whole: 36 hours give 1 and 23 hours give 0. A mail with 0 days left already
// counts as expired, and a past expiry also reads 0, not a negative number. -1 is kept for a mail
// without expiry, which stays claimable. To be claimable, a mail must also be unclaimed and have
// rewards.
TEST_F(ServerRequests, DaysLeftCountOnTheGameClock) {
    const DateTime now(2027, 1, 2, 12, 0, 0, 0, DateTimeKind::Local);
    // The game clock is set to the same moment from which the expiry times are built, so the
    // results do not depend on the real time.
    UserData::SetNow(now);
    struct Case {
        const char* name;
        std::optional<TimeSpan> left;
        bool claimed;
        bool rewards;
        int days;
        bool expired;
        bool claimable;
    };
    const Case cases[] = {
        {"36 hours", std::chrono::hours(36), false, true, 1, false, true},
        {"23 hours", std::chrono::hours(23), false, true, 0, true, false},
        {"expired yesterday", -std::chrono::hours(24), false, true, 0, true, false},
        {"no expiry", std::nullopt, false, true, -1, false, true},
        {"claimed", std::chrono::hours(72), true, true, 3, false, false},
        {"no rewards", std::chrono::hours(72), false, false, 3, false, false},
    };
    for (const Case& c : cases) {
        MailData mail = Mail("m");
        if (c.left) mail.ExpireTime = now + *c.left;
        mail.Claimed = c.claimed;
        if (c.rewards) mail.Rewards = std::vector<RewardInfo>(1);
        EXPECT_EQ(mail.Days(), c.days) << c.name;
        EXPECT_EQ(mail.IsExpired(), c.expired) << c.name;
        EXPECT_EQ(mail.IsClaimable(), c.claimable) << c.name;
    }
}

TEST_F(ServerRequests, ServerTimesAndAMissingExpiryReadIntoTheMail) {
    auto mail = MailData::FromJson(R"({"Id":"x","CreateTime":"2027-01-01T00:00:00Z","Claimed":true})");
    ASSERT_TRUE(mail);
    // A missing expiry is read as the smallest possible date, which serves as the marker for
    // "none" and is not a date long past.
    EXPECT_EQ(mail->ExpireTime.Ticks(), DateTime::MinTicks);
    // The server writes UTC, but the mail keeps local time, so the expected value is converted as
    // well.
    EXPECT_EQ(mail->CreateTime, DateTime(2027, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc).ToLocalTime());
    EXPECT_TRUE(mail->Claimed);
    EXPECT_FALSE(MailData::FromJson("not json"));
    // This text is valid JSON but not an object, and it must be turned down like unreadable text.
    EXPECT_FALSE(MailData::FromJson("[1]"));
}

// The inbox is filled once and a claim cannot be undone by a later case, so the accepted case has
// to come last. After the merge a is at the back and b at the front.
TEST_F(ServerRequests, OnlyAClaimTheServerAcceptsMarksTheMails) {
    UserData::UpdateInboxMessages({Mail("a"), Mail("b")}, "");
    struct Case {
        const char* name;
        std::string reply;
        bool thrown;
        bool ok;
        std::optional<std::string> payload;
        bool claimed;
    };
    const Case cases[] = {
        {"refused", R"({"IsSuccess":false,"Payload":"邮件已过期"})", false, false, "邮件已过期", false},
        {"server error", "", true, false, std::nullopt, false},
        {"unreadable", "<html>", false, false, std::nullopt, false},
        {"accepted", R"({"IsSuccess":true,"Payload":"[{\"Type\":0,\"Count\":5}]"})", false, true,
         R"([{"Type":0,"Count":5}])", true},
    };
    for (const Case& c : cases) {
        server->Register("claim_inbox_reward", [&](const std::string&) -> std::string {
            if (c.thrown) throw ApiResponseError{500, 13, "boom"};
            return c.reply;
        });
        std::vector<std::pair<bool, std::optional<std::string>>> answers;
        UserData::ClaimInboxRewards({"a"}, [&](bool ok, const std::optional<std::string>& payload) {
            answers.emplace_back(ok, payload);
        });
        Answer();
        ASSERT_EQ(answers.size(), 1u) << c.name;
        EXPECT_EQ(answers[0].first, c.ok) << c.name;
        EXPECT_EQ(answers[0].second, c.payload) << c.name;
        // The mark follows the server's verdict: the three failing cases must leave a unclaimed,
        // and b stays unclaimed throughout because only a was named.
        EXPECT_EQ(UserData::MailItemList->back()->Claimed, c.claimed) << c.name;
        EXPECT_FALSE(UserData::MailItemList->front()->Claimed) << c.name << ": b was not asked for";
    }
}

// The first claim is still unanswered when the second is made. The second is refused without
// reaching the server, which prevents the same reward from being asked for twice.
TEST_F(ServerRequests, ASecondClaimWhileOneIsOutIsRefusedAndTheNextIsSent) {
    server->Register("claim_inbox_reward", [](const std::string&) { return R"({"IsSuccess":true,"Payload":"[]"})"; });
    std::vector<bool> answers;
    auto record = [&](bool ok, const std::optional<std::string>&) { answers.push_back(ok); };
    UserData::ClaimInboxRewards({"a"}, record);
    UserData::ClaimInboxRewards({"a"}, record);
    // Nothing has been answered yet, so the one entry here comes from the refused second claim,
    // called back from within the call itself.
    EXPECT_EQ(answers, std::vector<bool>{false}) << "refused at once";
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "Request: ClaimInboxMessage is requesting"), 1);
    Answer();
    UserData::ClaimInboxRewards({"a"}, record);
    Answer();
    // The answer to the first claim also ends the block, so the third is sent and succeeds. The
    // server therefore sees two calls for three claims.
    EXPECT_EQ(answers, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(server->CallsOf("claim_inbox_reward").size(), 2u);
}

// The same deletion is asked for twice, first failing and then succeeding. Mails removed before
// the server agreed would be gone from the list while the server still kept them.
TEST_F(ServerRequests, DeletedMailsLeaveTheListOnlyWhenTheServerDeletedThem) {
    UserData::UpdateInboxMessages({Mail("a"), Mail("b"), Mail("c")}, "");
    std::vector<std::string> asked;
    bool fail = true;
    server->DeleteNotificationsScript = [&](const std::vector<std::string>& ids) {
        asked = ids;
        sdk::nakama::Answer<sdk::nakama::Done> answer;
        if (fail) answer.Error = ApiResponseError{500, 13, "down"};
        return answer;
    };
    UserData::DeleteInboxMessages({"a", "c"});
    Answer();
    EXPECT_EQ(Ids(), (std::vector<std::string>{"c", "b", "a"}));
    fail = false;
    UserData::DeleteInboxMessages({"a", "c"});
    Answer();
    EXPECT_EQ(asked, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(Ids(), (std::vector<std::string>{"b"}));
}

TEST_F(ServerRequests, InboxTextsFollowTheGameLanguage) {
    // The texts of an entry are ordered by language number, so language 1 takes the second one.
    // Language 5 lies beyond the three texts and falls back to the first.
    server->Register("fetch_inbox_texts", [](const std::string&) { return R"({"welcome":["Hi","你好","您好"],"empty":[]})"; });
    UserData::FetchInboxTexts();
    Answer();
    GameDataManager::CurrentLanguage = static_cast<GameLanguage>(1);
    EXPECT_EQ(UserData::GetText("welcome"), "你好");
    GameDataManager::CurrentLanguage = static_cast<GameLanguage>(5);
    EXPECT_EQ(UserData::GetText("welcome"), "Hi") << "a language the entry lacks takes the first text";
    // With no text to fall back on, the key itself is returned, both for an empty entry and for an
    // unknown key.
    EXPECT_EQ(UserData::GetText("empty"), "empty");
    EXPECT_EQ(UserData::GetText("missing"), "missing");
}

}  // namespace
