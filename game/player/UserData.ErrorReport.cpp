// Error reports: an exception the client caught, sent to the game server to be examined there.
#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/base/Debug.h"
#include "game/data/JsonRecord.h"
#include "game/player/GameConstants.h"
#include "game/player/RequestFrame.h"
#include "game/player/UserData.h"
#include "game/player/UserPrefsX.h"

namespace {

struct ReportErrorRequest {
    std::string Place;
    std::string Exception;
    std::string Payload;
};
SC_JSON_RECORD(ReportErrorRequest, Place, Exception, Payload)

std::string Lowercase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The store entries a report may carry: the player-record entries and the server bookkeeping, never a
// session token, a device or login code, or anything of a purchase.
bool MayLeaveTheDevice(std::string_view key) {
    static constexpr std::array<const char*, 6> kBookkeeping = {
        GameConstants::LastSaveTime, GameConstants::LastMapUpdateTime, GameConstants::IsNeedUpdateData,
        GameConstants::ProductDate,  GameConstants::LoginType,         GameConstants::LastUserId};
    const std::string lower = Lowercase(key);
    for (const char* secret : {"token", "receipt", "purchase", "order", "password", "secret", "session"}) {
        if (lower.find(secret) != std::string::npos) return false;
    }
    if (lower.starts_with("ppkey_")) return true;
    return std::any_of(kBookkeeping.begin(), kBookkeeping.end(), [&](const char* name) { return key == name; });
}

// The store as JSON, cut down to the entries above; anything that is not a JSON object is not sent.
std::string AllowedPayload(const std::string& payload) {
    if (payload.empty()) return {};
    const nlohmann::ordered_json store = nlohmann::ordered_json::parse(payload, nullptr, false);
    if (!store.is_object()) return {};
    nlohmann::ordered_json kept = nlohmann::ordered_json::object();
    for (const auto& [key, value] : store.items()) {
        if (MayLeaveTheDevice(key)) kept[key] = value;
    }
    return kept.dump();
}

}  // namespace

void UserData::DoReportError(const std::string& message, const std::string& stackTrace, const std::string& place,
                             const std::string& payload, std::function<void()> onFinished) {
    engine::Debug::LogError("Error in " + place + ": " + message);
    if (!Connection.Client || Connection.Session.AuthToken.empty()) {
        if (onFinished) onFinished();
        return;
    }
    const ReportErrorRequest request{place, message + "\n" + stackTrace, AllowedPayload(payload)};
    request_frame::Call("report_error", UserPrefsX::ToJson(request),
                        [onFinished = std::move(onFinished)](const sdk::nakama::RpcAnswer& answer) {
                            if (answer.Error) engine::Debug::LogWarning("Error DoReportError: " + answer.Error->Message);
                            if (onFinished) onFinished();
                        });
}
