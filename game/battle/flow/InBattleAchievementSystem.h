#pragma once
// The in-battle achievements: conditions on the battle's counted events, reached at most once a battle;
// each reached one is announced and, once its card has shown, adds score that fills a row of chests. An
// opened chest draws rewards whose buffs join the hero's artifact record. Switched on by
// StaticDatas::IsBattleAchievementOpen: every feeder checks it before calling Check. Main thread only.

#include <memory>
#include <unordered_map>
#include <vector>

#include "game/battle/flow/InBattleAchievementChestData.h"
#include "game/battle/flow/InBattleAchievementDynamicInfo.h"
#include "game/battle/flow/InBattleAchievementRewardData.h"
#include "game/battle/flow/InBattleAchievementStaticData.h"
#include "game/data/QuestsOperator.h"
#include "game/data/SurvivalCompleteType.h"

class InBattleAchievementSystem {
public:
    using StaticData = std::shared_ptr<const InBattleAchievementStaticData>;
    using RewardData = std::shared_ptr<const InBattleAchievementRewardData>;

    // Rewards drawn from an opened chest.
    static constexpr int ChestRewardCount = 3;

    // ---- Tables (for the process) ----
    // Reads the three tables; a missing one leaves its list empty.
    static void LoadStaticDatas();
    // Replaces the tables with these records, as the loader does with the files'.
    static void SetStaticDatas(std::vector<InBattleAchievementStaticData> achievements,
                               std::vector<InBattleAchievementChestData> chests,
                               std::vector<InBattleAchievementRewardData> rewards);
    static const std::vector<StaticData>& AchievementDatas() { return inBattleAchievementStaticDatas; }
    static const std::vector<InBattleAchievementChestData>& ChestScores() { return chestScores; }

    // ---- The battle ----
    // Every achievement open again, score and chest back to the start.
    static void Init();
    // Feeds one counted event; reached achievements are announced with "EventShowInBattleAchievementTips".
    static void Check(SurvivalCompleteType type, int id, float value, QuestsOperator op);
    // A reached achievement's score, once its card has shown; fills at most one chest a call.
    static void AddScore(int score);
    // Publishes (score, current chest's score) with "EventUpdateInBattleAchievementScore".
    static void UpdateHUD();
    // The filled chest that can be opened, -1 for none (nor once it has been opened).
    static int GetCanOpenChestIndex();
    // None for an index outside the chest list.
    static const InBattleAchievementChestData* GetChestData(int index);
    // Up to three distinct rewards of the chest's pool in draw order (fewer when the pool is short).
    static std::vector<RewardData> GetRewardsByChestGroup(int index);
    // The chosen reward of the chest that can be opened: its buffs join the hero's artifact record and
    // the chest counts as opened.
    static void OnSelectedReward(int rewardId);
    // None for an id the battle does not hold.
    static const InBattleAchievementDynamicInfo* GetInBattleAchievementDynamicInfo(int id);

    static int Score() { return score; }
    static int CurrentChestIndex() { return currentChestIndex; }

    // ---- State, public for the statics registry; only this system touches it ----
    static std::vector<StaticData> inBattleAchievementStaticDatas;
    static std::vector<InBattleAchievementChestData> chestScores;
    static std::vector<RewardData> inBattleAchievementRewardDatas;
    static std::unordered_map<int, RewardData> inBattleAchievementRewardDatasDic;
    static std::unordered_map<int, std::vector<RewardData>> inBattleAchievementRewardDicByChestGroup;
    // The battle's achievements in the order first met, and where each id sits.
    static std::vector<InBattleAchievementDynamicInfo> inBattleAchievements;
    static std::unordered_map<int, std::size_t> achievementIndex;
    static int score;
    static int currentChestIndex;
    static std::vector<bool> openedChests;
};
