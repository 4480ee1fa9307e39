#pragma once
// The statistics of one battle, closed into the report's text when a result screen opens. So far its
// identity, the speed switches and the closing; the counted statistics come with the battle record.

#include <string>

class GameBattleRecord {
public:
    void Init(const std::string& battleId, bool usingQuicklyBattle);
    void ChangeBattleSpeed(bool quick, int waveCount);
    // An enemy died in play; the hero came back with that health. So far counted; the statistics by
    // troop and the summary's figures come with the battle record.
    void UpdateEnemyDied(int troopId);
    void UpdatePlayerRelive(float health);
    // The summary text; a second call returns the same text.
    std::string EndBattle();

    std::string BattleId;
    bool StartedQuick = false;
    int SpeedChanges = 0;
    bool Ended = false;
    int EnemiesDied = 0;
    int PlayerRelives = 0;
    // The defense level's score, filled when the battle ends.
    std::string DefenseScoreData;
};
