#pragma once
// The Android side of this machine: every call is recorded, payments are answered by script, and a
// transcript of messages is sent to the game at set times after the receiver is set. Analytics events
// go on to an analytics sink when one is given. With no script it is the headless default: every
// payment is prepared and paid, and nothing else is sent.

#include <nlohmann/json_fwd.hpp>

#include <deque>
#include <functional>
#include <string>

#include "sdk/analytics/IAnalytics.h"
#include "sdk/android/IActivity.h"
#include "sdk/common/Answers.h"
#include "sdk/common/CallLog.h"

namespace sdk::android {

enum class PrepareOutcome { Ok, Failed };
// Kill: the payment goes through, then the process dies before the game hears of it; the success is
// kept and sent to the next receiver set (the restarted game), as a store re-delivers an unfinished
// transaction. KillAfterSuccess: the game gets the success, then the process dies on that frame.
enum class PayOutcome { Success, Cancel, Error, Kill, KillAfterSuccess };

struct PayStep {
    PayOutcome outcome = PayOutcome::Success;
    std::string errMsg{};
};

// A message of the transcript, sent `at` seconds of real time after the receiver is set.
struct TranscriptMessage {
    double at = 0.0;
    std::string text{};
};

struct ActivityScript {
    std::deque<PrepareOutcome> prepare;
    std::deque<PayStep> pay;
    std::deque<TranscriptMessage> transcript;
    std::string configVersion = "headless";
};

// The "android" object of an SDK script: {"doBuyPrepare": ["ok" | "failed"], "doBuy": ["success" |
// "cancel" | "error"], "OnMessage": [{"outcome": "send", "at": s, "message": {...}}],
// "getConfigVersion": [{"outcome": "version", "version": text}]}. Throws sdk::ScriptError.
ActivityScript ReadActivityScript(const nlohmann::json& module);

class ScriptedActivity : public IActivity {
public:
    explicit ScriptedActivity(ActivityScript script = {}, analytics::IAnalytics* analytics = nullptr);

    void onUserAgreed() override;
    void logEvent(const std::string& name, const std::map<std::string, std::string>& params) override;
    void afEvent(const std::string& name, const std::optional<std::string>& param) override;
    void onUserSignIn(const std::string& userId, const std::string& userName, int registerDay, int activeDay) override;
    void doBuyPrepare(const std::string& productId, const std::string& priceText, const std::string& gameOrderId,
                      const std::string& paymentChannel) override;
    void doBuy(const std::string& productId, int price, const std::string& gameOrderId, const std::string& productName,
               const std::string& sdkParam, const std::string& paymentChannel) override;
    void doBuyFinished(const std::string& channelOrderId, const std::string& productId,
                       const std::string& paymentChannel) override;
    std::string getConfigVersion(const std::string& key, const std::string& channel) override;
    void StartViewIntent(const std::string& uri) override;
    void Relaunch() override;
    void KillProcess() override;
    void ShowToast(const std::string& text) override;
    PackageInfo GetPackageInfo() override;
    void SetMessageReceiver(MessageReceiver receiver) override;

    // What dying does to the process: the harness tears the game down here. Without one the kill is
    // only recorded (as "KillProcess").
    std::function<void()> onKill;
    // Sends a message to the game on a later frame (`seconds` of real time on), as the Android side would.
    void Send(const std::string& text, double seconds = 0.0);

    ActivityScript& script() { return script_; }
    const CallLog& calls() const { return calls_; }
    // Every message handed to the game, in order.
    const std::vector<std::string>& sent() const { return sent_; }

private:
    ActivityScript script_;
    analytics::IAnalytics* analytics_;
    CallLog calls_;
    MessageReceiver receiver_;
    std::vector<std::string> sent_;
    // Payments that went through while the process died, sent again to the next receiver.
    std::vector<std::string> unfinished_;
    Answers answers_;
};

}  // namespace sdk::android
