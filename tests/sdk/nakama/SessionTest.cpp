/*
 * Checks, without a connection, how a session is rebuilt from its token strings and judged for
 * expiry, and how the retry and reconnect delays grow. The expiry checks pass in the current time
 * and the jitter check seeds its own generator, so neither depends on the clock or on chance.
 */
#include <gtest/gtest.h>

#include "sdk/nakama/RetryPolicy.h"
#include "sdk/nakama/Session.h"
#include "sdk/nakama/TestServer.h"

namespace {

using sc::test::MakeToken;
using sdk::nakama::Session;

TEST(SessionTest, RestoreReadsTheClaimsOfTheMiddleSegment) {
    struct Case {
        const char* name;
        std::string token;
        const char* uid;
        const char* usn;
        std::int64_t exp;
        std::map<std::string, std::string> vars;
    };
    const Case cases[] = {
        {"with vars", MakeToken(R"({"uid":"a-1","usn":"neo","vrs":{"k":"v"},"exp":1700000000})"), "a-1", "neo",
         1700000000, {{"k", "v"}}},
        {"newer claims, spaced", MakeToken(R"({ "tid" : "t", "uid":"b","usn":"x", "exp" : 1800000000, "iat":1})"), "b", "x",
         1800000000, {}},
        // A payload whose base64 needs "-" and "_" and no padding.
        {"url alphabet", MakeToken(R"({"uid":"?>?>","usn":"~~~","exp":5})"), "?>?>", "~~~", 5, {}},
        {"not a token", "garbage", "", "", 0, {}},
        {"bad segment", "a.!!!.c", "", "", 0, {}},
        {"not json", "a." + MakeToken("nope").substr(37), "", "", 0, {}},
    };
    for (const Case& c : cases) {
        // The same string serves as auth and refresh token, so both expiry times must equal its
        // one exp claim.
        const Session session = Session::Restore(c.token, c.token);
        EXPECT_EQ(session.UserId, c.uid) << c.name;
        EXPECT_EQ(session.Username, c.usn) << c.name;
        EXPECT_EQ(session.ExpireTime, c.exp) << c.name;
        EXPECT_EQ(session.RefreshExpireTime, c.exp) << c.name;
        EXPECT_EQ(session.Vars, c.vars) << c.name;
        // The token text is kept as given, even in the rows where no claim can be read and the
        // fields come out empty or 0.
        EXPECT_EQ(session.AuthToken, c.token) << c.name;
    }
}

// The comparison is strict: with exp 100 the session still holds at 100 and has expired at 101.
TEST(SessionTest, ExpiredOnceItsExpiryLiesBeforeNow) {
    const Session session = Session::Restore(MakeToken(R"({"exp":100})"), MakeToken(R"({"exp":200})"));
    EXPECT_FALSE(session.HasExpired(100));
    EXPECT_TRUE(session.HasExpired(101));
    EXPECT_FALSE(session.HasRefreshExpired(150));
    EXPECT_TRUE(session.HasRefreshExpired(201));
    // A token that does not decode counts as expired.
    EXPECT_TRUE(Session::Restore("x", "y").HasExpired(1));
}

TEST(RetryPolicyTest, DelaysDoubleWithBoundedJitter) {
    sdk::nakama::RetryPolicy policy;
    std::mt19937 random(7);
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The shift gives bases of 1000, 2000 and 4000 ms for attempts 0, 1 and 2.
        const auto base = std::chrono::milliseconds(1000 << attempt);
        for (int i = 0; i < 50; ++i) {
            const auto delay = policy.DelayBefore(attempt, random);
            EXPECT_GE(delay, base);
            // Jitter only adds, by at most a quarter: attempt 1 must fall between 2000 and 2500
            // ms.
            EXPECT_LE(delay, base * 5 / 4);
        }
    }
}

TEST(RetryPolicyTest, ReconnectBacksOffFromOneSecondToAMinute) {
    sdk::nakama::ReconnectBackoff backoff;
    std::vector<long> waits;
    for (int i = 0; i < 9; ++i) waits.push_back(static_cast<long>(backoff.Next().count()));
    // Doubling 32 would give 64, so the wait is held at 60 until Reset starts again from 1.
    EXPECT_EQ(waits, (std::vector<long>{1, 2, 4, 8, 16, 32, 60, 60, 60}));
    backoff.Reset();
    EXPECT_EQ(backoff.Next().count(), 1);
}

}  // namespace
