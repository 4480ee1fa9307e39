#pragma once
// A page's "action:data" text taken apart, with the data read as named parameters when it is a JSON
// object.

#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace UI::WebViewPopup {

struct JSMessage {
    std::string action;
    std::string data;
    // Never absent: empty when the data names none.
    std::map<std::string, nlohmann::json> parameters;

    // No colon, or one first: the whole text is the action. Data that is not a JSON object is kept
    // whole under "value".
    static JSMessage Parse(const std::string& message);
};

}  // namespace UI::WebViewPopup
