#include "game/ui/hub/missions/BiweeklySource.h"

#include "game/data/Texts.h"
#include "game/player/UserData.h"

namespace biweekly_source {

namespace {

const nlohmann::json* Record(int activityId) {
    const auto& block = UserData::userActivityData;
    if (!block || !block->Activities) return nullptr;
    auto found = block->Activities->find(activityId);
    return found == block->Activities->end() || !found->second.is_object() ? nullptr : &found->second;
}

}  // namespace

std::vector<Day> DayRewards(int) { return {}; }

int Days(int activityId) {
    const nlohmann::json* record = Record(activityId);
    auto days = record ? record->find("Days") : nlohmann::json::const_iterator{};
    return record && days != record->end() && days->is_number_integer() ? days->get<int>() : 0;
}

std::vector<int> DayRewardsGetList(int activityId) {
    std::vector<int> days;
    const nlohmann::json* record = Record(activityId);
    if (!record) return days;
    auto list = record->find("DayRewardsGetList");
    if (list == record->end() || !list->is_array()) return days;
    for (const auto& day : *list) {
        if (day.is_number_integer()) days.push_back(day.get<int>());
    }
    return days;
}

std::string EndTime(int) { return Texts::PPkey_RemainTimeUnlimited; }

}  // namespace biweekly_source
