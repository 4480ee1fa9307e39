/*
 * Looks up one activity's sign-in data in ActivitySystem by id and returns it by value, so callers
 * can keep or change the lists freely.
 */
#include "game/ui/hub/missions/BiweeklySource.h"

#include "game/meta/shop/ActivitySystem.h"

namespace biweekly_source {

std::vector<DayRewardInfo> DayRewards(int activityId) {
    const std::vector<DayRewardInfo>* days = ActivitySystem::GetActivityDayRewardInfos(activityId);
    return days ? *days : std::vector<DayRewardInfo>{};
}

int Days(int activityId) {
    const ActivityData* data = ActivitySystem::GetActivityData(activityId);
    return data ? data->Days : 0;
}

std::vector<int> DayRewardsGetList(int activityId) {
    const ActivityData* data = ActivitySystem::GetActivityData(activityId);
    // Either the record or the list inside it may be absent; both read as no days claimed.
    return data && data->DayRewardsGetList ? *data->DayRewardsGetList : std::vector<int>{};
}

std::string EndTime(int activityId) { return ActivitySystem::GetActivityEndTime(activityId); }

}  // namespace biweekly_source
