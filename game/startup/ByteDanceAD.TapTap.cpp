/*
 * Carries TapTap login, compliance and payment between the game and the SDK held in TapSdk. Init
 * failures and login results go out as JSON messages through IronSourceEvents::OnMessage, while
 * compliance results act directly: an admission starts the game-server login, a switch request
 * logs out and in again. A purchase enters Buy, passes the SDK's limit check, comes back with that
 * check off, then either confirms a pending purchase or goes through DoBuyRequest to
 * AndroidActivity. The SDK answers through callbacks, so the return of a call says nothing about
 * its outcome.
 */
#include <nlohmann/json.hpp>

#include <cstdio>
#include <random>

#include "engine/base/Debug.h"
#include "game/core/DateTimeExtensions.h"
#include "game/core/EventDispatcher.h"
#include "game/core/TimerDelay.h"
#include "game/data/GameDataManager.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"
#include "game/startup/ByteDanceAD.h"
#include "game/startup/GameLoader.h"
#include "game/startup/platform/AndroidActivity.h"
#include "game/startup/platform/AntiAddictionManager.h"
#include "game/startup/platform/IronSourceEvents.h"
#include "game/startup/platform/PaymentHooks.h"
#include "sdk/taptap/ITapSdk.h"
#include "sdk/taptap/TapSettings.h"

namespace {

using Json = nlohmann::ordered_json;
namespace tap = sdk::taptap;

// Borrows the pointer from the shared TapSdk without extending its life, so use it within the call
// and test it for null first. The operation name serves only the warning.
tap::ITapSdk* Sdk(const char* operation) {
    tap::ITapSdk* sdk = ByteDanceAD::TapSdk.get();
    if (!sdk) engine::Debug::LogWarning(std::string(operation) + ": no TapTap SDK");
    return sdk;
}

void Send(const Json& message) { IronSourceEvents::OnMessage(message.dump()); }

// The login data in the order the payload writer gives them.
std::string LoginDataJson(const tap::TapAccount& account) {
    // ToJson gives text, so the token is nested as a string, not as an object. A reader parses
    // this payload first and the token after it.
    const std::string token = account.accessToken.ToJson();
    // ordered_json keeps the keys as inserted; the default nlohmann::json would sort them by name.
    Json data;
    data["accessToken"] = token;
    data["nickName"] = account.name;
    data["avatarUrl"] = account.avatar;
    data["userId"] = account.openId;
    data["unionId"] = account.unionId;
    data["channel"] = "TapTap";
    data["email"] = account.email;
    data["token"] = token;
    return data.dump();
}

// A code other than the two handled here is only logged, and the game-server login does not start
// from it.
void OnComplianceResult(int code, const std::string& data) {
    engine::Debug::Log("DoTapComplianceCallback: " + std::to_string(code) + ", " + data);
    if (code == tap::kComplianceAdmitted) {
        if (GameLoader* loader = GameLoader::Instance()) loader->DoGameLoginToGameServer();
    } else if (code == tap::kComplianceSwitchAccount) {
        // The old account is dropped before the new login begins; the other way round, the logout
        // could end the session just opened.
        ByteDanceAD::DoLogout();
        // The player asked for another account: the kit's login lets them pick one, so the login does
        // not stop here.
        ByteDanceAD::DoLogin(UserData::LoginType);
    }
}

// Acts on the answer of the limit check. Status 1 re-enters Buy with checkLimit false, which keeps
// the purchase from asking for the limit again in a loop. Status -1 shows the text as a tip unless
// it is empty; any other status does nothing here.
void OnPaymentLimit(const std::string& productId, int price, bool isLimit, int selectedId, int status,
                    const std::string& text) {
    if (status == 1) {
        ByteDanceAD::Buy(productId, price, isLimit, selectedId, false);
    } else if (status == -1 && !text.empty()) {
        EventDispatcher::TriggerEvent(Texts::EventOnShowTipMessage, text);
    }
}

}  // namespace

