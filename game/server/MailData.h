#pragma once
// One mail of the inbox, and what the inbox screens derive from it. The days left count on the game
// clock, so a device whose clock runs ahead cannot expire the player's mail.

#include <optional>
#include <string>
#include <vector>

#include "game/core/DateTime.h"
#include "game/data/RewardInfo.h"

struct MailData {
    std::string Id;
    std::string Title;
    std::string Message;
    std::optional<std::vector<RewardInfo>> Rewards;
    DateTime CreateTime;
    // The smallest date-time: the mail never expires.
    DateTime ExpireTime;
    bool Claimed = false;

    // -1 without an expiry; else the whole days left on the game clock, never below 0.
    int Days() const;
    int Days(DateTime now) const;
    // Less than one whole day left; a mail without an expiry never expires.
    bool IsExpired() const;
    bool IsRewards() const { return Rewards && !Rewards->empty(); }
    // Unclaimed rewards on a mail that has not expired.
    bool IsClaimable() const;
    // Takes every stored field of `other`; holders of this mail see the new values.
    void Update(const MailData& other);

    // The wire form; none for a text that does not give a mail.
    static std::optional<MailData> FromJson(const std::string& text);
};

// The paging request of the inbox and of the friend messages: {"Limit", "Cursor"}, the cursor left out
// while it is empty (the first page).
std::string InboxRequestJson(int limit, const std::string& cursor);
