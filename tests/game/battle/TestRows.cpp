/*
 * Builds trigger rows from JSON text, and picks single text members out of it.
 */
#include "game/battle/TestRows.h"

#include <nlohmann/json.hpp>

#include "game/battle/bullets/DataBulletEventTrigger.h"
#include "game/data/JsonRecordIO.h"

// One row type a file: each reader instantiation is large.

namespace battletest {

DataBulletEventTrigger TriggerRow(std::string_view json) {
    DataBulletEventTrigger row;
    json_record::detail::ReadValue(nlohmann::json::parse(json), row);
    return row;
}

std::string TextMember(std::string_view json, const char* name) {
    // With exceptions off, bad text parses to a discarded value, which is no object and so gives
    // the empty string.
    const nlohmann::json value = nlohmann::json::parse(json, nullptr, false);
    return value.is_object() ? value.value(name, "") : "";
}

std::shared_ptr<DataBulletEventTrigger> TriggerRow(std::string_view json, int id) {
    auto row = std::make_shared<DataBulletEventTrigger>();
    nlohmann::json text = nlohmann::json::parse(json);
    // Adds the Id or replaces the one in the text, so one text can serve several rows.
    text["Id"] = id;
    json_record::detail::ReadValue(text, *row);
    return row;
}

}  // namespace battletest
