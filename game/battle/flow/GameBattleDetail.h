#pragma once
// One stretch of a battle at one battle speed, as the battle record reports it.

#include "game/data/JsonRecord.h"

struct GameBattleDetail {
    // Its position in the record's list.
    int Id = 0;
    // Scaled engine time, seconds.
    float StartTime = 0;
    float EndTime = 0;
    // Battle-clock seconds of the stretch.
    float Duration = 0;
    bool IsQuick = false;
    // Skill or weapon id -> times taken; actor kind -> kills. In first-seen order.
    json_record::InsertionMap<int, int> Skills;
    json_record::InsertionMap<int, int> Enemies;
    // The wave current when the stretch began.
    int Wave = 0;
    int EnemyCount = 0;
    double TotalDamage = 0;
    // TotalDamage / Duration, once both are above 0.
    double DamageBySeconds = 0;
    double MaxDamage = 0;
    double MaxBuffDamage = 0;
    // Health the hero gained (heals and revivals).
    float RecoverHP = 0;
    // Unscaled engine time, seconds.
    float RealTimeStart = 0;
    float RealTimeEnd = 0;
    // The battle clock when the stretch began.
    float BattleTime = 0;
    // Speed switches within 30 s of its start, folded into it.
    int ChangeTimeCount = 0;
};
SC_JSON_RECORD(GameBattleDetail, Id, StartTime, EndTime, Duration, IsQuick, Skills, Enemies, Wave, EnemyCount,
               TotalDamage, DamageBySeconds, MaxDamage, MaxBuffDamage, RecoverHP, RealTimeStart, RealTimeEnd,
               BattleTime, ChangeTimeCount)
