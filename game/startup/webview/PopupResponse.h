/*
 * Carries the outcome of a request back to its callback, with requestId as the link between the
 * two.
 */
#pragma once
// The answer to a described popup request.

#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/object/Ref.h"
#include "game/startup/webview/WebViewPopup.h"

namespace UI::WebViewPopup {

struct PopupResponse {
    std::string requestId;
    bool success = false;
    std::string message;
    std::optional<nlohmann::json> result;
    engine::Ref<WebViewPopup> popup;

    PopupResponse() = default;
    // The popup reference is not set here; whoever builds the response assigns it afterwards when
    // there is one.
    PopupResponse(std::string requestId, bool success, std::string message, std::optional<nlohmann::json> result)
        : requestId(std::move(requestId)), success(success), message(std::move(message)), result(std::move(result)) {}
};

}  // namespace UI::WebViewPopup
