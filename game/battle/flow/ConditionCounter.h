#pragma once
// The rules by which a counted battle event (type, id, value, operator) advances a list of goal
// conditions, shared by the spawn events and the in-battle achievements. The owner keeps, per
// condition, a progress value and a time-window tracker, side by side with the conditions.
//
//   - A count applies to a condition of the same type whose Id is -1, equals the id, or whose Ids
//     list holds it.
//   - Without a window (CheckDuration < 0) the progress changes by the operator: Add sums, Max keeps
//     the larger, Replace overwrites. With a window (CheckDuration >= 0) the value goes to the tracker.
//   - A condition with CheckDuration > 0 holds by its window: HealthPercent when every record in the
//     window passes the comparison, DamagePerSecond when the window's sum / CheckDuration does; both
//     need two records and a whole window of battle time; any other type never holds by a window.
//     Otherwise it holds when the progress passes the comparison against Count.
//   - In CheckOne every condition of the list receives the count, also those after one that does not
//     hold yet, so no event is lost while an earlier condition waits. (The achievements walk their list
//     with Feed and Holds and stop at the first condition that fails.)

#include <algorithm>
#include <vector>

#include "game/battle/flow/DurationConditionTracker.h"
#include "game/data/QuestConditionInfo.h"
#include "game/data/QuestsOperator.h"
#include "game/data/SurvivalCompleteType.h"

class ConditionCounter {
public:
    struct Count {
        SurvivalCompleteType type;
        int id;
        float value;
        QuestsOperator op;
    };

    static bool Applies(const QuestConditionInfo& condition, SurvivalCompleteType type, int id) {
        if (condition.Type != type) return false;
        if (condition.Id == -1 || condition.Id == id) return true;
        return condition.Ids && std::find(condition.Ids->begin(), condition.Ids->end(), id) != condition.Ids->end();
    }
    // The progress after the value, by the operator; an unknown operator leaves it.
    static float Apply(float progress, float value, QuestsOperator op);
    // The time-window test of one condition.
    static bool CheckOneDuration(const DurationConditionTracker& tracker, const QuestConditionInfo& condition);
    static bool Holds(const QuestConditionInfo& condition, float progress, const DurationConditionTracker& tracker);
    // Feeds a count that applies to the condition: into its progress, or its window at battle time `now`.
    static void Feed(const QuestConditionInfo& condition, float& progress, DurationConditionTracker& tracker,
                     const Count& count, float now);
    // Feeds the count into the list at battle time `now`; true when every condition holds. A progress
    // list that does not match the conditions starts again from 0; the trackers are sized to them.
    static bool CheckOne(const std::vector<QuestConditionInfo>& conditions, std::vector<float>& progress,
                         std::vector<DurationConditionTracker>& trackers, const Count& count, float now);
    // A fresh start for the list: every progress 0, every tracker empty.
    static void Reset(const std::vector<QuestConditionInfo>& conditions, std::vector<float>& progress,
                      std::vector<DurationConditionTracker>& trackers);
};
