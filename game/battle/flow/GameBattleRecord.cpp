/*
 * Collects one battle's statistics in a list of stretches plus totals for the whole battle. Init
 * opens the first stretch, a change of speed closes it and opens the next, and EndBattle closes
 * the last one and packs the report. currentBattleDetail points into the BattleDetails vector, so
 * it has to be set anew whenever the list grows or is cleared.
 */
#include "game/battle/flow/GameBattleRecord.h"

#include "engine/object/Time.h"
#include "game/battle/flow/GameWorld.h"
#include "game/data/GameDataManager.h"
#include "game/data/PayloadJson.h"
#include "game/meta/equipment/EquipSystem.h"
#include "game/server/GameHelper.h"

// The report's member list; the open stretch and the end flag stay out of it.
SC_JSON_RECORD(GameBattleRecord, BattleDetails, QuickCount, DeathCount, ReliveCount, MaxDamage, MaxBuffDamage,
               MaxDamageBulletId, TotalDamage, Equips, Attack, HP, BattleId, RealTimeStart, RealTimeEnd, TotalKillCount,
               TotalDiedCount, PickCount, DefenseScoreData)

namespace {

constexpr float kFoldSeconds = 30.0f;

// The count of a table's rows, or 0 without the table: the most keys a count by row id can reach.
template <class Table>
std::size_t RowsOf(const Table& table) {
    // Also 0 for a table that is not loaded; the reserve then asks for no room and counting still
    // works.
    return table ? table->size() : 0;
}

float BattleClock() {
    const GameWorld* world = GameWorld::Instance();
    return world ? world->BattleDuration : 0.0f;
}

}  // namespace

GameBattleRecord::GameBattleRecord() = default;

void GameBattleRecord::StartDetail(bool isQuicklyBattle, int wave) {
    GameBattleDetail& detail = BattleDetails.emplace_back();
    detail.Id = static_cast<int>(BattleDetails.size()) - 1;
    detail.StartTime = engine::Time::time();
    detail.RealTimeStart = engine::Time::realtimeSinceStartup();
    detail.BattleTime = BattleClock();
    detail.IsQuick = isQuicklyBattle;
    detail.Wave = wave;
    // Counted by troop and by skill id: room for every row, so that a count of a new id never grows them.
    detail.Enemies.reserve(RowsOf(GameDataManager::TroopInfoDic));
    detail.Skills.reserve(RowsOf(GameDataManager::EquipInfos()));
    // Taken after the append, which may have moved the whole list and left the former pointer
    // dangling.
    currentBattleDetail = &detail;
}

void GameBattleRecord::EndDetail(GameBattleDetail& detail) const {
    detail.EndTime = engine::Time::time();
    detail.RealTimeEnd = engine::Time::realtimeSinceStartup();
    // Measured on the battle clock, not as EndTime minus StartTime. With 6000 damage in 120 s of
    // battle clock the rate becomes 50; a stretch of no length or no damage keeps 0.
    detail.Duration = BattleClock() - detail.BattleTime;
    if (detail.Duration > 0 && detail.TotalDamage > 0) detail.DamageBySeconds = detail.TotalDamage / detail.Duration;
}

void GameBattleRecord::Init(const std::string& battleId, bool isQuicklyBattle) {
    isFinished = false;
    // Clearing destroys the element the open pointer refers to, so the pointer is dropped and
    // StartDetail sets it again.
    BattleDetails.clear();
    PickCount.clear();
    PickCount.reserve(RowsOf(GameDataManager::PropInfoDict));
    currentBattleDetail = nullptr;
    StartDetail(isQuicklyBattle, 0);
    RealTimeStart = engine::Time::realtimeSinceStartup();
    BattleId = battleId;
    if (const GameWorld* world = GameWorld::Instance()) {
        Attack = world->GetCurrentPanelAttack();
        HP = static_cast<float>(world->GetCurrentPanelHp());
    }
    Equips = EquipSystem::GetEquipDynamicDataList();
}

void GameBattleRecord::ChangeBattleSpeed(bool isQuicklyBattle, int wave) {
    if (isFinished || !currentBattleDetail) return;
    // A stretch begun at clock 100 absorbs a switch at 125, since 25 is below 30, and a switch at
    // 130 opens a new one. A folded stretch keeps its start and its wave, and QuickCount does not
    // rise.
    if (BattleClock() - currentBattleDetail->BattleTime < kFoldSeconds) {
        currentBattleDetail->IsQuick = isQuicklyBattle;
        ++currentBattleDetail->ChangeTimeCount;
        return;
    }
    // Closed before the next one is opened: the append in StartDetail may move the list and
    // invalidate this reference.
    EndDetail(*currentBattleDetail);
    StartDetail(isQuicklyBattle, wave);
    ++QuickCount;
}

void GameBattleRecord::UpdateHealth(float hp) {
    if (isFinished || !currentBattleDetail) return;
    currentBattleDetail->RecoverHP += hp;
}

void GameBattleRecord::UpdateEnemyKilled(int enemyId) {
    if (isFinished) return;
    if (currentBattleDetail) {
        ++currentBattleDetail->Enemies[enemyId];
        ++currentBattleDetail->EnemyCount;
    }
    // Outside the stretch test, so a kill before Init still counts in the battle's total.
    ++TotalKillCount;
}

void GameBattleRecord::UpdateEnemyDied() {
    if (!isFinished) ++TotalDiedCount;
}

void GameBattleRecord::UpdatePickCount(int propId) {
    if (!isFinished) ++PickCount[propId];
}

void GameBattleRecord::UpdatePlayerDead() {
    if (!isFinished) ++DeathCount;
}

void GameBattleRecord::UpdatePlayerRelive(float hp) {
    if (isFinished) return;
    ++ReliveCount;
    // The revival itself is counted without an open stretch, but its health has nowhere to go then
    // and is left out.
    if (currentBattleDetail) currentBattleDetail->RecoverHP += hp;
}

void GameBattleRecord::UpdateSkill(int skillId) {
    if (isFinished || !currentBattleDetail) return;
    ++currentBattleDetail->Skills[skillId];
}

std::string GameBattleRecord::ToJson() const { return payload_json::ToJson(*this, payload_json::Form::Full); }

std::optional<std::string> GameBattleRecord::EndBattle() {
    // A second call finds no open stretch and leaves the end times as they are, which is why it
    // packs the same text.
    if (currentBattleDetail) {
        RealTimeEnd = engine::Time::realtimeSinceStartup();
        EndDetail(*currentBattleDetail);
        currentBattleDetail = nullptr;
    }
    isFinished = true;
    return GameHelper::CompressToBase64(ToJson());
}
