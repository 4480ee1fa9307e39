/*
 * The kinds of popup page a template can describe, registered for JSON by name.
 */
#pragma once

#include "game/data/JsonRecord.h"

namespace UI::WebViewPopup {

enum class PopupType : int {
    Announcement = 0,
    Activity = 1,
    CustomHTML = 2,
    URL = 3,
};
SC_JSON_ENUM(PopupType, Announcement, Activity, CustomHTML, URL)

}  // namespace UI::WebViewPopup
