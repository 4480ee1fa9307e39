#pragma once
// What the owner of a goal keeps for each of its conditions: the running progress and the window of
// time-stamped values, fed one game event at a time.

#include <deque>
#include <utility>
#include <vector>

#include "game/data/QuestConditionInfo.h"
#include "game/data/QuestsOperator.h"

class QuestConditionProgress {
public:
    explicit QuestConditionProgress(QuestConditionInfo info) : info_(std::move(info)) {}

    // One game event: its type, identifier, value and how the value updates a progress.
    struct Event {
        SurvivalCompleteType type;
        int id;
        float value;
        QuestsOperator op;
    };

    const QuestConditionInfo& Info() const { return info_; }
    float Progress() const { return progress_; }

    // Whether the event counts for this condition; `matchIds` also accepts the further identifiers.
    bool Counts(const Event& event, bool matchIds) const;
    // Feeds a counted event at battle time `time`.
    void Add(const Event& event, float time);
    bool Holds() const;

    // Feeds the event to every condition of the list, then tells whether all of them hold. Every
    // condition counts its events even while an earlier one does not hold yet.
    static bool Evaluate(std::vector<QuestConditionProgress>& conditions, const Event& event, float time,
                         bool matchIds);

private:
    struct Sample {
        float time;
        float value;
    };

    bool WindowHolds() const;

    QuestConditionInfo info_;
    float progress_ = 0;
    std::deque<Sample> window_;
};
