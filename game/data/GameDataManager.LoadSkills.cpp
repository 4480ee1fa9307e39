// The skill, buff, cool-down, user prop and product description tables.

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/battle/actor/BuffData.h"
#include "game/data/GameDataManager.LoadTables.h"
#include "game/meta/shop/ProductDesc.h"
#include "game/player/UserPropInfo.h"

// Loads the skill bindings, skill unlocks, buffs, global cool-downs and counts, user props and
// product descriptions. Only the buff block is skipped when already loaded; the other tables are
// read again on each call and replace or, for product descriptions, add to what is there. The
// actor bindings, buffs and user props are required and throw when absent, while the rest may be
// missing.
SC_TABLE_READER(std::map<int, std::vector<int>>);
SC_TABLE_READER(GameDataManager::List<BuffData>);
SC_TABLE_READER(std::unordered_map<std::string, float>);
SC_TABLE_READER(std::unordered_map<std::string, int>);
SC_TABLE_READER(GameDataManager::List<UserPropInfo>);
SC_TABLE_READER(GameDataManager::List<ProductDesc>);

using namespace game_data_load;

void game_data_load::LoadSkillTables() {
    {
        constexpr std::string_view table = "Datas/Skills/ActorBindedSkillInfo";
        // Read with the object's member order: the joined list follows the table.
        const auto json = Require<nlohmann::ordered_json>(table);
        // json.items() would also walk an array, with indexes as keys, so the shape is checked
        // first.
        if (!json.is_object()) throw DataError(std::string(table), "expected an object from actor id to skill ids");
        std::unordered_map<int, std::vector<int>> bound;
        std::vector<int> all;
        for (const auto& [key, value] : json.items()) {
            const std::string context = std::string(table) + "." + key;
            auto actor = ParseDecimal(key);
            if (!actor) throw DataError(context, "actor id is not a decimal integer");
            auto skills = json_record::ReadRecord<std::vector<int>>(nlohmann::json(value), context);
            // Copied before the move below empties skills. With {"12": [3, 4], "7": [5]} the
            // joined list is 3, 4, 5; a skill bound to two actors appears twice.
            all.insert(all.end(), skills.begin(), skills.end());
            bound[*actor] = std::move(skills);
        }
        GDM::ActorBindedSkillInfos = std::move(bound);
        GDM::AllActorBindedSkillIds = std::move(all);
    }
    // Assigned even when nothing was read, which leaves it unset; GetLockedSkills then reports no
    // locked skills.
    GDM::UnlockSkillInfoDic =
        DataFiles::ReadDataServiceRequest<std::map<int, std::vector<int>>>("Datas/Skills/UnlockSkillInfo");
    if (!GDM::BuffDatas) {
        auto buffs = RequireRows<BuffData>("Datas/Skills/BuffData");
        auto defenseBuffs = std::optional(RequireRows<BuffData>("Datas/Defense/DefenseBuffDatas"));
        GDM::BuffDataDic.reset();
        IndexById(GDM::BuffDataDic, buffs);
        // Indexed second, so a defense buff replaces a normal one with the same Id. BuffDatas
        // keeps just the normal rows.
        IndexById(GDM::BuffDataDic, defenseBuffs);
        GDM::BuffDatas = std::move(buffs);
    }
    GDM::GlobalCD = DataFiles::ReadDataServiceRequest<std::unordered_map<std::string, float>>("Datas/GlobalCD");
    GDM::GlobalCount = DataFiles::ReadDataServiceRequest<std::unordered_map<std::string, int>>("Datas/GlobalCount");
    {
        auto items = RequireRows<UserPropInfo>("Datas/Rewards/UserPropInfos");
        // Reset because IndexById adds to an existing dictionary: ids gone from the table would
        // otherwise linger.
        GDM::UserPropInfoDic.reset();
        IndexById(GDM::UserPropInfoDic, items);
        GDM::UserPropInfos = std::move(items);
    }
}

// The dictionary exists afterwards even when the table is missing. emplace keeps the first entry
// for an Id, the opposite of IndexById.
void game_data_load::LoadProductDescs() {
    if (!GDM::ProductDescs) GDM::ProductDescs.emplace();
    if (auto rows = ReadRows<ProductDesc>("Datas/Shop/ProductDesc")) {
        // The login reply's descriptions come first and stay.
        for (const auto& row : *rows) GDM::ProductDescs->emplace(row->Id, row);
    }
}
