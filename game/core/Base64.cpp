/*
 * Encode packs three bytes into 24 bits and writes them as four 6-bit symbols; Decode reverses
 * this after dropping blanks. Decode returns no result at the first symbol that does not fit, so a
 * caller never receives partly decoded text.
 */
#include "game/core/Base64.h"

#include <array>
#include <cstdint>

namespace Base64 {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Reverse table from character to 6-bit value, built at compile time. Characters outside the
// alphabet, "=" among them, stay at -1.
constexpr std::array<std::int8_t, 256> MakeValues() {
    std::array<std::int8_t, 256> values{};
    for (auto& v : values) v = -1;
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return values;
}
constexpr auto kValues = MakeValues();

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string Encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 symbols.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // "Man" is 0x4D616E, which splits into 19, 22, 5 and 46 and comes out as "TWFu". The casts
        // to unsigned char keep bytes above 127 from being sign-extended.
        const std::uint32_t n = (static_cast<unsigned char>(bytes[i]) << 16) |
                                (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    // One or two bytes are left over, and the missing bits count as zero: "M" becomes "TQ==" and
    // "Ma" becomes "TWE=".
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> Decode(std::string_view text) {
    std::string symbols;
    symbols.reserve(text.size());
    for (char c : text) {
        if (!IsBlank(c)) symbols += c;
    }
    // Whole groups of four keep the indexing below in range, including the look at the second last
    // symbol. Empty or all-blank text passes and decodes to an empty string.
    if (symbols.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    if (!symbols.empty() && symbols.back() == '=') padding = symbols[symbols.size() - 2] == '=' ? 2 : 1;
    std::string out;
    out.reserve(symbols.size() / 4 * 3);
    for (std::size_t i = 0; i < symbols.size(); i += 4) {
        const bool last = i + 4 == symbols.size();
        std::uint32_t n = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = symbols[i + k];
            // "=" is accepted only in the one or two closing places counted above. Elsewhere the
            // table gives -1, so "T===" fails at its second symbol.
            const bool padded = last && k >= 4 - padding;
            const int value = padded ? (c == '=' ? 0 : -1) : kValues[static_cast<unsigned char>(c)];
            if (value < 0) return std::nullopt;
            n = (n << 6) | static_cast<std::uint32_t>(value);
        }
        out += static_cast<char>((n >> 16) & 0xFF);
        // Each padding sign drops one byte of the last group: "TQ==" yields 0x4D0000, of which
        // only "M" is written.
        if (!last || padding < 2) out += static_cast<char>((n >> 8) & 0xFF);
        if (!last || padding < 1) out += static_cast<char>(n & 0xFF);
    }
    return out;
}

}  // namespace Base64
