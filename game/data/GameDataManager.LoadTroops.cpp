// The recharge, troop and defense building tables.

#include <unordered_map>

#include "game/data/GameDataManager.LoadTables.h"
#include "game/data/TroopInfo.h"
#include "game/defense/DefenseBuildingInfo.h"
#include "game/defense/DefenseResInfo.h"
#include "game/meta/shop/CumulativeRechargeDatas.h"

// Loads the recharge steps and the troop, tower and defense resource tables. Two guards,
// CumulativeRechargeInfo and TroopInfos, are assigned last in their blocks, so a block that throws
// is run again from the start on the next call.
SC_TABLE_READER(GameDataManager::List<CumulativeRechargeDatas>);
SC_TABLE_READER(GameDataManager::List<TroopInfo>);
SC_TABLE_READER(GameDataManager::List<DefenseBuildingInfo>);
SC_TABLE_READER(GameDataManager::List<DefenseResInfo>);

using namespace game_data_load;

// ---- rows 13 to 18: recharge, troops, defense buildings ----
void game_data_load::LoadTroops() {
    if (!GDM::CumulativeRechargeInfo) {
        constexpr std::string_view table = "Datas/Activity/CumulativeRecharge";
        auto rows = RequireRows<CumulativeRechargeDatas>(table);
        std::unordered_map<float, GDM::RewardList> dic;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& row = *rows[i];
            // Keys are compared after the cast to float. Amounts 6, 30, 6 throw at row index 2,
            // with the shared dictionary still untouched.
            if (!dic.emplace(static_cast<float>(row.RechargeAmount), row.Reward).second) {
                throw DataError(Row(table, i) + ".RechargeAmount", "repeated key " + std::to_string(row.RechargeAmount));
            }
        }
        GDM::CumulativeRechargeDic = std::move(dic);
        GDM::CumulativeRechargeInfo = std::move(rows);
    }
    if (!GDM::TroopInfos) {
        auto troops = RequireRows<TroopInfo>("Datas/Actors/Troops");
        GDM::TroopInfoDic.emplace();
        IndexById(GDM::TroopInfoDic, troops);
        // The two defense tables are optional and go in after the main one, so for an equal Id the
        // Tower row beats the Defense row, which beats the main row. TroopInfos itself holds the
        // main rows alone.
        IndexById(GDM::TroopInfoDic, ReadRows<TroopInfo>("Datas/Defense/Troops"));
        IndexById(GDM::TroopInfoDic, ReadRows<TroopInfo>("Datas/Defense/Tower"));
        // Created before reading, so a missing table leaves an empty dictionary and not an unset
        // one.
        GDM::DefenseBuildingInfoDic.emplace();
        IndexById(GDM::DefenseBuildingInfoDic, ReadRows<DefenseBuildingInfo>("Datas/Defense/TowerInfo"));
        GDM::DefenseResInfoDic.emplace();
        IndexById(GDM::DefenseResInfoDic, ReadRows<DefenseResInfo>("Datas/Defense/DefenseRes"));
        GDM::TroopInfos = std::move(troops);
    }
}
