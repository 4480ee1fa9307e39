// The pages a popup builds, and the page object put into every HTML page it shows.

#include <nlohmann/json.hpp>

#include "game/startup/webview/HtmlText.h"
#include "game/startup/webview/WebViewJson.h"
#include "game/startup/webview/WebViewPopup.h"
#include "sdk/webview/IWebView.h"

namespace UI::WebViewPopup {

namespace {

// The page object: whatever object and method a page names, its text goes to the popup that shows it
// and nowhere else.
std::string BridgeScript() {
    // The same expression serves as test and as call in the script, so in a page where the
    // function is not defined a message is dropped instead of raising a script error.
    const std::string post = std::string("window.") + sdk::webview::kPagePostFunction;
    return "<script>(function(){"
           "var post=function(text){if(" + post + ")" + post + "(String(text));};"
           "window.quenraInstance={SendMessage:function(objectName,methodName,message){post(message);}};"
           "window.quenra=window.quenraInstance;"
           "})();</script>";
}

// All three arguments go into the page as they are, so callers must escape any outside text first.
// The gradient is the list of colour stops that follows the angle, and the style comes after the
// shared rules, so at equal specificity it wins. Both script functions rely on quenraInstance,
// which this text does not define; InjectBridge adds it before the page is loaded.
std::string Document(const std::string& gradient, const std::string& style, const std::string& body) {
    return "<!DOCTYPE html><html><head><meta charset=\"UTF-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\"><style>"
           "body{margin:0;padding:20px;font-family:Arial, sans-serif;background:linear-gradient(135deg, " +
           gradient +
           ");color:white;min-height:100vh;}"
           ".container{width:100%;text-align:center;}"
           ".close-btn{position:fixed;top:10px;right:10px;background:rgba(255,255,255,0.2);border:none;color:white;"
           "padding:10px 15px;border-radius:5px;cursor:pointer;font-size:16px;}"
           ".close-btn:hover{background:rgba(255,255,255,0.3);}" +
           style +
           "</style></head><body><button class=\"close-btn\" onclick=\"closePopup()\">✕</button>"
           "<div class=\"container\">" +
           body +
           "</div><script>"
           "function closePopup(){quenraInstance.SendMessage('WebViewPopupManager','HandleJSMessage','close:');}"
           "function getPlayerInfo(){quenraInstance.SendMessage('WebViewPopupManager','HandleJSMessage',"
           "'getPlayerInfo:');}"
           "</script></body></html>";
}

// The record as its fields read, enumerations as numbers; the free-form config is left out.
nlohmann::ordered_json ActivityJson(const ActivityData& activity) {
    // Starting from an explicit array makes an activity without rewards print as [] and not as
    // null.
    nlohmann::ordered_json rewards = nlohmann::ordered_json::array();
    for (const ActivityReward& reward : activity.rewards) {
        // Each inner pair starts with a string, so the library reads the whole list as one object
        // with six members.
        rewards.push_back({{"id", reward.id},
                           {"name", reward.name},
                           {"type", static_cast<int>(reward.type)},
                           {"amount", reward.amount},
                           {"icon", reward.icon},
                           {"description", reward.description}});
    }
    return {{"id", activity.id},
            {"name", activity.name},
            {"description", activity.description},
            {"type", static_cast<int>(activity.type)},
            {"startTime", activity.startTime},
            {"endTime", activity.endTime},
            {"isActive", activity.isActive},
            {"rewards", rewards}};
}

}  // namespace

// Puts the script at the end of the head, so quenraInstance exists before the body is parsed;
// scripts that stand earlier in the head still run without it. In "<html><head></head>" the tag is
// found at 12 and the script goes in there. Without a match the text comes back unchanged.
std::string WebViewPopup::InjectBridge(const std::string& html) {
    const std::size_t head = html.find("</head>");
    if (head == std::string::npos || head == 0) return html;
    std::string page = html;
    page.insert(head, BridgeScript());
    return page;
}

// Titles and activity records come from outside (notices, the server) and show as text; an
// announcement's content may carry formatting markup but no script.
std::string WebViewPopup::GenerateAnnouncementHTML(const std::string& title, const std::string& content) {
    // The first argument completes the background rule, here as linear-gradient(135deg, #667eea
    // 0%, #764ba2 100%). Title and content take different routes because only the content may keep
    // its tags.
    return Document("#667eea 0%, #764ba2 100%",
                    ".title{font-size:24px;font-weight:bold;text-align:center;margin-bottom:20px;"
                    "text-shadow:2px 2px 4px rgba(0,0,0,0.3);}"
                    ".content{font-size:16px;line-height:1.6;background:rgba(255,255,255,0.1);padding:20px;"
                    "border-radius:10px;backdrop-filter:blur(10px);}",
                    "<div class=\"title\">" + EscapeHtml(title) + "</div><div class=\"content\">" +
                        SafeMarkup(content) + "</div>");
}

std::string WebViewPopup::GenerateActivityHTML(const std::string& activityId, const ActivityData& activity) {
    // The activity is serialised first and escaped second. JSON escaping leaves characters such as
    // < alone, so the finished JSON text still has to pass through EscapeHtml before it stands
    // inside the paragraph.
    return Document("#f093fb 0%, #f5576c 100%",
                    ".title{font-size:28px;font-weight:bold;text-align:center;margin-bottom:20px;"
                    "text-shadow:2px 2px 4px rgba(0,0,0,0.3);}"
                    ".activity{background:rgba(255,255,255,0.1);padding:20px;border-radius:10px;"
                    "backdrop-filter:blur(10px);}",
                    "<div class=\"title\">活动详情</div><div class=\"activity\"><h3>活动ID: " +
                        EscapeHtml(activityId) + "</h3><p>活动数据: " + EscapeHtml(JsonText(ActivityJson(activity))) +
                        "</p><button onclick=\"getPlayerInfo()\">获取玩家信息</button></div>");
}

}  // namespace UI::WebViewPopup
