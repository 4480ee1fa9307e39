#include "game/battle/TestRows.h"

#include <nlohmann/json.hpp>

#include "game/battle/bullets/BulletData.h"
#include "game/data/JsonRecordIO.h"

// One row type a file: each reader instantiation is large.

namespace battletest {

std::shared_ptr<BulletData> BulletRow(std::string_view json) {
    auto row = std::make_shared<BulletData>();
    json_record::detail::ReadValue(nlohmann::json::parse(json), *row);
    return row;
}

}  // namespace battletest
