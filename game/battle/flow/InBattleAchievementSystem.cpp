/*
 * Counts battle events against a table of achievements and turns the reached ones into chests and
 * hero buffs. SetStaticDatas builds the shared records, and Init must follow it, since it derives
 * the per-battle progress, score and opened flags from those tables. Check only marks and
 * announces an achievement; its score arrives separately through AddScore, which moves
 * currentChestIndex along. GetCanOpenChestIndex reads that position, and OnSelectedReward relies
 * on it to decide which chest a choice uses up. All of it is static state, shared by every caller.
 */
#include "game/battle/flow/InBattleAchievementSystem.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/base/Debug.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/flow/ConditionCounter.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Format.h"
#include "game/core/MathUtils.h"
#include "game/core/Saturating.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/DataFiles.h"
#include "game/data/Texts.h"
#include "game/meta/equipment/EquipSystem.h"
#include "game/meta/roles/TroopSystem.h"

SC_STATIC(InBattleAchievementSystem, inBattleAchievementStaticDatas);
SC_STATIC(InBattleAchievementSystem, chestScores);
SC_STATIC(InBattleAchievementSystem, inBattleAchievementRewardDatas);
SC_STATIC(InBattleAchievementSystem, inBattleAchievementRewardDatasDic);
SC_STATIC(InBattleAchievementSystem, inBattleAchievementRewardDicByChestGroup);
SC_STATIC(InBattleAchievementSystem, inBattleAchievements);
SC_STATIC(InBattleAchievementSystem, achievementIndex);
SC_STATIC(InBattleAchievementSystem, score, 0);
SC_STATIC(InBattleAchievementSystem, currentChestIndex, 0);
SC_STATIC(InBattleAchievementSystem, openedChests);

namespace {

// A table that cannot be read costs only its own list: an exception is logged here and an empty
// vector returned, so the other tables still load.
template <class T>
std::vector<T> ReadTable(const char* name) {
    try {
        if (auto table = DataFiles::ReadDataServiceRequest<std::vector<T>>(name)) return std::move(*table);
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("InBattleAchievementSystem: ") + name + " unreadable: " + error.what());
    }
    return {};
}

}  // namespace

void InBattleAchievementSystem::LoadStaticDatas() {
    SetStaticDatas(ReadTable<InBattleAchievementStaticData>("Datas/InBattleAchievementData"),
                   ReadTable<InBattleAchievementChestData>("Datas/InBattleAchievementChestData"),
                   ReadTable<InBattleAchievementRewardData>("Datas/InBattleAchievementRewardData"));
}

// Rebuilds the lookups from scratch but leaves the battle's state alone. Achievements already
// running hold their own shared_ptr, so their old records stay alive until Init replaces them.
void InBattleAchievementSystem::SetStaticDatas(std::vector<InBattleAchievementStaticData> achievements,
                                               std::vector<InBattleAchievementChestData> chests,
                                               std::vector<InBattleAchievementRewardData> rewards) {
    inBattleAchievementStaticDatas.clear();
    for (auto& record : achievements)
        inBattleAchievementStaticDatas.push_back(std::make_shared<const InBattleAchievementStaticData>(std::move(record)));
    chestScores = std::move(chests);
    inBattleAchievementRewardDatas.clear();
    inBattleAchievementRewardDatasDic.clear();
    inBattleAchievementRewardDicByChestGroup.clear();
    for (auto& record : rewards) {
        auto reward = std::make_shared<const InBattleAchievementRewardData>(std::move(record));
        inBattleAchievementRewardDatas.push_back(reward);
        // With a repeated id the last row wins here, while the list and the chest pools keep both
        // rows.
        inBattleAchievementRewardDatasDic[reward->Id] = reward;
        // A reward without chest groups can still be found by id but is never drawn.
        if (!reward->ChestGroupIndexs) continue;
        // Indexes {0, 2} put the same shared record into pools 0 and 2.
        for (int index : *reward->ChestGroupIndexs) inBattleAchievementRewardDicByChestGroup[index].push_back(reward);
    }
    if (chestScores.empty() && !inBattleAchievementStaticDatas.empty())
        engine::Debug::LogError("InBattleAchievementSystem: no chest rows; scores are not kept");
}

