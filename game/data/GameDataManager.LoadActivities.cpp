// The activity tables, read again at every call, and the weapons the meta game's equipment binds.

#include <string>
#include <unordered_map>
#include <vector>

#include "game/battle/flow/SurvivalQuestsStaticData.h"
#include "game/data/ActivityLoginReward.h"
#include "game/data/EquipInfo.h"
#include "game/data/GameDataManager.LoadTables.h"
#include "game/data/RewardInfo.h"
#include "game/meta/ChestData.h"
#include "game/meta/equipment/EquipSystem.h"
#include "game/meta/shop/GrowthFundInfos.h"
#include "game/meta/shop/LuckyItem.h"
#include "game/meta/shop/LuckySign.h"
#include "game/meta/shop/MonthCardInfo.h"
#include "game/meta/shop/SevenDayDatas.h"

// Reads the activity tables and derives from them the lookups by id, count, level or chest type
// that sit beside the row lists. LoadActivityTables has no guards, so a repeated call reads the
// files again and replaces what GameDataManager holds. Steps that derive something do so before
// they move the rows into the static members, because the move empties the local list.
// LoadMainSkillBindEquipIds is a separate, later step that reads no table itself: it joins the
// equipment definitions with the soul and equipment dictionaries loaded before it.
SC_TABLE_READER(nlohmann::ordered_json);
SC_TABLE_READER(GameDataManager::List<GrowthFundInfos>);
SC_TABLE_READER(GameDataManager::List<MonthCardInfo>);
SC_TABLE_READER(GameDataManager::List<SevenDayDatas>);
SC_TABLE_READER(GameDataManager::List<LuckyItem>);
SC_TABLE_READER(GameDataManager::List<ActivityLoginReward>);
SC_TABLE_READER(GameDataManager::List<LuckySign>);

using namespace game_data_load;

namespace {

// The activity reward tables: id or count -> its rewards, each key once.
std::unordered_map<int, GDM::RewardList> RewardsByKey(const List<ActivityLoginReward>& rows, std::string_view table,
                                                      bool byCount) {
    std::unordered_map<int, GDM::RewardList> result;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = *rows[i];
        // A row without a reward still gets its key, with an empty list, so a lookup can tell a
        // known key from an unknown one.
        InsertUnique(result, byCount ? row.Count : row.ID, row.Reward.value_or(GDM::RewardList{}), table, i,
                     byCount ? "Count" : "ID");
    }
    return result;
}


// Builds a new object for each call, so a caller may add to the result without changing the table
// row.
std::shared_ptr<RewardInfo> DayReward(const SevenDayDatas& row) {
    auto reward = std::make_shared<RewardInfo>();
    reward->Type = row.Type;
    reward->Count = row.Count;
    reward->ItemId = row.ItemId;
    reward->Quality = EquipSystem::ConvertEquipQualityToIndex(row.Quality);
    return reward;
}

