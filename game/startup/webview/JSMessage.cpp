/*
 * Splits a page's text at its first colon, then tries to read the rest as a JSON object whose
 * members become the parameters.
 */
#include "game/startup/webview/JSMessage.h"

#include <exception>
#include <stdexcept>

#include "engine/base/Debug.h"
#include "game/data/JsonRecordIO.h"

namespace UI::WebViewPopup {

JSMessage JSMessage::Parse(const std::string& message) {
    JSMessage parsed;
    try {
        const std::size_t colon = message.find(':');
        if (colon == std::string::npos || colon == 0) {
            parsed.action = message;
            return parsed;
        }
        parsed.action = message.substr(0, colon);
        parsed.data = message.substr(colon + 1);
        // "close:" gives the action "close" with no parameters, not an empty "value".
        if (parsed.data.empty()) return parsed;
        try {
            const nlohmann::json value = json_record::ParseJson(parsed.data, "page message");
            // Valid JSON of another kind takes the same path as unreadable data: "buy:5" ends with
            // "value" holding the text "5".
            if (!value.is_object()) throw std::invalid_argument("not an object");
            for (const auto& [name, member] : value.items()) parsed.parameters.emplace(name, member);
        } catch (const std::exception&) {
            parsed.parameters = {{"value", parsed.data}};
        }
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("解析JS消息失败: ") + error.what());
        return JSMessage{"error", message, {}};
    }
    return parsed;
}

}  // namespace UI::WebViewPopup