void InBattleAchievementSystem::Init() {
    inBattleAchievements.clear();
    achievementIndex.clear();
    for (const StaticData& record : inBattleAchievementStaticDatas) {
        InBattleAchievementDynamicInfo info;
        info.Id = record->Id;
        info.QuestsState = QuestsState::Doing;
        info.StaticData = record;
        // Without conditions the progress lists stay empty, and Check passes the achievement over.
        if (record->Conditions) ConditionCounter::Reset(*record->Conditions, info.ProgressList, info.ConditionTrackers);
        // A later record of the same id takes the earlier one's place.
        const auto [at, added] = achievementIndex.try_emplace(record->Id, inBattleAchievements.size());
        // Ids 5, 7, 5 give two entries: the third record overwrites slot 0, so the indexes already
        // handed out stay right.
        if (added) {
            inBattleAchievements.push_back(std::move(info));
        } else {
            inBattleAchievements[at->second] = std::move(info);
        }
    }
    score = 0;
    currentChestIndex = 0;
    openedChests.assign(chestScores.size(), false);
}

namespace {

// Feeds the event to the matching conditions and tells whether all of them hold. The caller must
// have checked StaticData and Conditions; progress and trackers are read by the condition's
// position, so both lists must be as long as the conditions. An empty condition list holds at the
// first event of any type.
bool Evaluate(InBattleAchievementDynamicInfo& info, const ConditionCounter::Count& count) {
    const std::vector<QuestConditionInfo>& conditions = *info.StaticData->Conditions;
    // The walk stops at the first condition that does not hold: later ones miss this event.
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        const QuestConditionInfo& condition = conditions[i];
        float& progress = info.ProgressList[i];
        DurationConditionTracker& tracker = info.ConditionTrackers[i];
        // An Id of -1 matches every id of the type. A condition the event does not concern is not
        // fed, but it must still hold for the walk to go on.
        if (condition.Type == count.type && (condition.Id == -1 || condition.Id == count.id))
            ConditionCounter::Feed(condition, progress, tracker, count, GameWorld::GameTime);
        if (!ConditionCounter::Holds(condition, progress, tracker)) return false;
    }
    return true;
}

}  // namespace

void InBattleAchievementSystem::Check(SurvivalCompleteType type, int id, float value, QuestsOperator op) {
    const ConditionCounter::Count event{type, id, value, op};
    for (InBattleAchievementDynamicInfo& info : inBattleAchievements) {
        if (info.QuestsState != QuestsState::Doing || !info.StaticData || !info.StaticData->Conditions) continue;
        if (!Evaluate(info, event)) continue;
        info.QuestsState = QuestsState::Finished;
        // The state leaves Doing before the event goes out, so a handler that leads to another
        // Check cannot announce the same achievement again.
        info.QuestsState = QuestsState::Rewarded;
        EventDispatcher::TriggerEvent(Texts::EventShowInBattleAchievementTips, info.StaticData);
    }
}

// Adds to the current chest and carries the surplus over. With targets 10 and 20, a score of 8
// plus 5 makes 13: chest 0 is filled, the score becomes 3 and the current chest is 1. In the last
// chest the score is capped at the target instead.
void InBattleAchievementSystem::AddScore(int gained) {
    if (chestScores.empty()) return;
    const int last = static_cast<int>(chestScores.size()) - 1;
    const int target = chestScores[static_cast<std::size_t>(currentChestIndex)].Score;
    // Once the last chest is full, further score is dropped and the HUD is not told.
    if (currentChestIndex == last && score >= target) return;
    score = SaturatingAdd(score, gained);
    if (score >= target) {
        if (currentChestIndex == last) {
            score = target;
        } else {
            score -= target;
            ++currentChestIndex;
        }
    }
    UpdateHUD();
}

