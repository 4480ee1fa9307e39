#pragma once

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
    static int GetUserPropCount(int propId) { return propId == SpeedUpTicketId ? SpeedUpTicketCount : 0; }
};
