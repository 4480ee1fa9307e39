#pragma once
// The request of "read_from_cloud": the caller's time stamp.

#include <string>

#include "game/data/JsonRecord.h"

struct UserDataRequest {
    std::string Timestamp;
};
SC_JSON_RECORD(UserDataRequest, Timestamp)
