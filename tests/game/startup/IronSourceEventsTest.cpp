/*
 * Feeds JSON messages to IronSourceEvents and checks what they set off. The Bridge fixture starts
 * a loader and hangs recorders on the ad events, payment hooks and dispatcher events; After sends
 * one message and returns the lines it caused. The Hub fixture leaves the loader out and calls the
 * reporting functions directly, to check the order of close and reward and how handlers replace or
 * join one another. Events and hooks are static, so state left by one message is still there for
 * the next one in a test.
 */
#include <nlohmann/json.hpp>

#include "game/meta/shop/ShopSystem.h"
#include "tests/game/startup/StartupFixture.h"

namespace startuptest {
namespace {

using Strings = std::map<std::string, std::string>;

// A loader without a login screen and every road out of the bridge written down as a line.
class Bridge : public StartupTest {
protected:
    // The loader gets its start-up frames before the recorders are attached, so its own login is
    // not taken for the result of a tested message.
    Bridge() {
        ByteDanceAD::DoTapInit();
        loader = MakeLoader(false);
        Frames(4);  // the start-up's own init message, the kit login it leads to and the authentication
        auto note = [this](std::string line) { seen.push_back(std::move(line)); };
        using E = IronSourceEvents;
        E::onRewardedVideoAdOpenedEvent.Add(this, [note] { note("rv.opened"); });
        E::onRewardedVideoAdClickedEvent.Add(this, [note](auto) { note("rv.clicked"); });
        E::onRewardedVideoAdEndedEvent.Add(this, [note] { note("rv.ended"); });
        E::onRewardedVideoAdShowSkipedEvent.Add(this, [note] { note("rv.skipped"); });
        // Both code and text go into the line, so the table can show that the message's msg field
        // does not become the description: an Error with msg "no fill" is expected as
        // rv.failed:-1: with nothing after the last colon.
        E::onRewardedVideoAdShowFailedEvent.Add(this, [note](IronSourceError e) {
            note("rv.failed:" + std::to_string(e.code) + ":" + e.description);
        });
        E::onRewardedVideoAdClosedEvent.Add(this, [note] { note("rv.closed"); });
        E::onRewardedVideoAdRewardedEvent.Add(this, [note](auto) { note("rv.rewarded"); });
        E::onInterstitialAdClosedEvent.Add(this, [note] { note("is.closed"); });
        E::onInterstitialAdRewardedEvent.Add(this, [note] { note("is.rewarded"); });
        E::onInterstitialAdClickedEvent.Add(this, [note] { note("is.clicked"); });
        E::onInterstitialAdShowFailedEvent.Add(this, [note](IronSourceError e) { note("is.failed:" + std::to_string(e.code)); });
        E::onInterstitialAdShowSucceededEvent.Add(this, [note] { note("is.succeeded"); });
        E::onInterstitialAdReadyEvent.Add(this, [note] { note("is.ready"); });
        PaymentHooks::IAPError = [note](const std::string& order) { note("IAPError:" + order); };
        // Six values joined by commas, so a field the message lacks shows as an empty place:
        // product, order, game order and receipt alone give Validate:p,o,g,r,, with the last two
        // empty.
        PaymentHooks::PurchaseValidate = [note](auto& p, auto& o, auto& g, auto& r, auto& c, auto& pc) {
            note("Validate:" + p + "," + o + "," + g + "," + r + "," + c + "," + pc);
        };
        PaymentHooks::RemovePendingPurchase = [note](const std::string& order) { note("RemovePending:" + order); };
        PaymentHooks::PreparePay = [note](auto& g, auto& p, auto& risk, auto& pc) {
            note("PreparePay:" + g + "," + p + "," + risk + "," + pc);
        };
        PaymentHooks::ConfirmPay = [note](const PayResult& r) {
            note(std::string("Confirm:") + (r.success ? "ok:" : "failed:") + r.gameOrderId + "," + r.receipt);
        };
        // The line shows the purchase time and no order, since the order is empty on this road;
        // without that field in the message it ends in 0.
        PaymentHooks::RepairPay = [note](const PayResult& r) {
            note(std::string("Repair:") + (r.success ? "ok:" : "failed:") + std::to_string(r.purchaseTime));
        };
        for (const char* name : {"OnPermissionResult", "OnPermissionDescription", "OnPermissionAction"}) {
            // Strings is a sorted map, so the pairs come out by key whatever order the bridge
            // filled them in: error, permission, result. The expected lines rely on that.
            EventDispatcher::AddEventListener(name, EventHandler<Strings>(this, [note, name](const Strings& map) {
                std::string line = name;
                for (auto& [key, value] : map) line += " " + key + "=" + value;
                note(line);
            }));
        }
        EventDispatcher::AddEventListener(Texts::EventOnPurchaseError, EventHandler<>(this, [note] { note("PurchaseError"); }));
        // The size is read while the event is being raised, so UpdateProducts:1 also proves that
        // the table was filled before the listeners were told.
        GameEventManager::AddEventListener(GameEvents::UpdateProducts, EventHandler<>(this, [note] {
            note("UpdateProducts:" + std::to_string(ShopSystem::Products.size()));
        }));
        GameEventManager::AddEventListener(GameEvents::UpdateSubscribes, EventHandler<>(this, [note] {
            note("UpdateSubscribes:" + std::to_string(ShopSystem::Subscribes.size()));
        }));
    }
    // What one message led to, a frame later.
    std::vector<std::string> After(const std::string& message) {
        // Both lists still hold what earlier messages caused and must be emptied first. The log
        // and the kit's call list are not emptied, so their counts are taken before the message
        // and compared after it.
        seen.clear();
        dialogs.clear();
        const int attempts = logs.Count(engine::LogLevel::Info, "LoginGameAsync Start");
        const int logins = tap->calls().Count("Login");
        // No frame is stepped here, so the result covers what happens inside this call.
        IronSourceEvents::OnMessage(message);
        // These lines are added after the event lines in a fixed order, not in the order things
        // happened. Several attempts in one message still give one line, and of several dialogs
        // just the last is shown.
        if (logs.Count(engine::LogLevel::Info, "LoginGameAsync Start") > attempts) seen.push_back("login attempt");
        if (!dialogs.empty()) seen.push_back("dialog:" + dialogs.back()->Content);
        if (tap->calls().Count("Login") > logins) seen.push_back("kit login");
        return seen;
    }

