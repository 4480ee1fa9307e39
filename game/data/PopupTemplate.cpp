/*
 * Builds a popup page from the stored template by plain text replacement: property values first,
 * escaped, then the style and the script as they are. Without data the placeholders stay in the
 * page.
 */
#include "game/data/PopupTemplate.h"

namespace UI::WebViewPopup {

namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text. The style and script replacements contain the
    // very tag searched for, so starting again at the same place would never end.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// Values may carry other players' texts; they must stay text in the page, never markup or script.
std::string EscapeHtml(const std::string& value) {
    std::string escaped;
    escaped.reserve(value.size());
    for (char c : value) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            case '\'': escaped += "&#39;"; break;
            default: escaped += c; break;
        }
    }
    return escaped;
}

}  // namespace

std::string PopupTemplate::GenerateHTML(const Properties* data) const {
    std::string html = htmlTemplate;
    if (data) {
        for (const auto& [name, value] : *data) {
            ReplaceAll(html, "{{" + name + "}}", value ? EscapeHtml(*value) : std::string());
        }
    }
    // Comes after the properties, so placeholders inside the style or script are not filled in.
    if (!cssStyle.empty()) ReplaceAll(html, "</head>", "<style>" + cssStyle + "</style></head>");
    if (!javascriptCode.empty()) ReplaceAll(html, "</body>", "<script>" + javascriptCode + "</script></body>");
    return html;
}

}  // namespace UI::WebViewPopup
