#pragma once
// One bullet event trigger row. So far its identity and the members that decide when it fires; the
// spawning, buff and fire-point members come with the trigger actions.

#include <string>

#include "game/battle/bullets/BulletEventPlace.h"
#include "game/data/JsonRecord.h"

struct DataBulletEventTrigger {
    int Id = 0;
    std::string Desc;
    // Seconds after the owner's start before the trigger may fire.
    float delayTime = 0;
    // Passings before the trigger is exhausted; 0 or less: never.
    int triggerAmount = 1;
    BulletEventPlace triggerPlace = BulletEventPlace::Update;
    BulletEventPlace resetPlace = BulletEventPlace::None;
    BulletEventPlace waitPlace = BulletEventPlace::None;
    // Least seconds between two passings.
    float triggerInterval = 0;
};
SC_JSON_RECORD(DataBulletEventTrigger, Id, Desc, delayTime, triggerAmount, triggerPlace, resetPlace, waitPlace,
               triggerInterval)
