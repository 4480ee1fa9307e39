#pragma once
// The request of "write_to_cloud": the save time and the backup text. The compressed form is never
// filled, so it is never sent.

#include <optional>
#include <string>

#include "game/data/JsonRecord.h"

struct UserDataWriteRequest {
    std::string Timestamp;
    std::string Payload;
    std::optional<std::string> CompressedPayload;
};
SC_JSON_RECORD(UserDataWriteRequest, Timestamp, Payload, CompressedPayload)
