/*
 * Tests the bridge between the game and the TapTap kit: login, the check of a saved login,
 * compliance and purchases. A test queues an outcome in the kit's script, calls ByteDanceAD, steps
 * frames for the answer and then reads call counts, log lines, events and dialogs. Since counts
 * run on through a test, the table-driven ones compare them with values taken just before each
 * case. The last test needs no kit and checks the order ids alone.
 */
#include <cctype>
#include <set>

#include "tests/game/startup/StartupFixture.h"

namespace startuptest {
namespace {

// The kit initialised, a loader without a login screen that has not started yet, and every order the
// Android side was asked to prepare.
class TapKit : public StartupTest {
protected:
    TapKit() {
        // The base constructor has already put the scripted kit in place for this to initialise.
        ByteDanceAD::DoTapInit();
        // Added after the base constructor's Cleanup, which would have removed it. The base
        // destructor removes both listeners.
        EventDispatcher::AddEventListener(Texts::EventOnShowTipMessage,
                                          EventHandler<std::string>(this, [this](const std::string& text) { tips.push_back(text); }));
        EventDispatcher::AddEventListener(Texts::EventOnPurchaseSucceed, EventHandler<>(this, [this] { ++granted; }));
    }
    // Takes the beginning of the message body, so a caller can leave off the fields that follow.
    int Messages(const std::string& contains) const { return logs.Count(engine::LogLevel::Info, "OnMessage:" + contains); }
    int Orders() const { return activity->calls().Count("doBuyPrepare"); }
    // The analytics event that goes with an order; the tests compare it with Orders to see that
    // the two stay in step.
    int BuyRequests() const {
        return static_cast<int>(analytics.Of("shop_buy_request").size());
    }
    std::vector<std::string> tips;
    int granted = 0;
};

TEST_F(TapKit, AnyLoginTypePerformsTheKitLoginAndStoresItsData) {
    int logins = 0;
    for (const char* type : {"APPLE", "WECHAT", "TAP", ""}) {
        SCOPED_TRACE(type);
        // Emptied each round, so the data found below must come from this round's login.
        ByteDanceAD::ExtraData.reset();
        ByteDanceAD::DoLogin(type);
        Frames(1);
        // Exactly one more login per round, whatever type was asked for.
        EXPECT_EQ(tap->calls().Count("Login"), ++logins);
        EXPECT_EQ(tap->calls().Last("Login").args, std::vector<std::string>{"public_profile"});
        ASSERT_TRUE(ByteDanceAD::ExtraData);
        const auto& data = *ByteDanceAD::ExtraData;
        EXPECT_EQ(data.at("unionId"), sdk::taptap::TestAccount().unionId);
        EXPECT_EQ(data.at("channel"), "TapTap");
        EXPECT_EQ(data.at("accessToken"), data.at("token"));
        EXPECT_NE(data.at("accessToken").find("headless-kid"), std::string::npos);
    }
}

TEST_F(TapKit, KitLoginFailuresReachTheLoginFailedDialog) {
    MakeLoader(false);
    for (const char* outcome : {"cancel", "error"}) {
        SCOPED_TRACE(outcome);
        dialogs.clear();
        // Queued before the login, which takes it as its outcome. Both outcomes have to lead to
        // one and the same dialog.
        tap->script().login.push_back({outcome, "network down"});
        ByteDanceAD::DoLogin("TAP");
        Frames(1);
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0]->Content, Texts::String_SDKLoginFailed());
    }
}

TEST_F(TapKit, ACheckOfAnotherTypeFailsAtOnceWithoutAskingTheKit) {
    MakeLoader(false);
    // No frame is stepped before the checks, so the failure message and the kit login that follows
    // it both happen within this call.
    ByteDanceAD::CheckLoginTokenAsync("APPLE");
    EXPECT_EQ(tap->calls().Count("CurrentAccount"), 0);
    EXPECT_EQ(Messages(R"({"loginType":"APPLE","method":"OnCheckTokenFailed")"), 1);
    // The bridge went on with the kit's own login.
    EXPECT_EQ(tap->calls().Count("Login"), 1);

    // A saved kit login is found and taken.
    ByteDanceAD::ExtraData.reset();
    ByteDanceAD::CheckLoginTokenAsync("TAP");
    Frames(1);
    EXPECT_EQ(tap->calls().Count("CurrentAccount"), 1);
    EXPECT_TRUE(ByteDanceAD::ExtraData);
}

