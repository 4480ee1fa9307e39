#pragma once
// One bullet event trigger row. So far its identity; the trigger members come with the triggers.

#include <string>

#include "game/data/JsonRecord.h"

struct DataBulletEventTrigger {
    int Id = 0;
    std::string Desc;
};
SC_JSON_RECORD(DataBulletEventTrigger, Id, Desc)
