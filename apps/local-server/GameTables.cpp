/*
 * Reads the JSON tables under one data directory into a GameTables value and answers lookups on
 * it. Load is the one place that fills it; the lookups are const and return pointers or references
 * into the object, so a result lives no longer than the GameTables it came from. Maps, quests and
 * products are required and become typed rows, so a failure there throws. The other tables stay
 * raw JSON in one object keyed by table name, and a failure there shows up only as a null from
 * Equip.
 */
#include "apps/local-server/GameTables.h"

#include <fstream>
#include <stdexcept>

namespace local_server {
namespace {

nlohmann::json ReadTable(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read table " + path);
    // With exceptions off, a syntax error gives a discarded value, which is not an array, so
    // broken JSON ends in the throw below too.
    auto doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_array()) throw std::runtime_error("table " + path + " is not a JSON array");
    return doc;
}

}  // namespace

nlohmann::json Reward(const std::string& type, int count, int id) {
    nlohmann::json r = {{"Type", type}, {"Count", count}};
    // Id 0 means no id: the key is then absent from the record.
    if (id) r["Id"] = id;
    return r;
}

GameTables GameTables::Load(const std::string& datasDir) {
    GameTables t;
    for (auto& m : ReadTable(datasDir + "/Survival/BigMapData.json")) {
        MapRow row;
        row.id = m.value("Id", 0);
        row.category = m.value("Category", "Main");
        row.duration = m.value("Duration", 0.0f);
        row.totalWave = m.value("TotalWave", 0);
        row.tileDropCount = m.value("TileDropCount", 3);
        // Position follows the order of rows in the file, not the ids: Main id 5, another mode's
        // id 6, Main id 7 get 0, -1, 1. A row without a Category counts as Main.
        if (row.category == "Main") row.mainIndex = t.mainMaps_++;
        if (m.contains("TimeRewards") && m["TimeRewards"].is_array())
            for (auto& tr : m["TimeRewards"])
                if (tr.contains("Reward")) row.timeRewards.emplace_back(tr.value("Time", 0.0f), tr["Reward"]);
        if (m.contains("Rewards") && m["Rewards"].is_array())
            for (auto& r : m["Rewards"]) row.rewards.push_back(r);
        // A repeated id replaces the earlier row.
        t.maps_[row.id] = std::move(row);
    }
    for (auto& q : ReadTable(datasDir + "/Quest/QuestsStaticData.json")) {
        QuestRow row;
        row.id = q.value("Id", 0);
        row.acceptType = q.value("AcceptType", "Daily");
        // Only the first condition is kept; a quest without one stays at the defaults, an empty
        // type, id -1 and count 0.
        if (q.contains("Conditions") && q["Conditions"].is_array() && !q["Conditions"].empty()) {
            auto& c = q["Conditions"][0];
            row.condition = {c.value("Type", ""), c.value("Id", -1), c.value("Count", 0)};
        }
        if (q.contains("Rewards") && q["Rewards"].is_array())
            for (auto& r : q["Rewards"]) row.rewards.push_back(r);
        t.quests_[row.id] = std::move(row);
    }
    for (auto& p : ReadTable(datasDir + "/Shop/ProductDesc.json"))
        t.products_.push_back({p.value("Id", ""), p.value("Name", ""), p.value("Desc", ""), p.value("Price", 0)});
    // Optional: without them every equipment action is refused.
    for (const char* name : {"EquipInfo", "EquipLevelUpItem", "MergeMaterialInfo", "EquipLevelUpCost", "EquipGrowFactor",
                             "EquipQualityMergeInfo", "EquipQualityDownInfo"}) {
        std::ifstream in(datasDir + "/Equips/" + name + ".json");
        if (in) t.equip_[name] = nlohmann::json::parse(in, nullptr, false);
    }
    if (std::ifstream in(datasDir + "/SkinNew/WeaponSkinInfo.json"); in)
        t.equip_["WeaponSkinInfo"] = nlohmann::json::parse(in, nullptr, false);
    // The roles', costumes' and talents' tables; without them their actions are refused.
    for (const char* path : {"Actors/ActorInfo", "Actors/TroopLevelInfo", "Actors/TalentInfo", "Actors/SpecialTalentInfo",
                             "SkinNew/SkinInfo", "Activity/NewbieSevenReward", "Activity/LuckyReward",
                             "Activity/SpecialPackageInfo", "Activity/SpecialPackageBuyDaysReward", "Expedition/ExpeditionShop",
                             "FunctionOpenInfo"}) {
        std::ifstream in(datasDir + "/" + path + ".json");
        const std::string name(path);
        // The key is the part after the slash: "Actors/ActorInfo" is stored as "ActorInfo".
        // "FunctionOpenInfo" has no slash, so find gives npos, npos + 1 wraps to 0 and the whole
        // name is kept.
        if (in) t.equip_[name.substr(name.find('/') + 1)] = nlohmann::json::parse(in, nullptr, false);
    }
    // The missions' and sign-ins' tables, and each activity's day rewards; without them their claims are refused.
    for (const char* name : {"ChestReward", "NewbieSevenStaticData", "SigninReward", "DaysReward",
                             "ActivitySummaryInfos"}) {
        std::ifstream in(datasDir + "/Activity/" + name + ".json");
        if (in) t.equip_[name] = nlohmann::json::parse(in, nullptr, false);
    }
    // Must follow the loop above, which loads the summaries. If that file was absent, operator[]
    // adds a null here and the block is skipped. Adding tables inside the loop leaves this
    // reference valid, since JSON objects keep their elements in a std::map.
    if (const auto& summaries = t.equip_["ActivitySummaryInfos"]; summaries.is_array()) {
        for (const auto& summary : summaries) {
            const std::string table = summary.value("Key", "") + "DayRewards";
            std::ifstream in(datasDir + "/Activity/" + table + ".json");
            if (in) t.equip_[table] = nlohmann::json::parse(in, nullptr, false);
        }
    }
    return t;
}

// The shared static null lets a reference be returned even for a table that is absent or did not
// parse.
const nlohmann::json& GameTables::Equip(const std::string& table) const {
    static const nlohmann::json none;
    auto it = equip_.find(table);
    return it == equip_.end() || it->is_discarded() ? none : *it;
}

const MapRow* GameTables::MainMapAt(int index) const {
    for (const auto& [id, row] : maps_) {
        // Rows of other modes hold -1, so without the check on index a call with -1 would return
        // one of them.
        if (row.mainIndex == index && index >= 0) return &row;
    }
    return nullptr;
}

const MapRow* GameTables::Map(int id) const {
    auto it = maps_.find(id);
    return it == maps_.end() ? nullptr : &it->second;
}

const ProductRow* GameTables::Product(const std::string& id) const {
    for (auto& p : products_)
        if (p.id == id) return &p;
    return nullptr;
}

}  // namespace local_server
