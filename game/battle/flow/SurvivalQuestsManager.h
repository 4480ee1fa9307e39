#pragma once
// The battle quests' recorder: the quest-relevant events of the battle in progress, by type, id (-1 the
// total over all ids) and operator, handed to the result screens, which send them with the report.
// The quests' progress itself is the server's.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/flow/SurvivalQuestsDynamicInfo.h"
#include "game/data/MapPassInfo.h"
#include "game/data/QuestsOperator.h"
#include "game/data/SurvivalCompleteType.h"

class SurvivalQuestsManager {
public:
    using BattleEventMap = MapPassInfo::BattleEventMap;

    // A new battle: nothing left over from the last one travels with this one's report.
    static void OnEnterBattle();
    // Applies the operator to the id's entry for that operator (absent counts as the value itself) and,
    // with `syncToTotal`, to the -1 entry of the type. An event that already names -1 counts once.
    static void OnBattleEvent(SurvivalCompleteType type, int id, int value, QuestsOperator op, bool syncToTotal);
    // The events so far (a copy), emptying the table.
    static BattleEventMap FinishBattleEvents();
    // Logs what the table still holds.
    static void OnExitBattle();
    // Quest-family hooks the server counts for itself: no effect in the client.
    static void OnQuestEvent(SurvivalCompleteType, int, int, QuestsOperator) {}
    static void OnQuestNewbie(SurvivalCompleteType, int, int, QuestsOperator) {}
    static void OnQuestActivityBattlePass(SurvivalCompleteType, int, QuestsOperator) {}
    static void OnOtherMissionAdd() {}
    static void OnOtherActivityBattlePassAdd() {}
    static void OnOtherSummerMissionAdd() {}
    // Only logs the two login dates.
    static void Init(const std::string& currentLoginDate, const std::string& lastLoginDate);

    // Flattens a quest block (condition type -> quest id -> progress) into `gameQuests` by quest id,
    // binding each progress record to the static record of its id (none when absent). The target holds
    // the block's own records. Nothing happens when any of the three is missing.
    template <class Block, class Target, class Statics>
    static void ToGameQuests(Block* quests, Target* gameQuests, const Statics* staticDatas) {
        if (!quests || !gameQuests || !staticDatas) return;
        gameQuests->clear();
        for (auto& [type, byId] : *quests) {
            for (auto& [id, info] : byId) {
                if (!info) continue;
                const auto found = staticDatas->find(id);
                info->StaticData = found == staticDatas->end() ? nullptr : found->second;
                (*gameQuests)[id] = info;
            }
        }
    }

    static bool InBattle() { return inBattle; }
    // The entry of (type, id, op); -1 when absent.
    static int Value(SurvivalCompleteType type, int id, QuestsOperator op);

    static BattleEventMap battleEvetns;
    // Kept in the local store under "PPKey_GameStats" by the player record.
    static std::map<SurvivalCompleteType, std::map<int, int>> GameStats;
    // Emptied at every battle entry; nothing fills it.
    static std::map<SurvivalCompleteType, std::map<int, int>> battleStats;
    // Created empty; nothing uses it.
    static std::vector<std::shared_ptr<SurvivalQuestsDynamicInfo>> cacheChangedQuests;
    // Between OnEnterBattle and OnExitBattle.
    static bool inBattle;
};
