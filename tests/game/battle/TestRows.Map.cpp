/*
 * Turns JSON text into a shared BigMapInfo through the record reader; text that is not JSON throws
 * in parse.
 */
#include "game/battle/TestRows.h"

#include <nlohmann/json.hpp>

#include "game/battle/spawn/BigMapInfo.h"
#include "game/data/JsonRecordIO.h"

namespace battletest {

std::shared_ptr<BigMapInfo> MapRow(std::string_view json) {
    auto record = std::make_shared<BigMapInfo>();
    json_record::detail::ReadValue(nlohmann::json::parse(json), *record);
    return record;
}

}  // namespace battletest
