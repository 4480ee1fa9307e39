#pragma once
// The scripted spawn events and the defense level of one battle. So far the battle's set-up and
// release around them; the events, conditions and the defense runtime come with their rules.

#include <string>

struct BigMapInfo;

class SpawnEventSystem {
public:
    static void Init(const BigMapInfo& bigMapInfo);
    static void Release();
    // The defense score of the battle for its record; empty outside a defense map.
    static std::string OnBattleEnd();

    static bool IsInited() { return inited; }

private:
    static inline bool inited = false;
    static inline int mapId = 0;
};
