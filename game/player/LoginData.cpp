/*
 * Parses the reply text as JSON, then converts that into the record.
 */
#include "game/player/LoginData.h"

#include "game/data/JsonRecordIO.h"

LoginData ReadLoginData(std::string_view payload) {
    return json_record::ReadRecord<LoginData>(json_record::ParseJson(payload, "LoginData"), "LoginData");
}