TEST_F(TapKit, ComplianceAdmitsSwitchesAccountOrChangesNothing) {
    // The loader's own start-up logs in to the kit and settles.
    MakeLoader(false);
    Frames(6);
    ASSERT_TRUE(tap->loggedIn());
    // The logout column also gives the expected number of new kit logins, because a switch of
    // account logs out and then in again.
    const struct Case {
        const char* outcome;
        int code;
        bool serverLogin, logout;
    } cases[] = {
        {"admitted", 0, true, false},
        {"switch_account", 0, false, true},
        {"time_limit", 0, false, false},
        {"code", 1100, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        tap->script().startup.push_back({c.outcome, "", "", c.code});
        // The game-server login logs its stored time stamp, or that it is already under way.
        const auto serverLoginLines = [this] {
            return logs.Count(engine::LogLevel::Info, "timestamp: ") +
                   logs.Count(engine::LogLevel::Info, "isLoginToGameServer is true");
        };
        // The loader's start-up and the earlier cases have already added to these counts, so only
        // the differences below say something about this case.
        const int serverLogins = serverLoginLines();
        const int logouts = tap->calls().Count("Logout");
        const int kitLogins = tap->calls().Count("Login");
        ByteDanceAD::DoTapCompliance();
        Frames(6);
        // Compliance is asked for under the union id of the account logged in, whatever the
        // outcome.
        EXPECT_EQ(tap->calls().Last("Startup").args, std::vector<std::string>{sdk::taptap::TestAccount().unionId});
        EXPECT_EQ(serverLoginLines() - serverLogins, c.serverLogin ? 1 : 0);
        EXPECT_EQ(tap->calls().Count("Logout") - logouts, c.logout ? 1 : 0);
        // A switch of account goes on with the kit's login, so the player can pick the other account.
        EXPECT_EQ(tap->calls().Count("Login") - kitLogins, c.logout ? 1 : 0);
    }
}

TEST_F(TapKit, ComplianceWithNobodyLoggedInStartsTheKitLoginInsteadOfWaitingForever) {
    // There is no loader in this test, so the one login counted below can only come from this
    // call.
    ByteDanceAD::DoTapCompliance();
    Frames(1);
    EXPECT_EQ(tap->calls().Count("Startup"), 0);
    EXPECT_EQ(tap->calls().Count("Login"), 1);
}

TEST_F(TapKit, ALimitCheckedPurchaseStartsOneOrderOnlyWhenAllowed) {
    MakeLoader(false);
    // A refusal shows no tip although the script carries the same texts; an error shows the first
    // text and not the second.
    const struct Case {
        const char* outcome;
        int orders;
        std::vector<std::string> tips;
    } cases[] = {
        {"allowed", 1, {}},
        {"refused", 0, {}},
        {"error", 0, {"over the limit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        tips.clear();
        const int orders = Orders(), requests = BuyRequests();
        tap->script().checkPaymentLimit.push_back({c.outcome, "over the limit", "try later"});
        // The last argument asks for the payment limit check; the pending-purchase test passes
        // false and gets its orders without stepping a frame.
        ByteDanceAD::Buy("gem6", 600, false, 3, true);
        Frames(1);
        // The answer is handed on a tenth of a second later.
        EXPECT_EQ(Orders(), orders);
        // Three frames of 0.1 s, enough to pass the delay.
        Seconds(0.3f);
        EXPECT_EQ(Orders() - orders, c.orders);
        EXPECT_EQ(BuyRequests() - requests, c.orders);
        EXPECT_EQ(tips, c.tips);
    }
    // Only the allowed case placed an order, so this is its call: product, price, then the game's
    // order id.
    const auto order = activity->calls().Last("doBuyPrepare").args;
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0], "gem6");
    EXPECT_EQ(order[1], "600");
}

TEST_F(TapKit, APendingPurchaseIsConfirmedWhenPaidElseANewOrderStarts) {
    std::optional<PurchaseRequest> pending;
    std::vector<PurchaseRequest> added;
    int checks = 0;
    bool checkOk = true;
    // These hooks refer to locals of this test. That holds because no frame runs after the body,
    // and the fixture's destructor then drops them.
    PaymentHooks::FindPendingPurchase = [&](const std::string&) { return pending; };
    PaymentHooks::AddPendingPurchase = [&](const PurchaseRequest& request) { added.push_back(request); };
    PaymentHooks::CheckBuyResults = [&](auto done) {
        ++checks;
        // Answers within the call, so each case is complete when Buy returns. The map names gem6
        // as paid even when checkOk is false, so that case shows that the flag decides.
        done(checkOk, std::map<std::string, bool>{{"gem6", true}});
    };
    // A pending purchase that has a receipt, or is of a limited product, is checked first; when
    // confirmed it is granted and no order starts. In the last case the check is made but fails,
    // which gives one check, one new order and no grant.
    const struct Case {
        const char* name;
        std::optional<std::string> pendingReceipt;
        bool isLimit, checkOk;
        int checks, orders, granted;
    } cases[] = {
        {"nothing pending", std::nullopt, false, true, 0, 1, 0},
        {"pending without receipt", "", false, true, 0, 1, 0},
        {"pending with receipt", "rcpt", false, true, 1, 0, 1},
        {"pending, limited product", "", true, true, 1, 0, 1},
        {"confirmation failed", "rcpt", false, false, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pending.reset();
        // No value means that nothing is pending; a value makes a pending purchase with that
        // receipt.
        if (c.pendingReceipt) {
            pending = PurchaseRequest("gem6", "old-order", 0, 1);
            pending->Receipt = *c.pendingReceipt;
        }
        checkOk = c.checkOk;
        const int before = checks, orders = Orders(), grants = granted;
        ByteDanceAD::Buy("gem6", 600, c.isLimit, 3, false);
        EXPECT_EQ(checks - before, c.checks);
        EXPECT_EQ(Orders() - orders, c.orders);
        EXPECT_EQ(granted - grants, c.granted);
    }
    // The last order came from the failed confirmation, so a new order is recorded as pending
    // there as well.
    ASSERT_FALSE(added.empty());
    EXPECT_EQ(added.back().ProductId, "gem6");
    EXPECT_EQ(added.back().SelectedId, 3);
    // The recorded id must equal the one sent to Android, or a later result could not be matched
    // to this purchase.
    EXPECT_EQ(added.back().GameOrderId, activity->calls().Last("doBuyPrepare").args.at(2));
}

TEST(GameOrderId, IsAGuidInItsStandardForm) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string id = ByteDanceAD::NewGameOrderId();
        ASSERT_EQ(id.size(), 36u) << id;
        for (std::size_t at = 0; at < id.size(); ++at) {
            // Groups of 8, 4, 4, 4 and 12 digits put the hyphens at 8, 13, 18 and 23: 32 digits
            // and 4 hyphens make 36 characters.
            const bool hyphen = at == 8 || at == 13 || at == 18 || at == 23;
            EXPECT_EQ(id[at] == '-', hyphen) << id;
            if (!hyphen) {
                // The cast is needed because isxdigit is undefined for negative values, which a
                // plain char can hold.
                EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(id[at]))) << id;
            }
        }
        seen.insert(id);
    }
    // A repeated id would leave the set smaller than the 200 made.
    EXPECT_EQ(seen.size(), 200u);
}

}  // namespace
}  // namespace startuptest
