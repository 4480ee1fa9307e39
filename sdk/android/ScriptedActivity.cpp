/*
 * Stands in for the Android activity: each call is logged first, and calls that need an answer get
 * it from a script, or a default success once the script runs out. ReadActivityScript turns the
 * checked JSON into queues, and doBuyPrepare and doBuy take one entry from theirs per call.
 * Answers go out through Send or a delayed action, so the game hears of them on a later frame and
 * not inside its own call. The object is meant to outlive a simulated kill: KillProcess drops the
 * receiver, while payments held in unfinished_ wait for the next SetMessageReceiver.
 */
#include "sdk/android/ScriptedActivity.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "engine/base/Debug.h"
#include "sdk/common/ScriptJson.h"

namespace sdk::android {
namespace {

using nlohmann::json;

// Removes and returns the next scripted step. An empty queue gives T{}, and the defaults matter: a
// PrepareOutcome becomes Ok (the enum's zero) and a PayStep becomes Success, which is what makes
// an empty script prepare and pay everything. Reordering PrepareOutcome would change that default.
template <class T>
T Take(std::deque<T>& steps) {
    if (steps.empty()) return T{};
    T step = std::move(steps.front());
    steps.pop_front();
    return step;
}

}  // namespace

ActivityScript ReadActivityScript(const json& module) {
    // ReadModule throws on a call or outcome not listed here, so the final else branches below can
    // stand for the one name left over: "getConfigVersion" among the calls, "error" among the
    // payments. A name added here needs its own branch too, or it falls into those.
    static const std::vector<ScriptCall> calls = {
        {"doBuyPrepare", {"ok", "failed"}},
        {"doBuy", {"success", "cancel", "error", "kill", "killAfterSuccess"}},
        {"OnMessage", {"send"}},
        {"getConfigVersion", {"version"}},
    };
    ActivityScript script;
    for (auto& [call, steps] : ReadModule(module, "android", calls)) {
        for (const ScriptStep& step : steps) {
            if (call == "doBuyPrepare") {
                script.prepare.push_back(step.outcome == "ok" ? PrepareOutcome::Ok : PrepareOutcome::Failed);
            } else if (call == "doBuy") {
                const PayOutcome outcome = step.outcome == "success"            ? PayOutcome::Success
                                           : step.outcome == "cancel"           ? PayOutcome::Cancel
                                           : step.outcome == "kill"             ? PayOutcome::Kill
                                           : step.outcome == "killAfterSuccess" ? PayOutcome::KillAfterSuccess
                                                                                : PayOutcome::Error;
                script.pay.push_back({outcome, step.Text("errMsg")});
            } else if (call == "OnMessage") {
                const json message = step.Value("message");
                if (!message.is_object() && !message.is_string()) {
                    throw ScriptError(step.line, "a message to send needs its \"message\" (an object or a text)");
                }
                const double at = step.Number("at", 0.0);
                if (at < 0) throw ScriptError(step.LineOf("at"), "\"at\" cannot be negative");
                // A text is sent exactly as written, an object as compact JSON. WithoutLines
                // removes the "@line" and "@lines" members that the script parser added, which the
                // game would otherwise receive as part of the message.
                script.transcript.push_back({at, message.is_string() ? message.get<std::string>() : WithoutLines(message).dump()});
            } else {
                // The last step wins. A step without "version" keeps the value so far, which
                // starts as "headless".
                script.configVersion = step.Text("version", script.configVersion);
            }
        }
    }
    return script;
}

// The sink is kept as a plain pointer and not owned: it may be null, and otherwise must live as
// long as logEvent can be called.
ScriptedActivity::ScriptedActivity(ActivityScript script, analytics::IAnalytics* analytics)
    : script_(std::move(script)), analytics_(analytics) {}

void ScriptedActivity::onUserAgreed() { calls_.Add("onUserAgreed"); }

void ScriptedActivity::logEvent(const std::string& name, const std::map<std::string, std::string>& params) {
    // The parameters are logged as one JSON text, so an event takes two arguments whatever its
    // number of parameters.
    calls_.Add("logEvent", {name, json(params).dump()});
    if (analytics_) analytics_->LogEvent(name, params);
}

void ScriptedActivity::afEvent(const std::string& name, const std::optional<std::string>& param) {
    // An absent parameter is logged as one argument and an empty one as two, so the log keeps them
    // apart.
    calls_.Add("afEvent", param ? std::vector<std::string>{name, *param} : std::vector<std::string>{name});
}

void ScriptedActivity::onUserSignIn(const std::string& userId, const std::string& userName, int registerDay, int activeDay) {
    calls_.Add("onUserSignIn", {userId, userName, std::to_string(registerDay), std::to_string(activeDay)});
}

void ScriptedActivity::doBuyPrepare(const std::string& productId, const std::string& priceText,
                                    const std::string& gameOrderId, const std::string& paymentChannel) {
    calls_.Add("doBuyPrepare", {productId, priceText, gameOrderId, paymentChannel});
    json answer = {{"method", "OnPreparePay"}, {"gameOrderId", gameOrderId}};
    // Take stands first in the condition so that a call with an empty product or order id still
    // uses up its step. With the script [Failed, Ok], the first call fails and the second
    // succeeds, whatever the ids of the first were.
    if (Take(script_.prepare) == PrepareOutcome::Ok && !productId.empty() && !gameOrderId.empty()) {
        answer["param"] = "Success";
        answer["productId"] = productId;
        answer["paymentChannel"] = paymentChannel;
        answer["riskControlInfo"] = "";
    } else {
        answer["param"] = "Failed";
    }
    Send(answer.dump());
}

// Answers one payment from the next scripted step. Success, Cancel and Error end in Send; the two
// kill outcomes schedule their own action and return early, since the death has to come at a set
// point relative to the message.
void ScriptedActivity::doBuy(const std::string& productId, int price, const std::string& gameOrderId,
                             const std::string& productName, const std::string& sdkParam, const std::string& paymentChannel) {
    calls_.Add("doBuy", {productId, std::to_string(price), gameOrderId, productName, sdkParam, paymentChannel});
    PayStep step = Take(script_.pay);
    const bool paid = step.outcome == PayOutcome::Success || step.outcome == PayOutcome::Kill ||
                      step.outcome == PayOutcome::KillAfterSuccess;
    // A payment that would go through needs an order id and a price of zero or more; otherwise it
    // turns into an Error with its own message. This comes before the kill branches, so a Kill
    // step with an empty order id reports "no game order id" and kills nothing.
    if (paid && (gameOrderId.empty() || price < 0)) {
        step = {PayOutcome::Error, gameOrderId.empty() ? "no game order id" : "negative price"};
    }
    json answer = {{"gameOrderId", gameOrderId}, {"productId", productId}, {"paymentChannel", paymentChannel}};
    if (step.outcome != PayOutcome::Cancel && step.outcome != PayOutcome::Error) {
        answer["method"] = "OnPaySuccess";
        answer["param"] = "Success";
        // The local game server's test receipt of the order.
        answer["receipt"] = "paid:" + gameOrderId;
        // Derived from the order id, so it repeats from run to run: order "A1" gives "headless-A1"
        // and the receipt "paid:A1".
        answer["channelOrderId"] = "headless-" + gameOrderId;
        if (step.outcome == PayOutcome::Kill) {
            // The success is stored before the kill is scheduled, so it is already there when a
            // restarted game sets its receiver.
            unfinished_.push_back(answer.dump());
            answers_.AfterRealtime(0.0, [this] { KillProcess(); });
            return;
        }
        if (step.outcome == PayOutcome::KillAfterSuccess) {
            const std::string text = answer.dump();
            // Delivery and death share one action so that nothing scheduled can run between them.
            // KillProcess comes last because it clears receiver_ and may tear the game down
            // through onKill.
            answers_.AfterRealtime(0.0, [this, text] {
                sent_.push_back(text);
                if (receiver_) receiver_(text);
                KillProcess();
            });
            return;
        }
    } else {
        answer["method"] = "OnPayFailed";
        answer["param"] = "Failed";
        // A text from the script or from the check above goes first; the outcome's own word is
        // used only when that text is empty.
        answer["errMsg"] = !step.errMsg.empty() ? step.errMsg : step.outcome == PayOutcome::Cancel ? "cancel" : "error";
    }
    Send(answer.dump());
}

void ScriptedActivity::doBuyFinished(const std::string& channelOrderId, const std::string& productId,
                                     const std::string& paymentChannel) {
    calls_.Add("doBuyFinished", {channelOrderId, productId, paymentChannel});
}

std::string ScriptedActivity::getConfigVersion(const std::string& key, const std::string& channel) {
    calls_.Add("getConfigVersion", {key, channel});
    return script_.configVersion;
}

void ScriptedActivity::StartViewIntent(const std::string& uri) { calls_.Add("StartViewIntent", {uri}); }
void ScriptedActivity::Relaunch() { calls_.Add("Relaunch"); }
void ScriptedActivity::KillProcess() {
    calls_.Add("KillProcess");
    // Cleared before onKill runs, so that messages still on their way find no receiver and are
    // dropped instead of reaching a game being torn down.
    receiver_ = nullptr;
    if (onKill) onKill();
}
void ScriptedActivity::ShowToast(const std::string& text) { calls_.Add("ShowToast", {text}); }

PackageInfo ScriptedActivity::GetPackageInfo() {
    calls_.Add("GetPackageInfo");
    return {"local.headless.client", "1.0.0", 1};
}

// Installs the receiver and schedules what waits for it: first the kept payments, then the
// transcript, with its times counted from this call. A null receiver only detaches, leaving both
// queues for the next one.
void ScriptedActivity::SetMessageReceiver(MessageReceiver receiver) {
    calls_.Add("SetMessageReceiver");
    receiver_ = std::move(receiver);
    if (!receiver_) return;
    // The exchange empties the list as it is read, so each kept payment is scheduled once and a
    // later receiver does not get it again.
    for (const std::string& text : std::exchange(unfinished_, {})) Send(text);
    // Draining the transcript means it plays for the first real receiver only; one set after a
    // restart does not hear it again.
    while (!script_.transcript.empty()) {
        TranscriptMessage message = Take(script_.transcript);
        Send(message.text, message.at);
    }
}

void ScriptedActivity::Send(const std::string& text, double seconds) {
    answers_.AfterRealtime(seconds, [this, text] {
        // The receiver is looked up on delivery, not when Send is called. A message sent before a
        // receiver exists still arrives if one is set in time, and one sent before a kill is lost.
        if (!receiver_) {
            engine::Debug::LogWarning("android: a message with no receiver is lost");
            return;
        }
        sent_.push_back(text);
        receiver_(text);
    });
}

}  // namespace sdk::android
