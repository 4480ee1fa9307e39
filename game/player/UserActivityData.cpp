/*
 * Completes the activity block on the client. UpdateDatas assembles a season-one battle pass from
 * this block's level and experience and from the quests and shop blocks, then refreshes the
 * server's two seasons if present. BattlePassData chooses among the three.
 */
#include "game/player/UserActivityData.h"

#include "game/data/StaticDatas.h"
#include "game/player/UserQuestsData.h"
#include "game/player/UserShopData.h"

// Null only while none of the three exists. The pointer leads into this record and ends with it.
const UserBattlePassData* UserActivityData::BattlePassData() const {
    if (BattlePass) return &*BattlePass;
    if (LastBattlePassData) return &*LastBattlePassData;
    return S1BattlePassData ? &*S1BattlePassData : nullptr;
}

void UserActivityData::UpdateBattlePassOneData(const std::optional<QuestMap>& missions,
                                               const std::optional<std::map<int, GrowthFundTypeInfo>>& cells,
                                               const UserShopData* shop) {
    // A repeated call refills the existing record instead of making a second one.
    UserBattlePassData& season = S1BattlePassData ? *S1BattlePassData : S1BattlePassData.emplace();
    season.Id = -1;
    season.Name = season.Desc = "第一赛季";
    season.RpcId = season.GrowthDataId = "BattlePassSeasonOne";
    season.MissionDataId = season.QuestGroup = "BattlePassMission";
    season.Level = BattlePassLevel;
    season.LevelExp = BattlePassLevelExp;
    // Without a shop block both tiers count as not bought.
    season.IsBuyLow = shop && shop->IsBuyBattlePassSeasonOneLow;
    season.IsBuySenior = shop && shop->IsBuyBattlePassSeasonOneSenior;
    season.EndTime = StaticDatas::BattlePassSeasonOneEndTime;
    season.LowPlayId = "qx_battlepasslow_seasonone";
    season.SeniorPlayId = "qx_battlepasssenior_seasonone";
    // Set without comparing EndTime to a clock.
    season.IsExpired = true;
    season.UpdateDatas(missions, cells);
}

void UserActivityData::UpdateDatas(const UserQuestsData* quests, const UserShopData* shop) {
    static const std::optional<QuestMap> noMissions;
    static const std::optional<std::map<int, GrowthFundTypeInfo>> noCells;
    // A missing quests block is passed on as empty optionals, so season one is still built.
    UpdateBattlePassOneData(quests ? quests->BattlePassMission : noMissions, quests ? quests->BattlePassSeasonOne : noCells,
                            shop);
    if (BattlePass) BattlePass->UpdateDatas(noMissions, noCells);
    if (LastBattlePassData) LastBattlePassData->UpdateDatas(noMissions, noCells);
}

int UserActivityData::GetUserPropCount(int propId) const {
    if (!UserProps) return 0;
    auto found = UserProps->find(propId);
    return found != UserProps->end() ? found->second.Count : 0;
}
