/*
 * Answers questions about card benefits and held tickets from static state that other code sets.
 * Ad ticket totals go through GetUserPropCount, which reads the prop map for every id but the
 * speed-up ticket's.
 */
#include "game/meta/ActivitySystem.h"

#include <algorithm>

#include "game/core/StaticsRegistry.h"
#include "game/data/StaticDatas.h"

SC_STATIC(ActivitySystem, MonthCardActive, false);
SC_STATIC(ActivitySystem, SuperMonthCardActive, false);
SC_STATIC(ActivitySystem, SpeedUpTicketActive, false);
SC_STATIC(ActivitySystem, SpeedUpTicketCount, 0);

int ActivitySystem::AdSkillMaxTimes() {
    const std::vector<int>& times = StaticDatas::AdSkillMaxTimes;
    if (times.empty()) return 0;
    // The super card wins when both are active. With the list {3, 5} it asks for index 2, is held
    // to index 1 and gives 5.
    const std::size_t wanted = SuperMonthCardActive ? 2 : (MonthCardActive ? 1 : 0);
    return times[std::min(wanted, times.size() - 1)];
}

SC_STATIC(ActivitySystem, MonthCardAdTicketCount, 0);
SC_STATIC(ActivitySystem, PropCounts);

int ActivitySystem::GetUserPropCount(int propId) {
    // This ticket has a counter of its own, so an entry for its id in PropCounts is ignored.
    if (propId == SpeedUpTicketId) return SpeedUpTicketCount;
    auto found = PropCounts.find(propId);
    // Uses find, not operator[], so asking about an unknown id adds no entry to the map.
    return found == PropCounts.end() ? 0 : found->second;
}

int ActivitySystem::AdTicketAndPropCount() {
    if (GetUserPropCount(FreeAdCardPropId) > 0) return 999;
    return MonthCardAdTicketCount + GetUserPropCount(AdTicketId);
}