// Each row is first read into a ChestData with its level keys as text, then turned into
// number-keyed lookups. All three results stay local until the last row has passed, so a DataError
// leaves the earlier chest data untouched.
void LoadChestRewards() {
    constexpr std::string_view table = "Datas/Activity/ChestReward";
    // Read with the objects' member order: the level list follows the table.
    const auto json = Require<nlohmann::ordered_json>(table);
    if (!json.is_array()) throw DataError(std::string(table), "expected array of chest rows");
    List<ChestData> chests;
    std::unordered_map<ChestType, std::unordered_map<int, GDM::RewardList>> dic;
    std::unordered_map<ChestType, std::vector<int>> levels;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const std::string row = Row(table, i);
        const auto& item = json[i];
        if (!item.is_object()) throw DataError(row, "expected a chest row object");
        auto chest = std::make_shared<ChestData>();
        if (auto it = item.find("ChestType"); it != item.end()) {
            chest->ChestType = json_record::ReadRecord<std::string>(nlohmann::json(*it), row + ".ChestType");
        }
        // A missing or null Reward is accepted: the chest type is still registered, with no
        // levels.
        if (auto it = item.find("Reward"); it != item.end() && !it->is_null()) {
            if (!it->is_object()) throw DataError(row + ".Reward", "expected an object from level to rewards");
            for (const auto& [key, value] : it->items()) {
                chest->Reward.emplace_back(
                    key, json_record::ReadRecord<GDM::RewardList>(nlohmann::json(value), row + ".Reward." + key));
            }
        }
        auto type = json_record::ParseEnum<ChestType>(chest->ChestType);
        if (!type) throw DataError(row + ".ChestType", "unknown ChestType \"" + chest->ChestType + "\"");
        std::unordered_map<int, GDM::RewardList> byLevel;
        std::vector<int> levelList;
        for (const auto& [key, rewards] : chest->Reward) {
            // The whole key must be a number that fits an int: "10" gives 10, while "10a", "+5"
            // and an empty key are rejected.
            auto level = ParseDecimal(key);
            if (!level) throw DataError(row + ".Reward." + key, "level key is not a decimal integer");
            // The lookup carries only Type and Count, and the other members keep their defaults.
            // The full rewards remain in the ChestData row.
            GDM::RewardList copies;
            for (const auto& reward : rewards) {
                RewardInfo copy;
                copy.Type = reward.Type;
                copy.Count = reward.Count;
                copies.push_back(std::move(copy));
            }
            // Keys that differ as text can still collide as numbers: "1" and "01" both give level
            // 1, and the second one throws.
            if (!byLevel.emplace(*level, std::move(copies)).second) {
                throw DataError(row + ".Reward." + key, "repeated level " + key);
            }
            // Keeps the order of the file, which the unordered byLevel loses: keys "3", "1", "2"
            // give the list 3, 1, 2.
            levelList.push_back(*level);
        }
        // For a repeated chest type this emplace does nothing; the check on dic that follows
        // raises the error.
        levels.emplace(*type, std::move(levelList));
        if (!dic.emplace(*type, std::move(byLevel)).second) {
            throw DataError(row + ".ChestType", "repeated chest type " + chest->ChestType);
        }
        chests.push_back(std::move(chest));
    }
    GDM::chestDatas = std::move(chests);
    GDM::chestDatasDic = std::move(dic);
    GDM::ChestActivityLevelDic = std::move(levels);
}

}  // namespace

