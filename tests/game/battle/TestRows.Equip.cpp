#include "game/battle/TestRows.h"

#include <nlohmann/json.hpp>

#include "game/data/EquipInfo.h"
#include "game/data/JsonRecordIO.h"

// One row type a file: each reader instantiation is large.

namespace battletest {

std::shared_ptr<EquipInfo> EquipRow(std::string_view json) {
    auto record = std::make_shared<EquipInfo>();
    json_record::detail::ReadValue(nlohmann::json::parse(json), *record);
    return record;
}

}  // namespace battletest
