// The prop, soul, mount, quest and first activity tables.

#include <unordered_map>

#include "game/battle/flow/SurvivalQuestsStaticData.h"
#include "game/data/DropEqipment.h"
#include "game/data/EquipInfo.h"
#include "game/data/GameDataManager.LoadTables.h"
#include "game/data/PropAction.h"
#include "game/data/PropInfo.h"
#include "game/data/RewardInfo.h"
#include "game/meta/shop/ActivityShopInfo.h"

// Fills the prop, soul, mount, quest and first activity tables held as static members of
// GameDataManager. Rows are read into a local list first, the dictionaries and filtered lists are
// built from it, and the list is then moved into its member. Lists and dictionaries share the same
// records, so a change made through one is seen through the other. Apart from LoadTalentInfos,
// whose call is unconditional here, a block is skipped once the member it tests is set.
SC_TABLE_READER(GameDataManager::List<PropInfo>);
SC_TABLE_READER(GameDataManager::List<DropEqipment>);
SC_TABLE_READER(GameDataManager::List<SurvivalQuestsStaticData>);
SC_TABLE_READER(GameDataManager::List<ActivityShopInfo>);
SC_TABLE_READER(GameDataManager::List<RewardInfo>);

using namespace game_data_load;

// ---- rows 42 to 51: props, souls, mounts, talents, quests and the first activity tables ----
void game_data_load::LoadProps() {
    // PropInfos guards the whole function and is assigned last. If a read throws, it stays unset
    // and the next call starts over.
    if (GDM::PropInfos) return;
    auto props = RequireRows<PropInfo>("Datas/Survival/Props");
    constexpr std::string_view dropTable = "Datas/BossPartyDropProbaility";
    auto drops = RequireRows<DropEqipment>(dropTable);
    std::unordered_map<int, float> dropDic;
    for (std::size_t i = 0; i < drops.size(); ++i) {
        // A repeated PropID throws here, before any shared member has been touched.
        InsertUnique(dropDic, drops[i]->PropID, drops[i]->Probability, dropTable, i, "PropID");
    }
    // emplace() also discards what an earlier, interrupted call left behind, so the push_backs
    // below cannot double the entries.
    GDM::PropInfoDict.emplace();
    GDM::DropPropInfos.emplace();
    GDM::DropMagnetPropInfos.emplace();
    GDM::DropHealthPropInfos.emplace();
    GDM::DropBossPartyEquipmentPiece.emplace();
    for (const auto& prop : props) {
        (*GDM::PropInfoDict)[prop->Id] = prop;
        // A prop of rarity 0 can be looked up by id but is kept out of the general, magnet and
        // health drop lists. A Magnet prop of rarity 1 lands in both the general and the magnet
        // list.
        if (prop->Rarity >= 1) {
            GDM::DropPropInfos->push_back(prop);
            if (prop->Action == PropAction::Magnet) GDM::DropMagnetPropInfos->push_back(prop);
            if (prop->Action == PropAction::HP) GDM::DropHealthPropInfos->push_back(prop);
        }
        // Outside the rarity test on purpose of the filter: a RandomMaterial prop of rarity 0 is
        // listed here too.
        if (prop->Action == PropAction::RandomMaterial) GDM::DropBossPartyEquipmentPiece->push_back(prop);
    }
    GDM::PropBossPartyEqupimentProDic = std::move(dropDic);
    GDM::PropBossPartyEqupimentPro = std::move(drops);
    GDM::PropInfos = std::move(props);
}

void game_data_load::LoadSoulsToActivities() {
    if (!GDM::SoulInfos) {
        auto souls = RequireRows<EquipInfo>("Datas/Skills/Souls");
        GDM::SoulInfoDict.emplace();
        for (const auto& soul : souls) {
            // A soul without a weapon list gets a list of one: addEvolvedWeapon 7 becomes {7}. A
            // list that is present but empty stays empty.
            if (!soul->WeaponIds) soul->WeaponIds = std::vector<int>{soul->addEvolvedWeapon};
            (*GDM::SoulInfoDict)[soul->ID] = soul;
        }
        GDM::SoulInfos = std::move(souls);
    }
    if (!GDM::MountInfos) {
        auto mounts = RequireRows<EquipInfo>("Datas/Mounts");
        GDM::MountInfoDict.emplace();
        // If two mounts share an ID, the later row wins in the dictionary while the list keeps
        // both.
        IndexInto(GDM::MountInfoDict, mounts, &EquipInfo::ID);
        GDM::MountInfos = std::move(mounts);
    }
    GDM::LoadTalentInfos(false);
    if (!GDM::SurvivalQuestsStaticDatas) {
        auto quests = RequireRows<SurvivalQuestsStaticData>("Datas/Quest/QuestsStaticData");
        GDM::SurvivalQuestsStaticDataDic.emplace();
        IndexById(GDM::SurvivalQuestsStaticDataDic, quests);
        GDM::SurvivalQuestsStaticDatas = std::move(quests);
    }
    if (!GDM::GoldPigInfos) GDM::GoldPigInfos = RequireRows<ActivityShopInfo>("Datas/Activity/GoldPig");
    if (!GDM::LimitTimeGiftInfos) {
        auto gifts = RequireRows<ActivityShopInfo>("Datas/Activity/DiscountGiftData");
        GDM::LimitTimeGiftShopDic.emplace();
        // Maps PlayId straight to the reward; for a repeated PlayId the last row's reward stays.
        for (const auto& gift : gifts) (*GDM::LimitTimeGiftShopDic)[gift->PlayId] = gift->Reward;
        GDM::LimitTimeGiftInfos = std::move(gifts);
    }
    if (!GDM::RechargeGiftFirstInfos) {
        GDM::RechargeGiftFirstInfos = RequireRows<ActivityShopInfo>("Datas/Activity/RechargeGiftFirst");
    }
    // No list is kept for this table, so the dictionary is its own guard and is published only
    // when complete.
    if (!GDM::RandomChestRewardInfoDic) {
        auto rewards = RequireRows<RewardInfo>("Datas/Activity/CNewYearDraw");
        GDM::Dict<int, RewardInfo> dict;
        for (const auto& reward : rewards) dict[reward->Id] = reward;
        GDM::RandomChestRewardInfoDic = std::move(dict);
    }
}
