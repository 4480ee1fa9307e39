/*
 * Plays the anti-addiction kit from a script: a login becomes a list of result codes, handed to
 * the start callback one frame apart. Start must come before Login for any result to be heard, and
 * Configure before it for the login to be accepted. Login also stores the user's band, which
 * GetUserType reads back. Results pass through Deliver, which checks the pause state when a result
 * falls due and parks it in held_ until Resume schedules it again.
 */
#include "sdk/antiaddiction/ScriptedAntiAddictionKit.h"

#include <nlohmann/json.hpp>

#include <array>

#include "engine/base/Debug.h"
#include "sdk/common/ScriptJson.h"

namespace sdk::antiaddiction {
namespace {

// Indexed by the number of a UserType, both to log a band and to read one from a script, so the
// order must match the enum.
constexpr std::array<const char*, 5> kBandNames = {"Unknown", "Child", "Teen", "Young", "Adult"};

// Gives the codes in the order they are played. "codes" is not known here and yields an empty
// list, which ReadKitScript then fills from the step itself.
std::vector<int> CodesOf(const std::string& outcome) {
    if (outcome == "admitted") return {code::EnterGame};
    if (outcome == "verify") return {code::OpenRealName, code::RealNameSuccess, code::EnterGame};
    if (outcome == "verify_failed") return {code::OpenRealName, code::RealNameFailed};
    if (outcome == "time_limit") return {code::PlayTimeLimit};
    if (outcome == "switch_account") return {code::SwitchAccount};
    return {};
}

}  // namespace

KitScript ReadKitScript(const nlohmann::json& module) {
    static const std::vector<ScriptCall> calls = {
        {"Login", {"admitted", "verify", "verify_failed", "time_limit", "switch_account", "codes"}},
    };
    KitScript script;
    for (auto& [call, steps] : ReadModule(module, "antiaddiction", calls)) {
        for (const ScriptStep& step : steps) {
            LoginStep login{CodesOf(step.outcome), std::nullopt};
            if (step.outcome == "codes") {
                const nlohmann::json codes = step.Value("codes");
                if (!codes.is_array()) throw ScriptError(step.line, "a \"codes\" step needs its \"codes\" list");
                for (const nlohmann::json& code : codes) {
                    // A fraction such as 500.5 or a quoted "500" is refused. An empty list is
                    // accepted and makes a login that reports nothing.
                    if (!code.is_number_integer()) throw ScriptError(step.LineOf("codes"), "a result code is a whole number");
                    login.codes.push_back(code.get<int>());
                }
            }
            if (step.Has("band")) {
                const std::string band = step.Text("band");
                // The position of the name is the enum's value: "Teen" stops at 2, which is
                // UserType::Teen. Reaching 5, the size of the table, means no name matched.
                int index = 0;
                while (index < static_cast<int>(kBandNames.size()) && band != kBandNames[index]) ++index;
                if (index == static_cast<int>(kBandNames.size())) {
                    throw ScriptError(step.LineOf("band"), "unknown band \"" + band + "\" (known: Unknown, Child, Teen, Young, Adult)");
                }
                login.band = static_cast<UserType>(index);
            }
            script.login.push_back(std::move(login));
        }
    }
    return script;
}

ScriptedAntiAddictionKit::ScriptedAntiAddictionKit(KitScript script) : script_(std::move(script)) {}

void ScriptedAntiAddictionKit::Start(ResultCallback onResult) {
    calls_.Add("Start");
    onResult_ = std::move(onResult);
}

void ScriptedAntiAddictionKit::Configure(const KitConfig& config) {
    // The token stays out of the record.
    calls_.Add("Configure", {config.apiAddress, config.userId});
    config_ = config;
}

// Chooses the run of codes for this login, stores the band and schedules the codes. The band must
// be one of the enum's five values, as it indexes kBandNames unchecked.
void ScriptedAntiAddictionKit::Login(const std::string& userId, UserType band) {
    calls_.Add("Login", {userId, kBandNames[static_cast<int>(band)]});
    // Returning here leaves the script untouched, so the step is still there for a login after
    // Start.
    if (!onResult_) {
        engine::Debug::LogError("anti-addiction kit: Login before Start; no one hears the result");
        return;
    }
    LoginStep step;
    if (!script_.login.empty()) {
        step = std::move(script_.login.front());
        script_.login.pop_front();
    } else if (band == UserType::Unknown) {
        // With no step left, an unknown band plays 1060, 1010, 500 and is kept as Adult, while a
        // known one such as Teen gets 500 alone and stays Teen.
        step = {CodesOf("verify"), UserType::Adult};
    } else {
        step = {CodesOf("admitted"), std::nullopt};
    }
    // The step has been taken by now, so a refused login uses it up as well. It reports 1015 on
    // the next frame and stores no band.
    if (!config_ || userId.empty()) {
        Deliver(code::RealNameFailed, !config_ ? "not configured" : "no user", 1);
        return;
    }
    // Stored at once, so GetUserType gives the new band before the first code has arrived. A band
    // named by the step replaces the one passed in.
    users_[userId] = step.band.value_or(band);
    int frames = 1;
    // One frame further for each code keeps them in order: "verify" gives 1060 after one frame,
    // 1010 after two and 500 after three.
    for (int c : step.codes) Deliver(c, {}, frames++);
}

UserType ScriptedAntiAddictionKit::GetUserType(const std::string& userId) {
    calls_.Add("GetUserType", {userId});
    auto found = users_.find(userId);
    return found == users_.end() ? UserType::Unknown : found->second;
}

void ScriptedAntiAddictionKit::SetPayment(int monthTotal) {
    calls_.Add("SetPayment", {std::to_string(monthTotal)});
    // Replaces the earlier figure and does not add to it, since the caller passes the whole
    // month's total.
    monthTotal_ = monthTotal;
}

void ScriptedAntiAddictionKit::Pause() {
    calls_.Add("Pause");
    paused_ = true;
}

void ScriptedAntiAddictionKit::Resume() {
    calls_.Add("Resume");
    paused_ = false;
    // The held results are moved out and the list cleared before they are scheduled again. Three
    // of them arrive over the next three frames, and if the kit is paused again meanwhile, those
    // not yet delivered return to held_.
    std::vector<std::pair<int, std::string>> held = std::move(held_);
    held_.clear();
    int frames = 1;
    for (auto& [c, message] : held) Deliver(c, std::move(message), frames++);
}

void ScriptedAntiAddictionKit::Deliver(int resultCode, std::string message, int frames) {
    answers_.Later(
        [this, resultCode, message = std::move(message)] {
            // Tested when the result falls due, so a pause set after Login still holds back codes
            // already scheduled.
            if (paused_) {
                held_.emplace_back(resultCode, message);
                return;
            }
            if (onResult_) onResult_(resultCode, message);
        },
        frames);
}

}  // namespace sdk::antiaddiction