void ByteDanceAD::DoTapInit() {
    tap::ITapSdk* sdk = Sdk("DoTapInit");
    if (!sdk) return;
    const tap::TapSettings settings = tap::TapSettings::FromEnvironment();
    tap::TapOptions options;
    options.clientId = settings.clientId;
    options.clientToken = settings.clientToken;
    options.region = tap::Region::MainlandChina;
    options.language = "zh_Hans";
    options.logEnabled = false;
    tap::ComplianceOptions compliance;
    compliance.showSwitchAccount = true;
    compliance.useAgeRange = false;
    sdk->Init(options, compliance, [](const tap::InitResult& result) {
        // Success sends no message. The other two outcomes share OnInitFailed and differ only in
        // the error text.
        if (result.outcome == tap::Outcome::Success) return;
        const std::string error = result.outcome == tap::Outcome::Cancelled ? "用户取消登录" : result.error;
        if (result.outcome == tap::Outcome::Cancelled) engine::Debug::Log("用户取消登录");
        else engine::Debug::Log("登录失败，出现异常：" + error);
        Send({{"method", "OnInitFailed"}, {"param", "Failed"}, {"error", error}});
    });
}

void ByteDanceAD::DoLogin(const std::string& /*loginType*/) {
    tap::ITapSdk* sdk = Sdk("DoLogin");
    if (!sdk) {
        // Without an SDK no callback would ever run, so the failure is sent here and a listener
        // still gets its answer.
        Send({{"method", "OnLoginFailed"}, {"param", "no TapTap SDK"}});
        return;
    }
    sdk->Login({"public_profile"}, [](const tap::LoginResult& result) {
        if (result.outcome == tap::Outcome::Success) {
            engine::Debug::Log("登录成功，当前用户 ID：" + result.account.unionId);
            Send({{"method", "OnLoginSuccess"}, {"param", LoginDataJson(result.account)}});
        } else if (result.outcome == tap::Outcome::Cancelled) {
            engine::Debug::Log("用户取消登录");
            Send({{"method", "OnLoginFailed"}, {"param", "用户取消登录"}});
        } else {
            engine::Debug::Log("登录失败，出现异常：" + result.error);
            Send({{"method", "OnLoginFailed"}, {"param", result.error}});
        }
    });
}

void ByteDanceAD::CheckLoginTokenAsync(const std::string& loginType) {
    // The match is exact and case-sensitive: "Tap" is refused too, and the message returns the
    // type it was given.
    if (loginType != "TAP") {
        engine::Debug::LogError("CheckTapLoginAsync: loginType is not Tap");
        Send({{"method", "OnCheckTokenFailed"}, {"param", "Failed"}, {"loginType", loginType}});
        return;
    }
    tap::ITapSdk* sdk = Sdk("CheckLoginTokenAsync");
    if (!sdk) {
        Send({{"method", "OnCheckTokenFailed"}, {"param", "Failed"}, {"loginType", "TAP"}});
        return;
    }
    sdk->CurrentAccount([](const tap::AccountResult& result) {
        if (result.error) {
            // The login screen keeps waiting for its start button.
            engine::Debug::Log("获取用户信息失败 " + *result.error);
            return;
        }
        // No error and no account is a definite answer, that nobody is logged in, so it is
        // reported as a failed check.
        if (result.account) {
            Send({{"method", "OnCheckTokenSuccess"}, {"param", LoginDataJson(*result.account)}, {"loginType", "TAP"}});
        } else {
            Send({{"method", "OnCheckTokenFailed"}, {"param", "Failed"}, {"loginType", "TAP"}});
        }
    });
}

