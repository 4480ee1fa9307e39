#pragma once
// Outside text put into the pages the popups build.

#include <string>
#include <string_view>

namespace UI::WebViewPopup {

// Text that shows as it reads: markup characters and quotes become entities.
std::string EscapeHtml(std::string_view text);
// Formatting markup kept (bare tags such as <b>, <br>, <p>, <li> and entities such as &amp;),
// everything else shown as text: no attribute, script, style or link reaches the page.
std::string SafeMarkup(std::string_view text);

}  // namespace UI::WebViewPopup
