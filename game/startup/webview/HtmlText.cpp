/*
 * Makes outside text fit for a page by copying it into a new string, character by character.
 * EscapeHtml escapes every markup character, while SafeMarkup first asks the two length helpers
 * whether a permitted tag or an entity starts here. A length of 0 from them means the character is
 * escaped like any other.
 */
#include "game/startup/webview/HtmlText.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace UI::WebViewPopup {

namespace {

constexpr std::array<std::string_view, 21> kFormattingTags = {
    "b", "i", "u", "s", "em", "strong", "small", "sub", "sup", "br", "p",
    "h1", "h2", "h3", "h4", "ul", "ol", "li", "span", "div", "hr"};

void AppendEscaped(std::string& out, char c) {
    switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c; break;
    }
}

// The length of a bare formatting tag at the start of `text` ("<b>", "</p>", "<br/>", "<br />"), or 0.
std::size_t FormattingTagLength(std::string_view text) {
    // Starts past the '<' that the caller has already seen.
    std::size_t at = 1;
    if (at < text.size() && text[at] == '/') ++at;
    const std::size_t nameStart = at;
    while (at < text.size() && std::isalnum(static_cast<unsigned char>(text[at]))) ++at;
    std::string name(text.substr(nameStart, at - nameStart));
    // Tag names match in any letter case, so "<B>" is kept as written.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (std::find(kFormattingTags.begin(), kFormattingTags.end(), name) == kFormattingTags.end()) return 0;
    if (at < text.size() && text[at] == ' ' && at + 1 < text.size() && text[at + 1] == '/') ++at;
    if (at < text.size() && text[at] == '/') ++at;
    // Anything but '>' here, such as the space before an attribute, rejects the tag. "<br />"
    // passes with length 6, "<b class" gives 0.
    return at < text.size() && text[at] == '>' ? at + 1 : 0;
}

// The length of an entity at the start of `text` ("&amp;", "&#39;", "&#x27;"), or 0.
std::size_t EntityLength(std::string_view text) {
    std::size_t at = 1;
    const bool numeric = at < text.size() && text[at] == '#';
    if (numeric) ++at;
    const bool hex = numeric && at < text.size() && (text[at] == 'x' || text[at] == 'X');
    if (hex) ++at;
    const std::size_t start = at;
    // At most ten characters count as the body. In "&#x27;" the body starts at 3 and the ';' is at
    // 5, giving 6.
    while (at < text.size() && at - start < 10) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (!(hex ? std::isxdigit(c) : numeric ? std::isdigit(c) : std::isalnum(c))) break;
        ++at;
    }
    // An empty body, as in "&;", is no entity.
    return at > start && at < text.size() && text[at] == ';' ? at + 1 : 0;
}

}  // namespace

std::string EscapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) AppendEscaped(out, c);
    return out;
}

std::string SafeMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::string_view rest = text.substr(at);
        std::size_t kept = 0;
        if (rest.front() == '<') kept = FormattingTagLength(rest);
        if (rest.front() == '&') kept = EntityLength(rest);
        if (kept > 0) {
            out.append(rest.substr(0, kept));
            at += kept;
        } else {
            // Only this one character is consumed, so the text after a rejected '<' is examined
            // again and may still hold permitted tags.
            AppendEscaped(out, rest.front());
            ++at;
        }
    }
    return out;
}

}  // namespace UI::WebViewPopup
