/*
 * Parses and prints hex colours by way of Color32, one byte per channel, so printing clamps HDR
 * values and rounds to 255 steps.
 */
#include "engine/math/ColorUtility.h"

#include "engine/math/Color32.h"

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Lets the parser tell a bad character from the digit 0.
    return -1;
}

void AppendHexByte(std::string& out, std::uint8_t value) {
    constexpr char digits[] = "0123456789ABCDEF";
    // High half first: 171 becomes "AB".
    out += digits[value >> 4];
    out += digits[value & 0xF];
}

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& color) {
    // Set before any check, so each failing return leaves clear behind.
    color = Color::clear;
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return false;
    // Alpha starts opaque and is overwritten only by the nine-character form.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
        int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return false;
        // The pair "80" gives 8 * 16 + 0 = 128.
        bytes[channel] = static_cast<std::uint8_t>(high * 16 + low);
    }
    color = Color32(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

std::string ColorUtility::ToHtmlStringRGB(Color color) {
    Color32 c(color);
    std::string out;
    AppendHexByte(out, c.r);
    AppendHexByte(out, c.g);
    AppendHexByte(out, c.b);
    return out;
}

std::string ColorUtility::ToHtmlStringRGBA(Color color) {
    std::string out = ToHtmlStringRGB(color);
    AppendHexByte(out, Color32(color).a);
    return out;
}

}  // namespace engine