// ---- rows 52 to 72: the tables read again at every call ----
void game_data_load::LoadActivityTables() {
    LoadChestRewards();
    {
        auto funds = RequireRows<GrowthFundInfos>("Datas/Activity/NewbieBattlePass");
        std::vector<int> levelList;
        // The level list runs parallel to the funds: entry i is the Level of fund i.
        for (const auto& fund : funds) levelList.push_back(fund->Level);
        GDM::GrowthFundInfos = std::move(funds);
        GDM::GrowthFundLevelList = std::move(levelList);
    }
    {
        auto quests = RequireRows<SurvivalQuestsStaticData>("Datas/Activity/CNewYearQuests");
        // IndexById adds to an index that already exists, as LoadBullets relies on, so without the
        // reset ids from an earlier call would stay behind.
        GDM::CNewYearMissionStaticDataDic.reset();
        IndexById(GDM::CNewYearMissionStaticDataDic, quests);
        GDM::CNewYearMissionStaticDatas = std::move(quests);
    }
    // This table is optional. When it yields no rows, the empty result is assigned as well, so
    // rows of an earlier call do not linger.
    GDM::MonthCardInfos = ReadRows<MonthCardInfo>("Datas/Activity/MonthCardReward");
    {
        auto days = RequireRows<SevenDayDatas>("Datas/Activity/SigninReward");
        List<RewardInfo> rewards;
        for (const auto& day : days) rewards.push_back(DayReward(*day));
        GDM::SevenDayDatas = std::move(days);
        GDM::rewardInfoList = std::move(rewards);
    }
    {
        auto days = RequireRows<SevenDayDatas>("Datas/Activity/DaysReward");
        List<RewardInfo> rewards;
        for (const auto& day : days) {
            auto reward = DayReward(*day);
            // Only the DaysReward table passes its gift rewards on; the sign-in rewards above
            // leave this member at its default.
            reward->GiftBagReward = day->GiftRewards;
            rewards.push_back(std::move(reward));
        }
        GDM::daysRewards = std::move(days);
        GDM::daysInfoList = std::move(rewards);
    }
    {
        constexpr std::string_view table = "Datas/Activity/LuckyItem";
        auto items = RequireRows<LuckyItem>(table);
        // The mapped value is itself optional, so finding an ID does not yet mean that there is a
        // reward to read.
        std::unordered_map<int, std::optional<RewardInfo>> dic;
        for (std::size_t i = 0; i < items.size(); ++i) InsertUnique(dic, items[i]->ID, items[i]->reward, table, i, "ID");
        GDM::LuckyItemIdDic = std::move(dic);
        GDM::LuckyItems = std::move(items);
    }
    {
        constexpr std::string_view table = "Datas/Activity/LuckyReward";
        auto rows = RequireRows<ActivityLoginReward>(table);
        // The dictionary keyed by Count has no order, so the counts are also kept as a list in
        // table order.
        std::vector<int> counts;
        for (const auto& row : rows) counts.push_back(row->Count);
        GDM::LuckSpinRewardDic = RewardsByKey(rows, table, true);
        GDM::LuckSpinRewardList = std::move(counts);
        GDM::LuckSpinRewardDatas = std::move(rows);
    }
    GDM::LuckSignDatas = ReadRows<LuckySign>("Datas/Activity/LuckySign");
    {
        constexpr std::string_view table = "Datas/Activity/FristRechargeReward";
        auto rows = RequireRows<ActivityLoginReward>(table);
        GDM::FristRechargeRewardDic = RewardsByKey(rows, table, false);
        GDM::FristRechargeDatas = std::move(rows);
    }
    // Only the dictionaries are kept for these two tables. RewardsByKey copies the reward lists,
    // so the rows may go away at the end of the statement.
    for (auto [table, target] : {std::pair{"Datas/Activity/SecondRechargeReward", &GDM::SecondRechargeRewardDic},
                                 std::pair{"Datas/Activity/ThirdRechargeReward", &GDM::ThirdRechargeRewardDic}}) {
        *target = RewardsByKey(RequireRows<ActivityLoginReward>(table), table, false);
    }
    {
        auto quests = RequireRows<SurvivalQuestsStaticData>("Datas/Activity/NewbieSevenStaticData");
        GDM::NewbieSevenStaticDataDic.reset();
        IndexById(GDM::NewbieSevenStaticDataDic, quests);
        GDM::NewbieSevenStaticDatas = std::move(quests);
    }
    {
        constexpr std::string_view table = "Datas/Activity/NewbieSevenReward";
        auto rows = RequireRows<ActivityLoginReward>(table);
        GDM::NewbieSevenRewardDic = RewardsByKey(rows, table, true);
        GDM::NewbieSevenRewardDatas = std::move(rows);
    }
}

// Follows up to two evolution steps per definition. If definition 7 has weapon 100, soul 100
// evolves to 200 and equipment 200 evolves to 300, then 200 and 300 both map to 7, and 300 joins
// the evolution list. InitDatas calls this after the table loads; without SoulInfoDict both
// results come out empty.
void GameDataManager::LoadMainSkillBindEquipIds() {
    std::unordered_map<int, int> bound;
    std::vector<int> evolutions;
    const auto& equips = EquipInfoDict();
    for (const auto& definition : EquipSystem::EquipInfos) {
        if (!definition || definition->BattleWeaponId < 1 || !SoulInfoDict) continue;
        auto soul = SoulInfoDict->find(definition->BattleWeaponId);
        if (soul == SoulInfoDict->end() || soul->second->addEvolvedWeapon < 1) continue;
        const int mainSkill = soul->second->addEvolvedWeapon;
        // When several definitions reach the same main skill, the last one in EquipInfos wins.
        bound[mainSkill] = definition->Id;
        // Without the equipment dictionary the main skill stays bound; only the second step is
        // skipped.
        if (!equips) continue;
        auto equip = equips->find(mainSkill);
        if (equip != equips->end() && equip->second->addEvolvedWeapon >= 1) {
            bound[equip->second->addEvolvedWeapon] = definition->Id;
            // The list is not made unique: two definitions that end in the same evolution add it
            // twice.
            evolutions.push_back(equip->second->addEvolvedWeapon);
        }
    }
    MainSkillBindEquipIds = std::move(bound);
    EquipBindMainSkillEvoIds = std::move(evolutions);
}