void ByteDanceAD::DoLogout() {
    engine::Debug::Log("DoLogout called.");
    engine::Debug::Log("Performing TapTap Logout.");
    // Read directly rather than through Sdk, because the warning below covers both a missing SDK
    // and a missing login service.
    tap::ITapSdk* sdk = TapSdk.get();
    if (sdk && sdk->HasLoginService()) {
        sdk->Logout();
        engine::Debug::Log("TapTap Logout successful.");
    } else {
        engine::Debug::LogWarning("TapTap Logout could not be done: no login service.");
    }
}

void ByteDanceAD::DoTapCompliance() {
    tap::ITapSdk* sdk = Sdk("DoTapCompliance");
    if (!sdk) return;
    // Registered before Startup can run, so the first compliance result already has its handler.
    sdk->SetComplianceCallback(OnComplianceResult);
    sdk->CurrentAccount([](const tap::AccountResult& result) {
        // The callback may run after this method has returned, so it looks the SDK up again
        // instead of keeping the earlier pointer.
        tap::ITapSdk* current = TapSdk.get();
        if (!current) return;
        if (result.account) {
            engine::Debug::Log("DoTapCompliance: account.unionId: " + result.account->unionId);
            current->Startup(result.account->unionId);
            return;
        }
        // With nobody logged in to the kit the check would never answer: the kit's login comes first.
        engine::Debug::LogWarning("DoTapCompliance: no TapTap account" + (result.error ? ": " + *result.error : ""));
        DoLogin(UserData::LoginType);
    });
}

// Runs in two passes. With checkLimit true it only asks the SDK about the price and returns; an
// answer with status 1 calls it again with checkLimit false, and that pass does the buying.
void ByteDanceAD::Buy(const std::string& productId, int price, bool isLimit, int selectedId, bool checkLimit) {
    if (checkLimit) {
        tap::ITapSdk* sdk = Sdk("Buy");
        if (!sdk) {
            OnPaymentLimit(productId, price, isLimit, selectedId, -1, "no TapTap SDK");
            return;
        }
        sdk->CheckPaymentLimit(
            price,
            [=](const tap::PaymentLimit& limit) {
                const std::string text = limit.title + "\n " + limit.description;
                // The lambdas capture copies, since the reference parameters may be gone when the
                // answer and the 0.1 second delay have passed.
                TimerDelay::Schedule(0.1f, [=] { OnPaymentLimit(productId, price, isLimit, selectedId, limit.status, text); });
            },
            [=](const std::string& error) {
                TimerDelay::Schedule(0.1f, [=] { OnPaymentLimit(productId, price, isLimit, selectedId, -1, error); });
            });
        return;
    }
    std::optional<PurchaseRequest> pending;
    if (PaymentHooks::FindPendingPurchase) pending = PaymentHooks::FindPendingPurchase(productId);
    // A pending purchase is confirmed if it is a limit product or has a non-empty receipt. One
    // that is neither goes to a new payment, as does every purchase while the CheckBuyResults hook
    // is unset.
    if (pending && (isLimit || (pending->Receipt && !pending->Receipt->empty())) && PaymentHooks::CheckBuyResults) {
        // Paid but not granted: confirm it rather than pay twice.
        EventDispatcher::TriggerEvent(Texts::EventOnStartPurchaseWait, true, false);
        PaymentHooks::CheckBuyResults([=](bool ok, const std::map<std::string, bool>& results) {
            // Only an explicit true for this product counts as granted. A failed check, a missing
            // entry or a false one falls through to a new payment.
            auto it = results.find(productId);
            if (ok && it != results.end() && it->second) {
                EventDispatcher::TriggerEvent(Texts::EventOnPurchaseSucceed);
            } else {
                DoBuyRequest(productId, price, selectedId);
            }
        });
    } else {
        DoBuyRequest(productId, price, selectedId);
    }
    // The limit pass has returned before this point, so it adds no event. A confirmation and a new
    // request are both logged, even if the caps refuse the latter.
    GameHelper::TTLogEvent(Texts::StatisticsEventShopBuyRequest, {{"id", productId}});
}

