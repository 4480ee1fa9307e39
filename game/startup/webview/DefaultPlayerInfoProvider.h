#pragma once
// The provider used when the scene offers none: a player record of empty texts and zeros.

#include "game/startup/webview/IPlayerInfoProvider.h"

namespace UI::WebViewPopup {

class DefaultPlayerInfoProvider : public IPlayerInfoProvider {
public:
    std::string GetPlayerInfoJSON() override;
};

}  // namespace UI::WebViewPopup
