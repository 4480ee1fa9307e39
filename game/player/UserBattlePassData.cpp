/*
 * Loads the reward and mission tables a season names, keeps them in a cache by name, and works out
 * the season's red dots. UpdateDatas takes both tables through the cache, copies the mission
 * records into the season and has UpdateMission flatten the missions into MissionDict. GetRedDot
 * reads that dictionary, so its mission dots reflect the last rebuild. Seasons share one
 * process-wide cache, which ClearTableCache and the reset registered with StaticsRegistry both
 * empty.
 */
#include "game/player/UserBattlePassData.h"

#include <exception>
#include <unordered_map>
#include <vector>

#include "engine/base/Debug.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/DataFiles.h"

namespace {

struct Tables {
    std::unordered_map<std::string, std::shared_ptr<const nlohmann::ordered_json>> growth;
    std::unordered_map<std::string, std::shared_ptr<const QuestStaticMap>> missions;
};

Tables& Cache() {
    static Tables tables;
    return tables;
}

[[maybe_unused]] const bool registered = StaticsRegistry::Register("UserBattlePassData", [] { Cache() = Tables{}; });

// A season's table name reaches a file path: only plain names are read; others are refused, logged once
// per name, and the season goes on without that table.
bool Readable(const std::string& name) {
    if (UserBattlePassData::IsPlainTableName(name)) return true;
    static std::string warned;
    if (warned != name) {
        warned = name;
        engine::Debug::LogWarning("Battle pass: refused the table name \"" + name + "\"");
    }
    return false;
}

// A read that yields nothing is cached as null, so the table is not asked for again until the
// cache is cleared. A refused name returns before the cache and leaves no entry.
std::shared_ptr<const nlohmann::ordered_json> GrowthTable(const std::string& name) {
    if (!Readable(name)) return nullptr;
    auto& cache = Cache().growth;
    if (auto found = cache.find(name); found != cache.end()) return found->second;
    std::shared_ptr<const nlohmann::ordered_json> table;
    if (auto read = DataFiles::ReadDataServiceRequest<nlohmann::ordered_json>("Datas/Activity/" + name)) {
        table = std::make_shared<const nlohmann::ordered_json>(std::move(*read));
    }
    cache.emplace(name, table);
    return table;
}

std::shared_ptr<const QuestStaticMap> MissionTable(const std::string& name) {
    if (!Readable(name)) return nullptr;
    auto& cache = Cache().missions;
    if (auto found = cache.find(name); found != cache.end()) return found->second;
    std::shared_ptr<const QuestStaticMap> table;
    try {
        if (auto read = DataFiles::ReadDataServiceRequest<std::vector<SurvivalQuestsStaticData>>("Datas/Activity/" + name)) {
            auto byId = std::make_shared<QuestStaticMap>();
            for (auto& record : *read) {
                // The id is taken before the record is moved from; a later record with the same id
                // replaces the earlier one.
                const int id = record.Id;
                (*byId)[id] = std::make_shared<SurvivalQuestsStaticData>(std::move(record));
            }
            table = std::move(byId);
        }
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
    // Also reached after a caught exception: table is still null then, since it is assigned only
    // once every record is converted.
    cache.emplace(name, table);
    return table;
}

}  // namespace

bool UserBattlePassData::IsPlainTableName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!plain) return false;
    }
    return true;
}

void UserBattlePassData::ClearTableCache() { Cache() = Tables{}; }

void UserBattlePassData::UpdateDatas(const std::optional<QuestMap>& missions,
                                     const std::optional<std::map<int, GrowthFundTypeInfo>>& cells) {
    GrowthFundStaticDatas = GrowthTable(GrowthDataId);
    MissionStaticDataDic.clear();
    // Copies the dictionary but shares the records with the cache, so a changed record changes for
    // every season using that table.
    if (auto table = MissionTable(MissionDataId)) MissionStaticDataDic = *table;
    if (missions) Mission = missions;
    if (cells) GrowthFund = cells;
    // Cleared here because UpdateMission returns early without missions and would leave the old
    // ones standing.
    MissionDict.clear();
    UpdateMission();
}

void UserBattlePassData::UpdateMission() {
    if (!Mission) return;
    UserQuestsData::ToGameQuests(Mission, &MissionDict, &MissionStaticDataDic);
}

// An expired season skips its missions but still reports rewards. A true left in daily or weekly
// by the caller makes the result true.
bool UserBattlePassData::GetRedDot(bool& daily, bool& weekly, bool& reward) const {
    if (!IsExpired) {
        for (const auto& [id, quest] : MissionDict) {
            // A mission without a record in the season's table has no kind: it shows nothing.
            if (!quest || !quest->StaticData || quest->QuestsState != QuestsState::Finished) continue;
            if (quest->StaticData->AcceptType == AcceptType::Daily) daily = true;
            if (quest->StaticData->AcceptType == AcceptType::Weekly) weekly = true;
        }
    }
    reward = GetRewardRedDot();
    return reward || daily || weekly;
}

// Cells above the reached level are skipped: at Level 4, cell 5 does not count even when it is
// CanGet. The left reward needs no purchase, the middle one needs IsBuyLow and the right one
// IsBuySenior.
bool UserBattlePassData::GetRewardRedDot() const {
    if (!GrowthFund || Level < 0) return false;
    for (const auto& [level, cell] : *GrowthFund) {
        if (level < 0 || level > Level) continue;
        if (cell.GrowthStateLeft == GrowthState::CanGet) return true;
        if (cell.GrowthStateMid == GrowthState::CanGet && IsBuyLow) return true;
        if (cell.GrowthStateRight == GrowthState::CanGet && IsBuySenior) return true;
    }
    return false;
}