void ByteDanceAD::DoBuyRequest(const std::string& productId, int price, int selectedId) {
    // A new payment passes the minors' caps first; a refusal ends any wait a confirmation began.
    if (!AntiAddictionManager::Instance().CheckPaymentStart(productId, price)) {
        // The refusal comes before anything is recorded or sent, so it leaves no pending request
        // behind.
        EventDispatcher::TriggerEvent(Texts::EventOnPurchaseError);
        return;
    }
    PurchaseRequest request;
    request.ProductId = productId;
    request.GameOrderId = NewGameOrderId();
    request.Timestamp = DateTimeExtensions::ToUnixtime(UserData::Now(), false);
    request.SelectedId = selectedId;
    EventDispatcher::TriggerEvent(Texts::EventOnStartPurchaseWait, true, false);
    // The request reaches the hook before the activity is asked to pay, and both get the same
    // GameOrderId, so the payment can be matched to its record.
    if (PaymentHooks::AddPendingPurchase) PaymentHooks::AddPendingPurchase(request);
    AndroidActivity::doBuyPrepare(productId, std::to_string(price), request.GameOrderId, GameDataManager::PaymentChannel);
}

// Passes its arguments on unchanged; the caps and the pending record are dealt with in
// DoBuyRequest, not here.
void ByteDanceAD::DoBuy(const std::string& productId, int price, const std::string& gameOrderId,
                        const std::string& productName, const std::string& sdkParam,
                        const std::string& paymentChannel) {
    AndroidActivity::doBuy(productId, price, gameOrderId, productName, sdkParam, paymentChannel);
}

void ByteDanceAD::DoBuyFinished(const std::string& channelOrderId, const std::string& productId,
                                const std::string& paymentChannel) {
    AndroidActivity::doBuyFinished(channelOrderId, productId, paymentChannel);
}

void ByteDanceAD::DoTapPaymentSuccess(long amount) {
    // The local monthly total and the SDK's record are separate: either is updated even if the
    // other is unavailable.
    if (AntiAddictionManager::Instance().isAntiAddictInited) {
        AntiAddictionManager::Instance().UpdateMonthlyPayment(static_cast<int>(amount));
    }
    // Both callbacks are empty, so a failed submission is neither retried nor reported.
    if (tap::ITapSdk* sdk = Sdk("DoTapPaymentSuccess")) sdk->SubmitPayment(amount, [] {}, [](const std::string&) {});
}

void ByteDanceAD::OnUserSignIn(const std::string& userId, const std::string& userName) {
    AndroidActivity::onUserSignIn(userId, userName, UserData::RegisterDay, UserData::ActiveDay);
}

void ByteDanceAD::OnRegister(const std::string& userId) {
    GameHelper::TTLogEvent(Texts::StatisticsEventRegister, {{"userid", userId}});
}

void ByteDanceAD::OnLoginSuccess() { engine::Debug::Log("OnLoginSuccess"); }

std::string ByteDanceAD::NewGameOrderId() {
    // Seeded once on the first call; later ids continue the same sequence.
    static std::mt19937_64 random{std::random_device{}()};
    const std::uint64_t high = random(), low = random();
    // Version 4, variant 1.
    const std::uint64_t a = (high & 0xFFFFFFFFFFFF0FFFull) | 0x4000ull;
    // The mask clears the top two bits and the highest is set again, so the fourth group starts
    // with 8, 9, a or b: a leading f becomes 3, then b. The line above likewise forces the third
    // group to start with 4.
    const std::uint64_t b = (low & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    // 32 hex digits, 4 hyphens and the terminating zero make 37.
    char text[37];
    // The first three groups come from a, the last two from b: its top 16 bits, then its low 48.
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(a >> 32),
                  static_cast<unsigned>((a >> 16) & 0xFFFF), static_cast<unsigned>(a & 0xFFFF),
                  static_cast<unsigned>(b >> 48), static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFull));
    return text;
}
