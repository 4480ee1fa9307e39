#include "game/battle/TestRows.h"

#include <nlohmann/json.hpp>

#include "game/battle/bullets/BulletData.h"
#include "game/battle/bullets/DataBulletEventTrigger.h"
#include "game/data/EquipInfo.h"
#include "game/data/JsonRecordIO.h"

namespace battletest {

DataBulletEventTrigger TriggerRow(std::string_view json) {
    DataBulletEventTrigger row;
    json_record::detail::ReadValue(nlohmann::json::parse(json), row);
    return row;
}

std::shared_ptr<DataBulletEventTrigger> TriggerRow(std::string_view json, int id) {
    auto row = std::make_shared<DataBulletEventTrigger>();
    nlohmann::json text = nlohmann::json::parse(json);
    text["Id"] = id;
    json_record::detail::ReadValue(text, *row);
    return row;
}

std::shared_ptr<EquipInfo> EquipRow(std::string_view json) {
    auto record = std::make_shared<EquipInfo>();
    json_record::detail::ReadValue(nlohmann::json::parse(json), *record);
    return record;
}

std::shared_ptr<BulletData> BulletRow(std::string_view json) {
    auto row = std::make_shared<BulletData>();
    json_record::detail::ReadValue(nlohmann::json::parse(json), *row);
    return row;
}

}  // namespace battletest
