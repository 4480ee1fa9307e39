#pragma once
// The envelope of a web service's reply: one text, itself a GameRpcResponse.

#include <string>

#include "game/data/JsonRecord.h"

struct HTTPRpcResponse {
    std::string payload;
};
SC_JSON_RECORD(HTTPRpcResponse, payload)