    GameLoader* loader = nullptr;
    std::vector<std::string> seen;
};

using Lines = std::vector<std::string>;

// The cases share one fixture and run from top to bottom, so state such as the product table
// carries over. An empty list means that none of the recorded roads was taken; unknown methods,
// missing or null fields, a JSON array and plain text must end that way, without an exception
// leaving OnMessage.
TEST_F(Bridge, EachMessageTakesItsRoad) {
    // The order field picks the road for pay results: gameOrderId g-4 is confirmed, an empty
    // gameOrderId is repaired, and a message without the field does nothing. OnIAP Success is
    // dropped when orderId and receipt are absent. A failed prepare reports the purchase error
    // before it removes the pending order.
    const struct Case {
        const char* message;
        Lines expected;
    } cases[] = {
        {R"({"method":"OnRewardVideoEvent","param":"Show"})", {"rv.opened"}},
        {R"({"method":"OnRewardVideoEvent","param":"Click"})", {"rv.clicked"}},
        {R"({"method":"OnRewardVideoEvent","param":"Complete"})", {"rv.ended"}},
        {R"({"method":"OnRewardVideoEvent","param":"Skip"})", {"rv.skipped"}},
        {R"({"method":"OnRewardVideoEvent","param":"Error","msg":"no fill"})", {"rv.failed:-1:"}},
        {R"({"method":"OnRewardVideoEvent","param":"Unheard"})", {}},
        {R"({"method":"OnInterstitalVideoEvent","param":"Close"})", {"is.closed"}},
        {R"({"method":"OnInterstitalVideoEvent","param":"Reward"})", {"is.rewarded"}},
        {R"({"method":"OnInterstitalVideoEvent","param":"Click"})", {"is.clicked"}},
        {R"({"method":"OnInterstitalVideoEvent","param":"Error"})", {"is.failed:-1"}},
        {R"({"method":"OnInterstitalVideoEvent","param":"Complete"})", {"is.succeeded"}},
        {R"({"method":"OnInterstitalVideoEvent","param":"Ready"})", {"is.ready"}},
        {R"({"method":"OnBannerEvent","param":"x"})", {}},
        {R"({"method":"requestIDFA","param":"3"})", {}},
        {R"({"method":"OnIAP","param":"Error"})", {"IAPError:"}},
        {R"({"method":"OnIAP","param":"Error","gameOrderId":"g-1"})", {"IAPError:g-1"}},
        {R"({"method":"OnIAP","param":"Success","productId":"p","orderId":"o","gameOrderId":"g","receipt":"r"})",
         {"Validate:p,o,g,r,,"}},
        {R"({"method":"OnIAP","param":"Success","productId":"p","gameOrderId":"g"})", {}},
        {R"({"method":"OnProductsSucceed","param":"{\"gem1\":{\"id\":\"gem1\",\"price\":\"¥6\",\"amount\":600}}"})",
         {"UpdateProducts:1"}},
        {R"({"method":"OnProducstFailed","param":"x"})", {}},
        {R"({"method":"OnSubscribeSucceed","param":"{}"})", {"UpdateSubscribes:0"}},
        {R"({"method":"OnSubscribeFailed","param":"x"})", {}},
        {R"({"method":"OnInitFailed","param":"Failed","error":"x"})", {}},
        {R"({"method":"OnPermissionResult","param":"Denied"})", {"OnPermissionResult error= permission= result=Denied"}},
        {R"({"method":"OnPermissionResult","param":"Error","permission":"CAMERA","error":"boom"})",
         {"OnPermissionResult error=boom permission=CAMERA result=Error"}},
        {R"({"method":"OnPermissionDescription","param":"why","permission":"CAMERA"})",
         {"OnPermissionDescription description=why permission=CAMERA"}},
        {R"({"method":"OnPermissionAction","param":"SettingsOpened"})", {"OnPermissionAction action=SettingsOpened"}},
        {R"({"method":"OnLoginFailed","param":"cancelled"})", {"dialog:账号登录失败，继续重试？"}},
        {R"({"method":"OnLoginCancel","param":"x"})", {}},
        {R"({"method":"OnSwitchLoginSuccess","param":"x"})", {}},
        {R"({"method":"OnPreparePay","param":"Failed","gameOrderId":"g-2"})", {"PurchaseError", "RemovePending:g-2"}},
        {R"({"method":"OnPreparePay","param":"Ok","gameOrderId":"g-3","productId":"p","paymentChannel":"wx"})",
         {"PreparePay:g-3,p,,wx"}},
        {R"({"method":"OnPreparePay","param":"Ok","gameOrderId":"g-3"})", {}},
        {R"({"method":"OnPaySuccess","param":"x","gameOrderId":"g-4","receipt":"rc"})", {"Confirm:ok:g-4,rc"}},
        {R"({"method":"OnPayFailed","param":"x","gameOrderId":"g-5","errMsg":"e"})", {"Confirm:failed:g-5,"}},
        {R"({"method":"OnPaySuccess","param":"x","gameOrderId":"","purchaseTime":1700000000})", {"Repair:ok:1700000000"}},
        {R"({"method":"OnPayFailed","param":"x","gameOrderId":""})", {"Repair:failed:0"}},
        {R"({"method":"OnPaySuccess","param":"x"})", {}},
        {R"({"method":"OnCheckTokenFailed","param":"Failed","loginType":"TAP"})", {"kit login"}},
        {R"({"method":"OnInitSuccess","param":"Success"})", {"login attempt"}},
        {R"({"method":"Nobody","param":"x"})", {}},
        {R"({"method":"OnIAP"})", {}},
        {R"({"param":"x"})", {}},
        {R"({"method":null,"param":"Error"})", {}},
        {R"(not json)", {}},
        {R"(["OnIAP","Error"])", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(After(c.message), c.expected) << c.message;
    EXPECT_EQ(IronSourceEvents::self ? IronSourceEvents::self->lastQueryOrderId : "", "");
    // Reads what the OnProductsSucceed case stored. Its param is JSON text inside the JSON
    // message, so 600 here shows that the inner text was parsed too. at throws when gem1 is
    // missing, which fails the test.
    EXPECT_EQ(ShopSystem::Products.at("gem1").amount, 600);
}

TEST_F(Bridge, LoginSuccessStoresTheDataAndStartsTheLogin) {
    // The data travel as text: they are dumped once here and once more as part of the message, so
    // the bridge has to parse param on its own.
    const std::string data = nlohmann::json(LoginData()).dump();
    for (const char* method : {"OnLoginSuccess", "OnCheckTokenSuccess"}) {
        SCOPED_TRACE(method);
        ByteDanceAD::ExtraData.reset();
        // The flag comes as the string TRUE, so this also checks that text in capitals is read as
        // a boolean.
        const nlohmann::json message = {{"method", method}, {"param", data}, {"isRunCloud", "TRUE"}};
        EXPECT_EQ(After(message.dump()), Lines{"login attempt"});
        ASSERT_TRUE(ByteDanceAD::ExtraData);
        EXPECT_EQ(*ByteDanceAD::ExtraData, LoginData());
        EXPECT_TRUE(ByteDanceAD::IsRunCloud);
    }
    // Neither the token nor the data reach the log.
    for (const auto& entry : logs.Entries()) {
        EXPECT_EQ(entry.message.find("tok-secret"), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find("neo@example.com"), std::string::npos) << entry.message;
    }
    // A boolean that is none, or data that are no object, drop the message and keep the last data.
    for (const nlohmann::json& bad : {nlohmann::json{{"method", "OnLoginSuccess"}, {"param", data}, {"isRunCloud", "yes"}},
                                       nlohmann::json{{"method", "OnLoginSuccess"}, {"param", "[1]"}}}) {
        // Put to false before each bad message, so a flag written before the message was rejected
        // would show. The data compared below are those the last good message stored.
        ByteDanceAD::IsRunCloud = false;
        EXPECT_EQ(After(bad.dump()), Lines{}) << bad.dump();
        EXPECT_FALSE(ByteDanceAD::IsRunCloud);
        EXPECT_EQ(*ByteDanceAD::ExtraData, LoginData());
    }
}

TEST_F(Bridge, InitSuccessSetsTheDeviceFactsAndGoesOnWithOnlyItsParam) {
    After(R"({"method":"OnInitSuccess","param":"Success","isWXInstalled":true,"isAppleSignInAvailable":"True",)"
          R"("idfv":"v-1","androidId":"a-1"})");
    EXPECT_TRUE(ByteDanceAD::IsWXLogin);
    EXPECT_TRUE(ByteDanceAD::IsAppleLogin);
    EXPECT_EQ(ByteDanceAD::idfv, "v-1");
    EXPECT_EQ(ByteDanceAD::androidId, "a-1");
    // This message carries no device facts. Those of the previous one must not survive it: missing
    // flags go back to false and missing ids to empty text.
    EXPECT_EQ(After(R"({"method":"OnInitSuccess","param":"Success"})"), (Lines{"login attempt"}));
    EXPECT_FALSE(ByteDanceAD::IsWXLogin);
    EXPECT_FALSE(ByteDanceAD::IsAppleLogin);
    EXPECT_EQ(ByteDanceAD::idfv, "");
    EXPECT_EQ(ByteDanceAD::androidId, "");
}

TEST_F(Bridge, ReceiptsAndPaymentParametersStayOutOfTheLog) {
    const int before = logs.Count(engine::LogLevel::Info, "OnMessage:");
    After(R"({"method":"OnIAP","param":"Success","productId":"p","orderId":"o","gameOrderId":"g","receipt":"RECEIPT-1"})");
    After(R"({"method":"OnPaySuccess","param":"x","gameOrderId":"g","receipt":"RECEIPT-2","sdkParam":"SDK-3"})");
    // Both messages must be logged, one line each; otherwise the search below could pass just
    // because nothing was written.
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "OnMessage:"), before + 2);
    for (const auto& entry : logs.Entries()) {
        for (const char* secret : {"RECEIPT-1", "RECEIPT-2", "SDK-3"}) {
            EXPECT_EQ(entry.message.find(secret), std::string::npos) << entry.message;
        }
    }
}

TEST_F(Bridge, TheActivitysMessagesReachTheBridge) {
    activity->Send(R"({"method":"OnRewardVideoEvent","param":"Show"})");
    // Clearing after Send throws away anything recorded during the call itself, so the line
    // expected below has to come from the frames that follow.
    seen.clear();
    Frames(2);
    EXPECT_EQ(seen, Lines{"rv.opened"});
}

// The hub alone: a subscriber that writes down what it hears.
class Hub : public ::testing::Test {
protected:
    // The hub's events and flags are static and outlive a test, so they are reset before and after
    // each one; a handler left over would point into a destroyed fixture.
    Hub() { IronSourceEvents::ResetHub(); }
    ~Hub() override { IronSourceEvents::ResetHub(); }
    void Subscribe(const void* owner) {
        IronSourceEvents::onRewardedVideoAdClosedEvent.Add(owner, [this] { heard.push_back("close"); });
        IronSourceEvents::onRewardedVideoAdRewardedEvent.Add(owner, [this](auto) { heard.push_back("reward"); });
    }
    std::vector<std::string> heard;
    engine::LogCapture logs;
};

// A reward that comes first is held until the close, so the listener hears close and then reward.
// After a close alone isClosed stays set, ready for a reward that comes later. A second close is
// not passed on, and a skip releases a held reward without a close.
TEST_F(Hub, CloseAndRewardInEitherOrderGiveOneCloseThenOneReward) {
    using E = IronSourceEvents;
    const struct Case {
        const char* name;
        std::vector<void (*)()> reports;
        Lines expected;
        bool closedAfter;
    } cases[] = {
        {"reward then close", {E::onRewardedVideoAdRewarded, E::onRewardedVideoAdClosed}, {"close", "reward"}, false},
        {"close then reward", {E::onRewardedVideoAdClosed, E::onRewardedVideoAdRewarded}, {"close", "reward"}, false},
        {"close only", {E::onRewardedVideoAdClosed}, {"close"}, true},
        {"close twice then reward", {E::onRewardedVideoAdClosed, E::onRewardedVideoAdClosed, E::onRewardedVideoAdRewarded},
         {"close", "reward"}, false},
        {"reward then skip", {E::onRewardedVideoAdRewarded, E::onRewardedVideoAdShowSkip}, {"reward"}, false},
    };
    for (const Case& c : cases) {
        heard.clear();
        Subscribe(this);
        // A new subscription starts from clear flags, whatever the last video left.
        E::ClearEvents();
        // A stale flag planted on purpose between the clearing and the second subscription. If
        // Subscribe left it set, a reward could go out without waiting for its own close.
        E::isClosed = true;
        Subscribe(this);
        EXPECT_FALSE(E::isClosed) << c.name;
        for (auto report : c.reports) report();
        EXPECT_EQ(heard, c.expected) << c.name;
        EXPECT_EQ(E::isClosed, c.closedAfter) << c.name;
        EXPECT_FALSE(E::isRewarded) << c.name;
    }
}

TEST_F(Hub, ARewardWithNobodyListeningIsDroppedAndASecondHandlerReplacesTheFirst) {
    using E = IronSourceEvents;
    E::onRewardedVideoAdRewarded();
    EXPECT_FALSE(E::isRewarded);
    EXPECT_FALSE(E::isClosed);

    int first = 0, second = 0, ready = 0;
    // The same owner adds twice, yet one report counts 1: the second handler took the place of the
    // first. Another owner's handler replaces it as well, so first stays at 1 from then on.
    E::onRewardedVideoAdOpenedEvent.Add(&first, [&] { ++first; });
    E::onRewardedVideoAdOpenedEvent.Add(&first, [&] { ++first; });
    E::onRewardedVideoAdOpened();
    EXPECT_EQ(first, 1);
    E::onRewardedVideoAdOpenedEvent.Add(&second, [&] { ++second; });
    E::onRewardedVideoAdOpened();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // Clearing leaves the opened event; interstitial handlers add up.
    E::ClearEvents();
    E::onRewardedVideoAdOpened();
    EXPECT_EQ(second, 2);
    // Unlike the rewarded event above, both owners keep their handlers: one Raise runs two and
    // ready goes from 0 to 2.
    E::onInterstitialAdReadyEvent.Add(&first, [&] { ++ready; });
    E::onInterstitialAdReadyEvent.Add(&second, [&] { ++ready; });
    E::onInterstitialAdReadyEvent.Raise();
    EXPECT_EQ(ready, 2);
}

}  // namespace
}  // namespace startuptest
