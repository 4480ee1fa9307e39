/*
 * Accumulates battle events in one static table nested by type, id and operator, so Add and Max
 * entries of the same id never mix. OnEnterBattle empties the table, OnBattleEvent fills it and
 * FinishBattleEvents moves it out. Value and the log in OnExitBattle therefore see only what was
 * recorded since the last of those resets.
 */
#include "game/battle/flow/SurvivalQuestsManager.h"

#include <algorithm>
#include <utility>

#include "engine/base/Debug.h"
#include "game/core/Saturating.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/PayloadJson.h"

SC_STATIC(SurvivalQuestsManager, battleEvetns);
SC_STATIC(SurvivalQuestsManager, GameStats);
SC_STATIC(SurvivalQuestsManager, battleStats);
SC_STATIC(SurvivalQuestsManager, inBattle, false);
SC_STATIC(SurvivalQuestsManager, cacheChangedQuests);

namespace {

void Apply(json_record::InsertionMap<QuestsOperator, int>& entries, int value, QuestsOperator op) {
    auto found = entries.find(op);
    if (found == entries.end()) {
        entries[op] = value;
        return;
    }
    switch (op) {
        case QuestsOperator::Add: found->second = SaturatingAdd(found->second, value); break;
        case QuestsOperator::Max: found->second = std::max(found->second, value); break;
        // Any other operator overwrites, so the last value wins.
        default: found->second = value; break;
    }
}

}  // namespace

void SurvivalQuestsManager::OnEnterBattle() {
    inBattle = true;
    battleStats.clear();
    battleEvetns.clear();
}

void SurvivalQuestsManager::OnBattleEvent(SurvivalCompleteType type, int id, int value, QuestsOperator op,
                                          bool syncToTotal) {
    auto& byId = battleEvetns[type];
    Apply(byId[id], value, op);
    // Add of 2 for id 5, then 3 for id 7, leaves 5 under -1; with Max the same calls leave 3, the
    // highest single value.
    if (syncToTotal && id != -1) Apply(byId[-1], value, op);
}

SurvivalQuestsManager::BattleEventMap SurvivalQuestsManager::FinishBattleEvents() {
    // The table is moved out, so a second call straight after returns an empty map.
    return std::exchange(battleEvetns, {});
}

void SurvivalQuestsManager::Init(const std::string& currentLoginDate, const std::string& lastLoginDate) {
    engine::Debug::Log("SurvivalQuestsManager Init " + currentLoginDate + " " + lastLoginDate);
}

void SurvivalQuestsManager::OnExitBattle() {
    inBattle = false;
    engine::Debug::Log("OnExitBattle:" + payload_json::ToJson(battleEvetns));
}

int SurvivalQuestsManager::Value(SurvivalCompleteType type, int id, QuestsOperator op) {
    // Uses find at each level, since operator[] would insert empty entries that then travel with
    // the events.
    const auto byType = battleEvetns.find(type);
    if (byType == battleEvetns.end()) return -1;
    const auto byId = byType->second.find(id);
    if (byId == byType->second.end()) return -1;
    const auto entry = byId->second.find(op);
    return entry == byId->second.end() ? -1 : entry->second;
}
