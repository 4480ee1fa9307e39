/*
 * Checks how minors are held to payment caps and playing hours, with a scripted kit and a game
 * clock that the tests set. A test chooses the age band, the purchases or the time window, then
 * calls the manager, PayLimit or MinorOnlineTimeManager and reads the dialogs that result. The
 * kit's answers are handled on later frames, so tests that wait for them step frames before they
 * look. An unknown band is refused both payment and entry.
 */
#include <limits>

#include "game/data/GameDataManager.h"
#include "game/meta/shop/ProductDesc.h"
#include "game/startup/platform/AntiAddictionManager.h"
#include "game/startup/platform/MinorOnlineTimeManager.h"
#include "game/startup/platform/PayLimit.h"
#include "sdk/antiaddiction/ScriptedAntiAddictionKit.h"
#include "tests/game/startup/StartupFixture.h"

namespace startuptest {
namespace {

using Band = VerifyRealNameState;
namespace kitcode = sdk::antiaddiction::code;

// The window runs from 20:00 up to 21:00. The holiday is written as year, month and day in one
// number, 31 December 2026, which the Thursday holiday case below uses.
constexpr const char* kWindow = R"({"StartTime":"20:00:00","StopTime":"21:00:00","Holidays":[20261231]})";

// A started layer with a scripted kit, on the game clock of Friday 1 January 2027.
class MinorProtection : public StartupTest {
protected:
    // The kit goes in before a test starts the manager with InitAntiAddiction; the clock begins at
    // 20:30, inside kWindow.
    MinorProtection() {
        kit = std::make_shared<sdk::antiaddiction::ScriptedAntiAddictionKit>();
        manager().kit = kit;
        UserData::UserId = "player-1";
        SetClock(DateTime(2027, 1, 1, 20, 30, 0, 0, DateTimeKind::Local));
    }
    // Fetched on each use, so it stays right after a test resets the singleton.
    static AntiAddictionManager& manager() { return AntiAddictionManager::Instance(); }
    static void SetClock(DateTime now) { UserData::SetNow(now); }
    // This month's payments so far, as the shop block's purchase records carry them.
    static void Paid(std::vector<std::pair<DateTime, int>> purchases) {
        // Replaces the whole shop block. The record list is optional: emplace makes it present but
        // empty, so Paid({}) means nothing paid, which differs from a block that is absent.
        UserShopData shop;
        shop.PurchaseRecords.emplace();
        for (auto& [when, amount] : purchases) shop.PurchaseRecords->push_back({"p", amount, "CNY", when.ToRoundTripString()});
        UserData::userShopData = shop;
    }
    std::string LastDialog() const { return dialogs.empty() ? std::string() : dialogs.back()->Content; }

