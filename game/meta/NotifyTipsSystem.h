#pragma once
// The queue of scrolling broadcast tips, shown one after another by the main menu.

#include <deque>
#include <optional>
#include <string>

class NotifyTipsSystem {
public:
    static void AddTips(const std::string& text) { Tips.push_back(text); }
    // The next tip to show, taken off the queue; none when it is empty.
    static std::optional<std::string> NextTips();
    static std::deque<std::string> Tips;
};
