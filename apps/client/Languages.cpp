/*
 * Turns a typed language code into its GameLanguage and lists the codes for messages, both from
 * one table whose index is the enum's value.
 */
#include "apps/client/Languages.h"

#include <array>
#include <cctype>

namespace client {
namespace {

// In the order of the language's number, which indexes every translation list.
constexpr std::array<std::string_view, 13> kCodes = {"EN", "CN", "CT", "JP", "KR", "ID", "VI", "ES", "FR", "AR", "DE", "PT", "RU"};

}  // namespace

std::optional<GameLanguage> LanguageByCode(std::string_view code) {
    for (std::size_t i = 0; i < kCodes.size(); ++i) {
        const std::string_view known = kCodes[i];
        if (known.size() != code.size()) continue;
        bool same = true;
        // Just the typed side is raised to upper case, so the table's codes must stay upper case:
        // "jp" becomes "JP", index 3.
        for (std::size_t c = 0; c < code.size(); ++c) same = same && std::toupper(static_cast<unsigned char>(code[c])) == known[c];
        if (same) return static_cast<GameLanguage>(i);
    }
    return std::nullopt;
}

std::string LanguageCodes() {
    std::string codes;
    for (std::string_view code : kCodes) codes += (codes.empty() ? "" : ", ") + std::string(code);
    return codes;
}

}  // namespace client