    std::shared_ptr<sdk::antiaddiction::ScriptedAntiAddictionKit> kit;
};

// The same cases through the manager's check and the stand-alone one: the caps and the remaining
// allowance the refusal shows (in whole yuan, never below 0).
TEST_F(MinorProtection, PaymentCapsByBandWithTheRemainingAllowance) {
    // Amounts are in hundredths of a yuan. A teen may pay 5000 at once and 20000 a month: 15000 +
    // 5000 passes, while 5001 is refused with (20000 - 15000) / 100 = 50 yuan left. For the young
    // the month ends at 40000, so 38000 + 3000 is refused with 20 left, and 41000 already paid
    // shows 0, not -10. A teen's amount of 0 is refused too. An adult passes even at 900000; child
    // and unknown bands are refused at 100.
    const struct Case {
        Band band;
        int paid, amount;
        bool allowed;
        int remaining;  // -1: no allowance in the text
    } cases[] = {
        {Band::Teen, 15000, 5000, true, 0},   {Band::Teen, 15000, 5001, false, 50},
        {Band::Teen, 0, 5001, false, 200},    {Band::Teen, 0, 0, false, 200},
        {Band::Young, 38000, 3000, false, 20}, {Band::Young, 41000, 100, false, 0},
        {Band::Young, 30000, 10000, true, 0}, {Band::Adult, 900000, 900000, true, 0},
        {Band::Child, 0, 100, false, -1},     {Band::Unknown, 0, 100, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "band " << static_cast<int>(c.band) << " paid " << c.paid << " amount " << c.amount);
        Paid({{DateTime(2027, 1, 1, 10, 0, 0, 0, DateTimeKind::Local), c.paid}});
        manager().UserVerifyRealName = c.band;
        // With remaining at -1 this text ends in -1元 and the checks below turn round: it must not
        // be found in the refusal.
        const std::string allowance = "当月剩余可付费金额：" + std::to_string(c.remaining) + "元";

        dialogs.clear();
        EXPECT_EQ(manager().CheckPaymentLimit(c.amount), c.allowed);
        // The test does not load the month's total itself, so this shows that CheckPaymentLimit
        // reads the purchase records first.
        EXPECT_EQ(manager().CurrentMonthPayNum, c.paid);
        ASSERT_EQ(dialogs.size(), c.allowed ? 0u : 1u);
        if (!c.allowed) {
            EXPECT_EQ(dialogs[0]->Title, AntiAddictionManager::String_MessageTitle);
            EXPECT_EQ(dialogs[0]->Content.find(allowance) != std::string::npos, c.remaining >= 0) << dialogs[0]->Content;
        }

        dialogs.clear();
        bool went = false;
        // This check gets the month's total as an argument and answers by running the callback,
        // which must not run on a refusal.
        PayLimit::Instance().CheckPayLimit(c.band, c.amount, c.paid, [&] { went = true; });
        EXPECT_EQ(went, c.allowed);
        ASSERT_EQ(dialogs.size(), c.allowed ? 0u : 1u);
        if (!c.allowed) {
            EXPECT_EQ(dialogs[0]->Title, "健康消费提示");
            EXPECT_EQ(dialogs[0]->Content.find(allowance) != std::string::npos, c.remaining >= 0) << dialogs[0]->Content;
        }
    }
}

TEST_F(MinorProtection, TheMonthStartsAtMidnightOfItsFirstDay) {
    Paid({{DateTime(2027, 1, 1, 0, 0, 0, 0, DateTimeKind::Local), 600},
          {DateTime(2026, 12, 31, 23, 59, 59, 0, DateTimeKind::Local), 9900},
          {DateTime(2027, 1, 1, 12, 0, 0, 0, DateTimeKind::Local), 45}});
    // 600 at the first second of the month and 45 at noon make 645; the 9900 paid one second
    // before midnight belong to December.
    manager().LoadCurrentMonthPayment();
    EXPECT_EQ(manager().CurrentMonthPayNum, 645);
    EXPECT_EQ(kit->monthTotal(), 645);

    // Without the block's records the total is nothing, and the kit is not told.
    UserData::userShopData.reset();
    manager().LoadCurrentMonthPayment();
    EXPECT_EQ(manager().CurrentMonthPayNum, 0);
    EXPECT_EQ(kit->monthTotal(), 645);
}

// The payment start checks the product table's price, not the 0 some buy buttons pass.
TEST_F(MinorProtection, APaymentStartIsCheckedAgainstTheTablePrice) {
    GameDataManager::ProductDescs.emplace();
    (*GameDataManager::ProductDescs)["gems_large"] = std::make_shared<ProductDesc>(ProductDesc{"gems_large", "", "", 6800});
    (*GameDataManager::ProductDescs)["gems_small"] = std::make_shared<ProductDesc>(ProductDesc{"gems_small", "", "", 600});
    int errors = 0;
    EventDispatcher::AddEventListener(Texts::EventOnPurchaseError, EventHandler<>(this, [&] { ++errors; }));
    // With nothing paid so far, the teen's cap on a single payment decides: 6800 is over 5000, 600
    // is under it.
    Paid({});
    manager().UserVerifyRealName = Band::Teen;

    // Not started: no cap applies.
    ByteDanceAD::Buy("gems_large", 0, false, 0, false);
    EXPECT_EQ(activity->calls().Count("doBuyPrepare"), 1);

    manager().InitAntiAddiction("https://kit.example", "player-1", "secret");
    ByteDanceAD::Buy("gems_large", 0, false, 0, false);
    EXPECT_EQ(activity->calls().Count("doBuyPrepare"), 1);
    EXPECT_EQ(errors, 1);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_NE(dialogs[0]->Content.find("当月剩余可付费金额：200元"), std::string::npos);

    ByteDanceAD::Buy("gems_small", 0, false, 0, false);
    EXPECT_EQ(activity->calls().Count("doBuyPrepare"), 2);
    // A product the table lacks is checked at the caller's price; with none a minor cannot pay.
    ByteDanceAD::Buy("unlisted", 0, false, 0, false);
    EXPECT_EQ(activity->calls().Count("doBuyPrepare"), 2);
    ByteDanceAD::Buy("unlisted", 300, false, 0, false);
    EXPECT_EQ(activity->calls().Count("doBuyPrepare"), 3);
}

// The login check on the game clock: Friday to Sunday and the listed holidays, inside the window.
TEST_F(MinorProtection, TheLoginWindowFailsClosed) {
    // The window takes in its opening second and leaves out its closing one: 20:00:00 is admitted,
    // 21:00:00 is not. A minor without a window is refused, while an adult gets in on a Thursday
    // at three in the morning without one.
    const struct Case {
        const char* name;
        DateTime now;
        Band band;
        bool window;
        bool admitted;
    } cases[] = {
        {"opening second", DateTime(2027, 1, 1, 20, 0, 0, 0, DateTimeKind::Local), Band::Teen, true, true},
        {"closing second", DateTime(2027, 1, 1, 21, 0, 0, 0, DateTimeKind::Local), Band::Teen, true, false},
        {"before the window", DateTime(2027, 1, 1, 19, 59, 59, 0, DateTimeKind::Local), Band::Young, true, false},
        {"a Thursday holiday", DateTime(2026, 12, 31, 20, 30, 0, 0, DateTimeKind::Local), Band::Child, true, true},
        {"a plain Thursday", DateTime(2027, 1, 7, 20, 30, 0, 0, DateTimeKind::Local), Band::Teen, true, false},
        {"no window", DateTime(2027, 1, 1, 20, 30, 0, 0, DateTimeKind::Local), Band::Teen, false, false},
        {"unknown band", DateTime(2027, 1, 7, 3, 0, 0, 0, DateTimeKind::Local), Band::Unknown, true, false},
        {"an adult", DateTime(2027, 1, 7, 3, 0, 0, 0, DateTimeKind::Local), Band::Adult, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A window set by an earlier case would otherwise still be there for the case without one.
        // The kit is put back after the reset, before the manager is used.
        StaticsRegistry::Reset("AntiAddictionManager");
        manager().kit = kit;
        if (c.window) manager().UpdateTimeLimit(kWindow);
        manager().UserVerifyRealName = c.band;
        SetClock(c.now);
        dialogs.clear();
        MinorOnlineTimeManager* time = MinorOnlineTimeManager::Instance();
        time->limitTimeInitOver = false;
        EXPECT_EQ(time->MinorCheckLogin(), c.admitted);
        ASSERT_EQ(dialogs.size(), c.admitted ? 0u : 1u);
        if (!c.admitted) {
            EXPECT_EQ(dialogs[0]->Content, AntiAddictionManager::LoginTimeLimitContent);
            EXPECT_EQ(dialogs[0]->TextOK, Texts::String_Quit());
            EXPECT_TRUE(dialogs[0]->IsHideCancel && dialogs[0]->IsHideClose);
        }
    }
}

// A band in the local store is only the kit's hint: the kit's own answer decides.
TEST_F(MinorProtection, OnlyTheKitsBandCounts) {
    // The store claims an adult, who would be admitted at any hour if the claim were believed.
    UserPrefsX::SetInt("UserVerifyRealNameState", static_cast<int>(Band::Adult));
    manager().InitAntiAddiction("https://kit.example", "player-1", "secret");
    EXPECT_EQ(kit->calls().Count("Configure"), 1);
    // The kit will answer the login with these two codes and report a teen; the script has to be
    // queued before the frames in which it answers.
    kit->script().login.push_back({{kitcode::OpenRealName, kitcode::RealNameSuccess}, sdk::antiaddiction::UserType::Teen});
    manager().UpdateTimeLimit(kWindow);
    EXPECT_EQ(kit->calls().Last("Login").args, (std::vector<std::string>{"player-1", "Adult"}));
    // Before the kit answers, the stored adult is not taken for one.
    EXPECT_EQ(manager().UserVerifyRealName, Band::Unknown);
    // A Thursday night outside the window: an adult would be let in, so the refusal shows that the
    // stored band was not used.
    SetClock(DateTime(2027, 1, 7, 3, 0, 0, 0, DateTimeKind::Local));
    EXPECT_FALSE(MinorOnlineTimeManager::Instance()->MinorCheckLogin());

    Frames(4);
    EXPECT_EQ(manager().UserVerifyRealName, Band::Teen);
    EXPECT_EQ(UserPrefsX::GetInt("UserVerifyRealNameState"), static_cast<int>(Band::Teen));
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "实名成功"), 1);
    EXPECT_EQ(analytics.Of("register").size(), 1u);
}

TEST_F(MinorProtection, KitResultsAnswerThePaymentListenerOnce) {
    manager().InitAntiAddiction("https://kit.example", "player-1", "secret");
    const struct Case {
        int code;
        bool mayPay;
    } cases[] = {{kitcode::PayUnlimited, true}, {kitcode::PayLimited, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        std::vector<bool> answers;
        // The listener is good for one answer. Two results arrive, yet one value is recorded and
        // the listener is empty afterwards; a second answer would report the same payment twice.
        manager().OnPayLimitListener = [&](bool mayPay) { answers.push_back(mayPay); };
        manager().onAntiAddictionHandler(c.code, "over the cap");
        manager().onAntiAddictionHandler(c.code, "over the cap");
        EXPECT_TRUE(answers.empty());  // handled on a later frame, on the main thread
        Frames(2);
        EXPECT_EQ(answers, std::vector<bool>{c.mayPay});
        EXPECT_FALSE(manager().OnPayLimitListener);
    }
    // Both calls of the limited case are logged, though the second has no listener left to answer.
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "付费受限：over the cap"), 2);
    manager().onAntiAddictionHandler(4242, "");
    Frames(2);
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "onAntiAddictionHandler4242"), 1);
}

