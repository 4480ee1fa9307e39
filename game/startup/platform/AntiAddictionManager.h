#pragma once
// The game's own layer for the rules on minors: it starts the anti-addiction kit, keeps the band the
// kit verified, turns the kit's results into actions and checks payments against the monthly caps.
// The login road does not start it; whoever does hands it the kit's address and the player's token.
//
// Only a band the kit reported in this process counts: the band kept in the local store is a hint
// for the kit's login, never a verification, so an edited store cannot make a minor an adult.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/startup/platform/MinorPlayTimeLimitInfo.h"
#include "game/startup/platform/VerifyRealNameState.h"
#include "sdk/antiaddiction/IAntiAddictionKit.h"

class AntiAddictionManager {
public:
    // Made on first use; the statics registry's reset drops it.
    static AntiAddictionManager& Instance();

    // The kit on the Android side; set by whoever builds the platform. Without one nothing is verified.
    std::shared_ptr<sdk::antiaddiction::IAntiAddictionKit> kit;

    std::optional<::MinorPlayTimeLimitInfo> MinorPlayTimeLimitInfo;
    bool isAntiAddictInited = false;
    // One-shot answer to a payment-limit query through the kit: whether the payment may go on.
    std::function<void(bool mayPay)> OnPayLimitListener;
    VerifyRealNameState UserVerifyRealName = VerifyRealNameState::Unknown;
    // This calendar month's payments, in hundredths of a yuan.
    int CurrentMonthPayNum = 0;

    // ---- Start and verification ----
    void InitAntiAddiction(const std::string& apiAddress, const std::string& userId, const std::string& token);
    // The play window as JSON text; then the player's login into the kit.
    void UpdateTimeLimit(const std::string& json);
    void CheckVerifyRealName(VerifyRealNameState band);
    // The kit's result callback, from any thread: handled on the main thread by the live manager.
    static void onAntiAddictionHandler(int code, const std::string& message);
    void VerifyRealNameOver();
    // The game-server login, when the play window admits the player.
    void CointinueToGame();
    void ChangeVerifyRealNameToServer(VerifyRealNameState) { CointinueToGame(); }
    void ShowChangeVerifyRealNameErrorFrame() {}
    void OnApplicationPause(bool paused);

    // ---- Payments ----
    // Whether a payment of `amount` hundredths may be made; a refusal shows why. A minor's payment of
    // no known amount is refused, since no cap can be checked against it.
    bool CheckPaymentLimit(int amount);
    // The payment start's check, once the layer is started: the product table's price when it has the
    // product (callers may pass 0 and leave the price to the server), else the caller's.
    bool CheckPaymentStart(const std::string& productId, int callerPrice);
    void LoadCurrentMonthPayment();
    void UpdateMonthlyPayment(int amount);

    // ---- Messages ----
    void ShowLoginTimeLimitMessage();
    void ShowPlayTimeLimitMessage();
    void ShowPlayTimeRemainTenTips();

    static const std::string String_MessageTitle;
    static const std::string LoginTimeLimitContent;
    static const std::string PlayTimeRemainTenTips;
    static const std::string PaymentLimitContent_Child;
    static const std::string PaymentLimitContent_Teen;
    static const std::string PaymentLimitContent_Young;

    // The static that holds the instance; public for the statics registry.
    static std::unique_ptr<AntiAddictionManager> instance_;

private:
    void HandleResult(int code, const std::string& message);
};
