// The counting rules of goal conditions, fed one counted event at a time on a scripted battle clock.

#include <gtest/gtest.h>

#include <vector>

#include "game/battle/flow/ConditionCounter.h"
#include "game/battle/flow/ConditionTotals.h"

namespace {

using T = SurvivalCompleteType;

// Feeds events to ConditionCounter::CheckOne one by one and compares each answer with a scripted
// one, then checks the running totals of ConditionTotals. A Case pairs a list of conditions with
// Steps, and the progress and trackers go back in on each call, so a later step builds on the
// earlier ones. Time comes from the step itself, not from a clock. Cond's defaults describe the
// plain condition: at least the count, no window and any id, with -1 standing for both of the last
// two.
QuestConditionInfo Cond(T type, int count, CompareType comparer = CompareType::EGreater, float window = -1,
                        int id = -1, std::optional<std::vector<int>> ids = std::nullopt) {
    QuestConditionInfo c;
    c.Type = type;
    c.Count = count;
    c.Comparer = comparer;
    c.CheckDuration = window;
    c.Id = id;
    c.Ids = std::move(ids);
    return c;
}

// One counted event and the answer expected for the whole list of conditions, not just for the one
// the event belongs to.
struct Step {
    T type;
    int id;
    float value;
    QuestsOperator op;
    float time;
    bool holds;
    // The same count this many times; `holds` is expected after the last.
    int repeat = 1;
};

struct Case {
    const char* name;
    std::vector<QuestConditionInfo> conditions;
    std::vector<Step> steps;
};

constexpr auto Add = QuestsOperator::Add;
constexpr auto Max = QuestsOperator::Max;
constexpr auto Replace = QuestsOperator::Replace;

// A window step every second from `from` to `to` (inclusive), the last expected to give `holds`.
std::vector<Step> EverySecond(T type, float value, int from, int to, bool holds) {
    std::vector<Step> steps;
    // Only the step at `to` can expect true. A span of 0 to 9 with `holds` false therefore says
    // that the condition must fail all the way.
    for (int t = from; t <= to; ++t) steps.push_back({type, -1, value, Max, static_cast<float>(t), t == to && holds});
    return steps;
}

// Puts the parts one after another, so their times have to be given in rising order.
std::vector<Step> Join(std::initializer_list<std::vector<Step>> parts) {
    std::vector<Step> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(ConditionCounterTest, CountsAdvanceConditionListsByTheirRules) {
    // The windows in numbers. At 10 s the health window reaches back to 0 and is full. The 40
    // counted at 11 s still lies in the window at 21 s and has left it at 22 s. For damage, four
    // hundreds at 1 s and one at 5 s make 500 / 5 = 100 a second. At 10.5 s the window starts at
    // 5.5 s, so only the 300 is left, which is 60 a second and too little.
    const Case cases[] = {
        {"kills before the chest still count",
         {Cond(T::PickChest, 1), Cond(T::Kill, 10)},
         {{T::Kill, -1, 1, Add, 1, false, 10}, {T::PickChest, -1, 1, Add, 2, true}}},
        {"Id and Ids match, other ids and types do not",
         {Cond(T::Kill, 3, CompareType::EGreater, -1, 1001, std::vector<int>{1002, 1003})},
         {{T::Kill, 1004, 1, Add, 0, false},
          {T::Pick, 1001, 1, Add, 0, false},
          {T::Kill, 1001, 1, Add, 0, false},
          {T::Kill, 1002, 1, Add, 0, false},
          {T::Kill, 1003, 1, Add, 0, true}}},
        {"Id -1 matches every id", {Cond(T::Kill, 2)}, {{T::Kill, 5, 1, Add, 0, false}, {T::Kill, 77, 1, Add, 0, true}}},
        {"Max keeps the largest single hit",
         {Cond(T::OneHitDamage, 40, CompareType::Equal)},
         {{T::OneHitDamage, -1, 30, Max, 0, false}, {T::OneHitDamage, -1, 40, Max, 0, true},
          {T::OneHitDamage, -1, 10, Max, 0, true}}},
        {"CycleTimeArrive Equal 3 holds at row 3 only",
         {Cond(T::CycleTimeArrive, 3, CompareType::Equal)},
         {{T::CycleTimeArrive, -1, 2, Replace, 0, false}, {T::CycleTimeArrive, -1, 3, Replace, 0, true},
          {T::CycleTimeArrive, -1, 4, Replace, 0, false}}},
        {"an unknown operator leaves the progress",
         {Cond(T::Kill, 1)},
         {{T::Kill, -1, 5, static_cast<QuestsOperator>(7), 0, false}}},
        {"health at or below 30 % for every frame of a whole 10 s window",
         {Cond(T::HealthPercent, 30, CompareType::ELesser, 10)},
         Join({EverySecond(T::HealthPercent, 25, 0, 9, false), EverySecond(T::HealthPercent, 25, 10, 10, true),
               // One frame above breaks it until that frame has left the window.
               EverySecond(T::HealthPercent, 40, 11, 11, false), EverySecond(T::HealthPercent, 25, 12, 21, false),
               EverySecond(T::HealthPercent, 25, 22, 22, true)})},
        {"the battle must have lasted one window",
         {Cond(T::HealthPercent, 30, CompareType::ELesser, 10)},
         EverySecond(T::HealthPercent, 10, 2, 9, false)},
        {"500 damage in 5 s is 100 a second",
         {Cond(T::DamagePerSecond, 100, CompareType::EGreater, 5)},
         {{T::DamagePerSecond, -1, 100, Add, 1, false, 4}, {T::DamagePerSecond, -1, 100, Add, 5, true},
          // 5.5 s on, only the newest record is left in the window.
          {T::DamagePerSecond, -1, 300, Add, 10.5f, false}}},
        {"499 damage in 5 s is not enough",
         {Cond(T::DamagePerSecond, 100, CompareType::EGreater, 5)},
         {{T::DamagePerSecond, -1, 100, Add, 1, false, 4}, {T::DamagePerSecond, -1, 99, Add, 5, false}}},
        {"other types never hold by a window",
         {Cond(T::Kill, 1, CompareType::EGreater, 5)},
         {{T::Kill, -1, 1, Add, 6, false}, {T::Kill, -1, 1, Add, 7, false}, {T::Kill, -1, 1, Add, 8, false}}},
        {"a window of 0 keeps the progress where it was",
         {Cond(T::Kill, 1, CompareType::EGreater, 0), Cond(T::Pick, 0, CompareType::ELesser, 0)},
         {{T::Kill, -1, 1, Add, 1, false}, {T::Pick, -1, 1, Add, 1, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for each case, and empty at first: CheckOne has to bring the progress to the
        // number of conditions itself.
        std::vector<float> progress;
        std::vector<DurationConditionTracker> trackers;
        int index = 0;
        for (const Step& step : c.steps) {
            bool holds = false;
            for (int i = 0; i < step.repeat; ++i) {
                holds = ConditionCounter::CheckOne(c.conditions, progress, trackers,
                                                   {step.type, step.id, step.value, step.op}, step.time);
                // Earlier repeats must not hold yet. For ten kills against a count of 10, this
                // catches a list that comes true too soon.
                if (i + 1 < step.repeat) {
                    EXPECT_FALSE(holds) << "step " << index << " count " << i;
                }
            }
            EXPECT_EQ(holds, step.holds) << "step " << index;
            ++index;
        }
    }
}

TEST(ConditionCounterTest, ARestoredProgressIsKeptAndAMismatchedOneStartsAgain) {
    const std::vector<QuestConditionInfo> conditions{Cond(T::Kill, 3), Cond(T::Pick, 1)};
    // Two kills from before, one entry per condition, so the next kill makes 3 and satisfies the
    // first condition while the pick is still missing.
    std::vector<float> progress{2, 0};
    std::vector<DurationConditionTracker> trackers;
    EXPECT_FALSE(ConditionCounter::CheckOne(conditions, progress, trackers, {T::Kill, -1, 1, Add}, 0));
    EXPECT_EQ(progress[0], 3);
    EXPECT_TRUE(ConditionCounter::CheckOne(conditions, progress, trackers, {T::Pick, -1, 1, Add}, 0));
    // One entry for two conditions does not fit, so the 9 is dropped and both start from 0. The
    // pick then counts as 1, but the kills stand at 0 and the list does not hold.
    std::vector<float> wrong{9};
    EXPECT_FALSE(ConditionCounter::CheckOne(conditions, wrong, trackers, {T::Pick, -1, 1, Add}, 0));
    EXPECT_EQ(wrong, (std::vector<float>{0, 1}));
}

// Counts that go back and forth between a few keys while new keys come in before, between and after
// them (each new key moves the entries after it): every total stays on its own key.
TEST(ConditionCounterTest, TotalsStayOnTheirKeysWhileNewKeysComeInBetween) {
    // Keeps one total for each pair of type and id, sorted by that pair.
    ConditionTotals totals;
    struct Count {
        T type;
        int id;
        int value;
        QuestsOperator op;
    };
    // Kill 1 and Kill 9 share a place among the recent keys; the keys that come in sort before,
    // between and after the ones counted so far.
    const std::vector<Count> counts = {
        {T::Pick, 5, 1, QuestsOperator::Add},     {T::Kill, 9, 2, QuestsOperator::Add},
        {T::Pick, 5, 1, QuestsOperator::Add},     {T::Kill, 9, 2, QuestsOperator::Add},
        {T::Level, 0, 7, QuestsOperator::Max},    {T::Pick, 5, 1, QuestsOperator::Add},
        {T::Kill, 9, 2, QuestsOperator::Add},     {T::Kill, 1, 4, QuestsOperator::Add},
        {T::Pick, 5, 1, QuestsOperator::Add},     {T::Kill, 9, 2, QuestsOperator::Add},
        {T::Pick, 2, 3, QuestsOperator::Replace}, {T::Kill, 1, 4, QuestsOperator::Add},
        {T::Pick, 5, 1, QuestsOperator::Add},     {T::Level, 0, 3, QuestsOperator::Max},
        {T::TakeDamage, -1, 6, QuestsOperator::Add},
    };
    for (const Count& c : counts) totals.Apply(c.type, c.id, c.value, c.op);
    // In key order, not in the order of arrival. Pick 5 is counted five times by 1, Kill 9 four
    // times by 2 and Kill 1 twice by 4; Level keeps 7 because the later 3 is smaller, and Pick 2
    // is simply set to 3.
    const std::vector<std::pair<std::pair<T, int>, int>> expected = {
        {{T::Level, 0}, 7}, {{T::Pick, 2}, 3}, {{T::Pick, 5}, 5}, {{T::Kill, 1}, 8}, {{T::Kill, 9}, 8},
        {{T::TakeDamage, -1}, 6},
    };
    ASSERT_EQ(totals.All().size(), expected.size());
    // Looks at each total twice, by its place in the sorted list and by its key, so an entry moved
    // without its value would show.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(totals.All()[i].first, expected[i].first) << i;
        EXPECT_EQ(totals.All()[i].second, expected[i].second) << i;
        EXPECT_EQ(totals.Get(expected[i].first.first, expected[i].first.second), expected[i].second) << i;
    }
    // After a clear the keys come in anew, from nothing.
    totals.Clear();
    // Kill 9 had reached 8 before the clear. Ending at 2 rather than 10 shows that neither the old
    // total nor a remembered place for the key is used.
    totals.Apply(T::Kill, 9, 1, QuestsOperator::Add);
    totals.Apply(T::Pick, 5, 1, QuestsOperator::Add);
    totals.Apply(T::Kill, 9, 1, QuestsOperator::Add);
    ASSERT_EQ(totals.All().size(), 2u);
    EXPECT_EQ(totals.Get(T::Pick, 5), 1);
    EXPECT_EQ(totals.Get(T::Kill, 9), 2);
}

}  // namespace