// An admission continues the login only inside the window.
TEST_F(MinorProtection, AnAdmittedMinorOutsideTheWindowSeesTheQuitMessage) {
    manager().InitAntiAddiction("https://kit.example", "player-1", "secret");
    kit->script().login.push_back({{kitcode::EnterGame}, sdk::antiaddiction::UserType::Young});
    // The hour is inside the window but the day is not, so the kit's admission alone does not let
    // the player in.
    SetClock(DateTime(2027, 1, 4, 20, 30, 0, 0, DateTimeKind::Local));  // a Monday
    manager().UpdateTimeLimit(kWindow);
    Frames(3);
    EXPECT_EQ(manager().UserVerifyRealName, Band::Young);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->Content, AntiAddictionManager::LoginTimeLimitContent);
    dialogs[0]->OKCallback();
    EXPECT_TRUE(runtime.quitRequested());
}

// During play: the warning once when fewer than ten minutes are left, then the play-time message at
// every check once the window has closed.
TEST_F(MinorProtection, TheWindowIsWatchedDuringPlay) {
    manager().UpdateTimeLimit(kWindow);
    manager().UserVerifyRealName = Band::Teen;
    // Called for its effect: the time manager has to exist before the seconds below can run its
    // checks.
    MinorOnlineTimeManager::Instance();
    // The game clock runs on by real time; each step sets it where the check should find it.
    SetClock(DateTime(2027, 1, 1, 20, 50, 0, 0, DateTimeKind::Local));
    Seconds(5);
    EXPECT_TRUE(dialogs.empty());
    SetClock(DateTime(2027, 1, 1, 20, 50, 1, 0, DateTimeKind::Local));
    Seconds(3);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->Content, AntiAddictionManager::PlayTimeRemainTenTips);
    EXPECT_EQ(dialogs[0]->TextOK, Texts::String_OK());
    Seconds(60);
    EXPECT_EQ(dialogs.size(), 1u);

    bool wentOn = false;
    // Inside the window the continuation runs; after closing time the same call below must not run
    // it.
    MinorOnlineTimeManager::Instance()->ChoosePlayerCheckRemainTenMinutes([&] { wentOn = true; });
    EXPECT_TRUE(wentOn);

    SetClock(DateTime(2027, 1, 1, 21, 0, 0, 0, DateTimeKind::Local));
    dialogs.clear();
    // Seven seconds hold three checks, and each repeats the message, unlike the warning.
    Seconds(7);
    EXPECT_EQ(dialogs.size(), 3u);
    for (const auto& dialog : dialogs) EXPECT_EQ(dialog->Content, AntiAddictionManager::LoginTimeLimitContent);
    wentOn = false;
    MinorOnlineTimeManager::Instance()->ChoosePlayerCheckRemainTenMinutes([&] { wentOn = true; });
    EXPECT_FALSE(wentOn);

    // An adult is never checked.
    manager().UserVerifyRealName = Band::Adult;
    // The clock still stands past closing time, so the silence comes from the band alone.
    dialogs.clear();
    Seconds(7);
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(MinorProtection, PauseAndResumeReachTheKit) {
    manager().OnApplicationPause(true);
    EXPECT_TRUE(kit->paused());
    manager().OnApplicationPause(false);
    EXPECT_FALSE(kit->paused());
}

}  // namespace
}  // namespace startuptest
