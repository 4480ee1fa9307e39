#pragma once
// One activity of the summary table: its window, kind, the prefix of its own tables and its draw settings.

#include <string>
#include <vector>

#include "game/data/JsonRecord.h"
#include "game/meta/shop/ActivityType.h"

struct ActivitySummaryInfo {
    int Id = 0;
    std::string Name;
    std::string Desc;
    std::string Alals;
    // The window as the table writes it (a date-time text; ActivitySystem reads it).
    std::string StartTime;
    std::string EndTime;
    ActivityType Type = ActivityType::SWeapon;
    // Name prefix of the activity's mission, day-reward, battle-pass and shop tables.
    std::string Key;
    int MustRemainTimes = 0;
    int MustSRemainTimes = 0;
    int MustTicketCount = 0;
    int Days = 0;
    int TicketId = 0;
    int TrailId = 0;
    int TargetId = 0;
    int TargetQuality = 0;
    std::vector<std::string> ProductIdPrefixs;
    std::string BattlePassLowProductId;
    std::string BattlePassSeniorProductId;
    std::string BarIconPath;
    std::string SpritePath;
    std::string UIBgPath;
    std::string UITitlePath;
    std::string UIIconFxPath;

    std::string RealName() const;
    std::string RealDesc() const;
};
SC_JSON_RECORD(ActivitySummaryInfo, Id, Name, Desc, Alals, StartTime, EndTime, Type, Key, MustRemainTimes,
               MustSRemainTimes, MustTicketCount, Days, TicketId, TrailId, TargetId, TargetQuality, ProductIdPrefixs,
               BattlePassLowProductId, BattlePassSeniorProductId, BarIconPath, SpritePath, UIBgPath, UITitlePath,
               UIIconFxPath)
