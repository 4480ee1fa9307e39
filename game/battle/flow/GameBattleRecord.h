#pragma once
// The statistics of one battle, closed into the report's text when a result screen opens. So far its
// identity, the speed switches and the closing; the counted statistics come with the battle record.

#include <string>

class GameBattleRecord {
public:
    void Init(const std::string& battleId, bool usingQuicklyBattle);
    void ChangeBattleSpeed(bool quick, int waveCount);
    // The summary text; a second call returns the same text.
    std::string EndBattle();

    std::string BattleId;
    bool StartedQuick = false;
    int SpeedChanges = 0;
    bool Ended = false;
    // The defense level's score, filled when the battle ends.
    std::string DefenseScoreData;
};
