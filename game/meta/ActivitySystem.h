#pragma once

#include <map>

// Its tables are loaded with the game data; the system's own containers come with its rules. So far
// what the battle panel asks of the month cards and the speed-up ticket, set by the purchase replies
// once they are merged (tests and the headless client set them).
class ActivitySystem {
public:
    static void LoadStaticDatas() {}
    // What it keeps of the player record: nothing yet.
    static void LoadUserData() {}
    static void SaveUserData() {}

    // The bag item of the speed-up ticket.
    static constexpr int SpeedUpTicketId = 2001;
    static bool MonthCardActive;
    static bool SuperMonthCardActive;
    static bool SpeedUpTicketActive;
    static int SpeedUpTicketCount;

    static bool IsMonthCardOrSuperMonthCard() { return MonthCardActive || SuperMonthCardActive; }
    // Rewarded videos a battle's skill choices may use: StaticDatas.AdSkillMaxTimes by card (none,
    // month card, super month card); a shorter list gives its last entry, an empty one 0.
    static int AdSkillMaxTimes();
    static bool IsSpeedUpTicketActive() { return SpeedUpTicketActive; }
    static int GetUserPropCount(int propId);

    // ---- Ad tickets (read by GameHelper.Video.cpp) ----
    // The free-ad card (every video free while held) and the ad ticket (one video each).
    static constexpr int FreeAdCardPropId = 893;
    static constexpr int AdTicketId = 892;
    // The month card's ad tickets, and the other props held, by id; set from the records by their owners.
    static int MonthCardAdTicketCount;
    static std::map<int, int> PropCounts;
    // 999 with a free-ad card, else month-card tickets plus ad-ticket props.
    static int AdTicketAndPropCount();

    // ---- The reward cells and the chest screens (ActivitySystem.Widgets.cpp) ----
    // Set by an activity draw that opens a chest; the chest and obtained-rewards screens clear it.
    static bool IsActivityOpenBox;
    // The month card's ad-ticket badge seen: the busy mask, the "ClearMonthCardAdTicketRedDot" handler of
    // the month-card request, then, on success, every badge again.
    static void ClearMonthCardAdTicketRedDot();
};
