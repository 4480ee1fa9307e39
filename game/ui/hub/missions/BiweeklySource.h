#pragma once
// What the 14-day sign-in reads of an activity: its day rewards, the day the player reached, the days
// claimed and its end.

#include <string>
#include <vector>

#include "game/meta/shop/DayRewardInfo.h"

namespace biweekly_source {

// Empty without the activity's table.
std::vector<DayRewardInfo> DayRewards(int activityId);
// The activity day the player has reached; 0 without its record.
int Days(int activityId);
std::vector<int> DayRewardsGetList(int activityId);
// The end as display text, or Texts::PPkey_RemainTimeUnlimited.
std::string EndTime(int activityId);

}  // namespace biweekly_source
