#pragma once
// The queue of pushed top-player login tips (notification 101), oldest first, for the main screen's
// scrolling banner.

#include <deque>
#include <string>

class NotifyTipsSystem {
public:
    static void AddTips(const std::string& text);
    // The oldest tip, left queued; false (and `text` untouched) when there is none.
    static bool GetTips(std::string& text);
    // Drops the oldest; called after a GetTips that answered true.
    static void RemoveTips();
    static std::deque<std::string> tipsList;
};
