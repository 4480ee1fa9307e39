/*
 * Bundles what a popup needs with the function that takes its PopupResponse.
 */
#pragma once
// A popup described as a request, for code that queues them.

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "game/data/PopupType.h"
#include "game/startup/PopupConfig.h"
#include "game/startup/webview/PopupResponse.h"

namespace UI::WebViewPopup {

struct PopupRequest {
    std::string requestId;
    PopupType type = PopupType::Announcement;
    // Absent data is distinct from a JSON null.
    std::optional<nlohmann::json> data;
    PopupConfig config;
    std::function<void(const PopupResponse&)> callback;

    PopupRequest() = default;
    // The callback is not among the arguments and stays empty until assigned; calling an empty
    // std::function throws, so test it first.
    PopupRequest(std::string requestId, PopupType type, std::optional<nlohmann::json> data, PopupConfig config)
        : requestId(std::move(requestId)), type(type), data(std::move(data)), config(std::move(config)) {}
};

}  // namespace UI::WebViewPopup