void InBattleAchievementSystem::UpdateHUD() {
    if (chestScores.empty()) return;
    EventDispatcher::TriggerEvent(Texts::EventUpdateInBattleAchievementScore, score,
                                  chestScores[static_cast<std::size_t>(currentChestIndex)].Score);
}

// The current chest counts only when full; otherwise the one before it is the latest filled. With
// targets 10 and 20, index 1 and score 3 offer chest 0, while index 1 and score 20 offer chest 1.
// At index 0 and not full the result is -1.
int InBattleAchievementSystem::GetCanOpenChestIndex() {
    if (chestScores.empty()) return -1;
    const bool full = score >= chestScores[static_cast<std::size_t>(currentChestIndex)].Score;
    const int index = full ? currentChestIndex : currentChestIndex - 1;
    if (index < 0 || (static_cast<std::size_t>(index) < openedChests.size() && openedChests[static_cast<std::size_t>(index)]))
        return -1;
    return index;
}

const InBattleAchievementChestData* InBattleAchievementSystem::GetChestData(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= chestScores.size()) return nullptr;
    // Points into chestScores, so it must not be kept across SetStaticDatas.
    return &chestScores[static_cast<std::size_t>(index)];
}

std::vector<InBattleAchievementSystem::RewardData> InBattleAchievementSystem::GetRewardsByChestGroup(int index) {
    std::vector<RewardData> drawn;
    const auto found = inBattleAchievementRewardDicByChestGroup.find(index);
    const int held = found == inBattleAchievementRewardDicByChestGroup.end() ? 0 : static_cast<int>(found->second.size());
    if (held < ChestRewardCount) {
        engine::Debug::LogWarning(Format("InBattleAchievementSystem: chest group {0} holds {1} rewards, fewer than {2}",
                                         index, held, ChestRewardCount));
    }
    // Must come before the draw: for an unknown group, found is the end iterator and cannot be
    // dereferenced.
    if (held == 0) return drawn;
    // The positions index the pool unchecked, so each must be below held.
    for (int position : MathUtils::GetRandomIndexs(held, ChestRewardCount))
        drawn.push_back(found->second[static_cast<std::size_t>(position)]);
    return drawn;
}

void InBattleAchievementSystem::OnSelectedReward(int rewardId) {
    const int chest = GetCanOpenChestIndex();
    if (chest < 0) {
        engine::Debug::LogWarning(Format("InBattleAchievementSystem: reward {0} chosen with no chest to open", rewardId));
        return;
    }
    const auto found = inBattleAchievementRewardDatasDic.find(rewardId);
    // An unknown id returns before the chest is marked, so the player can still choose.
    if (found == inBattleAchievementRewardDatasDic.end()) {
        engine::Debug::LogWarning(Format("InBattleAchievementSystem: no reward {0}", rewardId));
        return;
    }
    // Each chest gives its reward once.
    if (openedChests.size() < chestScores.size()) openedChests.resize(chestScores.size(), false);
    // Marked whether or not a world exists or the reward has buffs: a valid choice uses up the
    // chest either way.
    openedChests[static_cast<std::size_t>(chest)] = true;
    GameWorld* world = GameWorld::Instance();
    const RewardData& reward = found->second;
    if (world && reward->BuffIds) {
        for (int buffId : *reward->BuffIds) {
            const auto buff = EquipSystem::EquipBuffDic.find(buffId);
            // A buff id missing from the equipment table is skipped and the remaining ones still
            // apply.
            if (buff == EquipSystem::EquipBuffDic.end() || !buff->second) continue;
            TroopSystem::AddArtifactBuffToInflunceData(world->ArtifactProperty, GameWorld::CurrentPlayer.Get(), *buff->second);
        }
    }
    UpdateHUD();
}

const InBattleAchievementDynamicInfo* InBattleAchievementSystem::GetInBattleAchievementDynamicInfo(int id) {
    const auto found = achievementIndex.find(id);
    // The pointer goes into the battle's vector and is void after the next Init.
    return found == achievementIndex.end() ? nullptr : &inBattleAchievements[found->second];
}
