#pragma once
// Table rows from their JSON text, for the battle tests. The record reader is a large template: it is
// made once here instead of in every test file that builds a row.

#include <memory>
#include <string>
#include <string_view>

struct BigMapInfo;
struct BulletData;
struct DataBulletEventTrigger;
class EquipInfo;

namespace battletest {

DataBulletEventTrigger TriggerRow(std::string_view json);
// The same row with its Id set to `id` before it is read.
std::shared_ptr<DataBulletEventTrigger> TriggerRow(std::string_view json, int id);
std::shared_ptr<EquipInfo> EquipRow(std::string_view json);
std::shared_ptr<BulletData> BulletRow(std::string_view json);
std::shared_ptr<BigMapInfo> MapRow(std::string_view json);
// The text member `name` of a JSON object; empty when the text is no JSON object or lacks it.
std::string TextMember(std::string_view json, const char* name);

}  // namespace battletest
