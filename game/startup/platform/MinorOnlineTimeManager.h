#pragma once
// A minor's play window: checked at login and every two seconds during play, with one warning when
// fewer than ten minutes are left. Days and times are read on the game clock, which moving the
// device's clock does not move. Without a readable window a minor has no playing time.

#include <functional>
#include <vector>

#include <date/date.h>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "game/core/DateTime.h"

class MinorOnlineTimeManager : public engine::MonoBehaviour {
public:
    // The live one, else a new one on its own object "MinorOnlineTimeManager" kept across scenes.
    static MinorOnlineTimeManager* Instance();

    int timeStrictStart = 0;
    int timeStrictEnd = 0;
    int currentTimeSec = 0;
    std::vector<date::weekday> minorOnlineDayOfWeek{date::Friday, date::Saturday, date::Sunday};
    float checkInterval = 2;
    float lastCheckTime = 0;
    float tenMinuteTipsSecond = 600;
    bool hasTenMinutesTipsShown = false;
    DateTime dtNow;
    bool limitTimeInitOver = false;

    // Whether the player may log in now; a refused minor sees the login-time message.
    bool MinorCheckLogin();
    // The periodic check's steps; `action` runs when no message was shown by them (always for an adult).
    void ChoosePlayerCheckRemainTenMinutes(const std::function<void()>& action);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static bool IsAdult();
    // Reads the window once; false while there is none that can be read.
    bool InitTimeLimit();
    bool IsPlayingDay() const;
    bool IsInsideWindow();
    // Shows the play-time message or the ten-minutes warning as due; true when one was shown.
    bool CheckDuringPlay();

    static inline engine::Ref<MinorOnlineTimeManager> instance_;
};
