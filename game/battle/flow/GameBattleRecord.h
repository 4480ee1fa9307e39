#pragma once
// The statistics of one battle: the hero's damage, kills, deaths, revivals, picks and skills, cut into
// stretches at each change of battle speed. Made at battle set-up, started by Init at battle start and
// closed by EndBattle into the report's `Stats` text; after that every update is ignored.
//
// Updates before Init find no open stretch: the stretch counters ignore them, the record's own count.

#include <optional>
#include <string>
#include <vector>

#include "game/battle/flow/GameBattleDetail.h"
#include "game/data/JsonRecord.h"
#include "game/meta/equipment/EquipDynamicData.h"

class GameBattleRecord {
public:
    GameBattleRecord();

    void Init(const std::string& battleId, bool isQuicklyBattle);
    // Within 30 s of battle clock of the open stretch's start the switch is folded into it (its speed
    // becomes the new one); otherwise a new stretch opens at `wave`.
    void ChangeBattleSpeed(bool isQuicklyBattle, int wave);
    // A hit by the hero: bulletId is the bullet's weapon id (0 without a weapon record) or -1 without a
    // bullet; below 1 it counts as buff damage.
    void UpdateDamage(double damage, int bulletId) {
        if (isFinished || !currentBattleDetail) return;
        GameBattleDetail& detail = *currentBattleDetail;
        if (bulletId < 1) {
            if (damage > detail.MaxBuffDamage) detail.MaxBuffDamage = damage;
            if (damage > MaxBuffDamage) MaxBuffDamage = damage;
        } else {
            if (damage > detail.MaxDamage) detail.MaxDamage = damage;
            if (damage > MaxDamage) {
                MaxDamage = damage;
                MaxDamageBulletId = bulletId;
            }
        }
        detail.TotalDamage += damage;
        TotalDamage += damage;
    }
    // Health the hero healed (after its heal factors, not capped at the missing health).
    void UpdateHealth(float hp);
    // A non-friendly actor of that kind died.
    void UpdateEnemyKilled(int enemyId);
    // An enemy-group actor died in play (not removed by destruction).
    void UpdateEnemyDied();
    void UpdatePickCount(int propId);
    void UpdatePlayerDead();
    void UpdatePlayerRelive(float hp);
    void UpdateSkill(int skillId);
    // Closes the record: the Base64 text of the LZ4 block of its JSON, or none when packing failed. A
    // second call gives the same text.
    std::optional<std::string> EndBattle();
    // The record's JSON text as EndBattle packs it.
    std::string ToJson() const;

    std::vector<GameBattleDetail> BattleDetails;
    int QuickCount = 0;
    int DeathCount = 0;
    int ReliveCount = 0;
    double MaxDamage = 0;
    double MaxBuffDamage = 0;
    int MaxDamageBulletId = 0;
    double TotalDamage = 0;
    std::vector<EquipDynamicData> Equips;
    double Attack = 0;
    float HP = 0;
    std::string BattleId;
    float RealTimeStart = 0;
    float RealTimeEnd = 0;
    int TotalKillCount = 0;
    int TotalDiedCount = 0;
    json_record::InsertionMap<int, int> PickCount;
    // The defense level's score, filled when the battle ends; none outside defense battles.
    std::optional<std::string> DefenseScoreData;

    // The open stretch (an element of BattleDetails); none before Init and after the end.
    GameBattleDetail* currentBattleDetail = nullptr;
    bool isFinished = false;

private:
    void StartDetail(bool isQuicklyBattle, int wave);
    void EndDetail(GameBattleDetail& detail) const;
};
