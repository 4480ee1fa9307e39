#pragma once
// What tells the web pages about the player.

#include <string>

namespace UI::WebViewPopup {

class IPlayerInfoProvider {
public:
    virtual ~IPlayerInfoProvider() = default;
    // The player information as a JSON object text.
    virtual std::string GetPlayerInfoJSON() = 0;
};

}  // namespace UI::WebViewPopup
