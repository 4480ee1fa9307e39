/*
 * Names the places a popup can take, with fixed numbers so that reordering entries changes no
 * value.
 */
#pragma once

#include "game/data/JsonRecord.h"

namespace UI::WebViewPopup {

enum class PopupPosition : int {
    Center = 0,
    TopLeft = 1,
    TopRight = 2,
    BottomLeft = 3,
    BottomRight = 4,
    Custom = 5,
};
SC_JSON_ENUM(PopupPosition, Center, TopLeft, TopRight, BottomLeft, BottomRight, Custom)

}  // namespace UI::WebViewPopup
