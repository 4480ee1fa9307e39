#pragma once
// The player's state in one activity, as the server sends it in the activity block.

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "game/battle/flow/SurvivalQuestsDynamicInfo.h"
#include <string>
#include "game/data/JsonRecord.h"
#include "game/data/SurvivalCompleteType.h"
#include "game/meta/shop/ActivityType.h"
#include "game/player/GrowthFundTypeInfo.h"
#include "game/meta/shop/TrialTicketType.h"

struct ActivityData {
    int Id = 0;
    int TicketId = 0;
    ActivityType ActvityType = ActivityType::SWeapon;
    // Purchases per activity-shop index.
    std::optional<std::map<int, int>> ShopIndexCount;
    TrialTicketType TrialTicket = TrialTicketType::NoGet;
    std::optional<std::vector<int>> DayRewardsGetList;
    bool IsBuyBattlePassLow = false;
    bool IsBuyBattlePassSenior = false;
    int MustTicketCount = 0;
    int GetSRewardCount = 0;
    int MustSRemainTimes = 0;
    int MustRemainTimes = 0;
    int Days = 0;
    // In total, and the level reached.
    int BattlePassExp = 0;
    int BattlePassLv = 0;
    std::optional<std::map<SurvivalCompleteType, std::map<int, std::shared_ptr<SurvivalQuestsDynamicInfo>>>> Mission;
    std::optional<std::map<int, GrowthFundTypeInfo>> BattlePass;
    std::optional<std::vector<int>> RemoveMissionIds;
    // The player's own window as the server writes it; empty or the minimum date-time when it sets none.
    std::string StartTime;
    std::string EndTime;
};
SC_JSON_RECORD(ActivityData, Id, TicketId, ActvityType, ShopIndexCount, TrialTicket, DayRewardsGetList,
               IsBuyBattlePassLow, IsBuyBattlePassSenior, MustTicketCount, GetSRewardCount, MustSRemainTimes,
               MustRemainTimes, Days, BattlePassExp, BattlePassLv, Mission, BattlePass, RemoveMissionIds, StartTime,
               EndTime)
