#pragma once
// Colours to and from HTML-style hex text.

#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace engine {

class ColorUtility {
public:
    // Reads "#RRGGBB" (alpha 1) or "#RRGGBBAA", hex digits in either case. On failure color becomes clear.
    static bool TryParseHtmlString(std::string_view text, Color& color);
    // "RRGGBB", upper case, no '#'.
    static std::string ToHtmlStringRGB(Color color);
    // "RRGGBBAA", upper case, no '#'.
    static std::string ToHtmlStringRGBA(Color color);
};

}  // namespace engine
