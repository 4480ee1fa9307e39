/*
 * Advances goal conditions by counted events and tells whether they hold. Feed writes a count
 * either to the caller's progress value or to its window tracker, and Holds reads the one that
 * decides the condition. CheckOne runs the two over three lists matched by index, after giving
 * them equal length. No state is kept here, so the same three lists have to come back with every
 * call for one set of goals.
 */
#include "game/battle/flow/ConditionCounter.h"

#include <algorithm>

float ConditionCounter::Apply(float progress, float value, QuestsOperator op) {
    switch (op) {
        case QuestsOperator::Add: return progress + value;
        case QuestsOperator::Max: return std::max(progress, value);
        case QuestsOperator::Replace: return value;
    }
    return progress;
}

// Reached from Holds with a window above 0, which keeps the division below valid. A sum of 1000
// over a window of 5 s gives 200, and that rate is compared with Count.
bool ConditionCounter::CheckOneDuration(const DurationConditionTracker& tracker, const QuestConditionInfo& condition) {
    const float window = condition.CheckDuration;
    const float target = static_cast<float>(condition.Count);
    return tracker.CheckCondition([&](const DurationConditionTracker& records) {
        // Two records at least, and the battle has lasted one window.
        if (records.Count() < 2 || records.Back().Timestamp < window) return false;
        switch (condition.Type) {
            // Every record of the window passes the comparison (the tracker counts those that fail).
            case SurvivalCompleteType::HealthPercent: return records.AllPass();
            case SurvivalCompleteType::DamagePerSecond:
                return CompareByType(condition.Comparer, static_cast<float>(records.Sum() / window), target);
            default: return false;
        }
    });
}

bool ConditionCounter::Holds(const QuestConditionInfo& condition, float progress,
                             const DurationConditionTracker& tracker) {
    if (condition.CheckDuration > 0) return CheckOneDuration(tracker, condition);
    return CompareByType(condition.Comparer, progress, static_cast<float>(condition.Count));
}

void ConditionCounter::Feed(const QuestConditionInfo& condition, float& progress, DurationConditionTracker& tracker,
                            const Count& count, float now) {
    if (condition.CheckDuration < 0) {
        progress = Apply(progress, count.value, count.op);
        return;
    }
    // The tracker runs this test when a record enters and again when it leaves, so it must give
    // the same answer both times or the count of failing records drifts.
    tracker.AddRecord(count.value, now, condition.CheckDuration, [&](float value) {
        return CompareByType(condition.Comparer, value, static_cast<float>(condition.Count));
    });
}

void ConditionCounter::Reset(const std::vector<QuestConditionInfo>& conditions, std::vector<float>& progress,
                             std::vector<DurationConditionTracker>& trackers) {
    progress.assign(conditions.size(), 0.0f);
    trackers.resize(conditions.size());
    // The resize keeps trackers that already exist together with their records, so they have to be
    // emptied one by one.
    for (DurationConditionTracker& tracker : trackers) tracker.Clear();
}

bool ConditionCounter::CheckOne(const std::vector<QuestConditionInfo>& conditions, std::vector<float>& progress,
                                std::vector<DurationConditionTracker>& trackers, const Count& count, float now) {
    // A restored progress comes without its trackers; neither list is longer than the conditions.
    if (progress.size() != conditions.size()) progress.assign(conditions.size(), 0.0f);
    if (trackers.size() != conditions.size()) trackers.resize(conditions.size());
    bool all = true;
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        const QuestConditionInfo& condition = conditions[i];
        // Fed before the test below, so the count that completes a goal is seen in the same call.
        if (Applies(condition, count.type, count.id)) Feed(condition, progress[i], trackers[i], count, now);
        // Once one fails the list fails; the rest only take the count.
        if (all && !Holds(condition, progress[i], trackers[i])) all = false;
    }
    return all;
}
