/*
 * Flattens the nested quest maps into UserData's maps by quest id, linking static records on the
 * way. Quest objects are shared, not copied, so a change through either map shows in both.
 */
#include "game/player/UserQuestsData.h"

#include <string>

#include "engine/base/Debug.h"
#include "game/data/GameDataManager.h"
#include "game/player/UserData.h"

void UserQuestsData::ToGameQuests(const std::optional<QuestMap>& source, FlatQuestMap* target,
                                  const QuestStaticMap* statics) {
    if (!source || !target || !statics) return;
    // Reached only with all three present, so a present but empty source still empties the target.
    target->clear();
    for (const auto& [type, quests] : *source) {
        for (const auto& [id, quest] : quests) {
            if (!quest) continue;
            // The quest's own Id decides, not the inner map's key: key 5 holding Id 7 lands under
            // 7.
            auto found = statics->find(quest->Id);
            quest->StaticData = found != statics->end() ? found->second : nullptr;
            // Each id should come once; a repeat replaces the earlier entry rather than losing the rest.
            auto [entry, added] = target->insert_or_assign(quest->Id, quest);
            // Types are walked in ascending order, so the repeat under the higher type wins.
            if (!added) engine::Debug::LogWarning("Quest " + std::to_string(quest->Id) + " is listed twice; the last one is kept");
        }
    }
}

void UserQuestsData::UpdateDatas() const {
    // Points into the optional without copying; null makes ToGameQuests leave that target as it
    // was.
    auto table = [](const auto& dic) -> const QuestStaticMap* { return dic ? &*dic : nullptr; };
    ToGameQuests(Quests, &UserData::SurvivalQuestsDynamicInfoDic, table(GameDataManager::SurvivalQuestsStaticDataDic));
    ToGameQuests(NewbieSeven, &UserData::NewbieSevenDynamicInfoDic, table(GameDataManager::NewbieSevenStaticDataDic));
    ToGameQuests(SummerSurfMission, &UserData::MatchMissionDynamicInfoDic,
                 UserData::SummerMissionStaticDataDic ? UserData::SummerMissionStaticDataDic() : nullptr);
    ToGameQuests(CNewYearMission, &UserData::CNewYearMissionDynamicInfoDic,
                 table(GameDataManager::CNewYearMissionStaticDataDic));
}
