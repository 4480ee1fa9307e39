/*
 * These tests pin the condition rules: how two values are compared, which field of a record serves
 * as the target, and how quest progress grows with events. A quest condition is read from a JSON
 * row, asked through Counts whether an event concerns it, fed through Add with a clock time, and
 * asked through Holds whether its target is met. Progress and the window of timed records live
 * inside the condition object, so the order of the calls within a test matters. Evaluate does the
 * same for a list of conditions at once.
 */
#include "game/data/Condition.h"

#include <gtest/gtest.h>

#include "game/data/JsonRecordIO.h"
#include "game/data/QuestConditionProgress.h"

namespace {

using json_record::ReadRecord;
using nlohmann::json;
using Event = QuestConditionProgress::Event;

TEST(CompareType, EveryComparerInFloatIntAndText) {
    struct Case {
        CompareType type;
        bool below, equal, above;  // value 1, 2, 3 against target 2
    };
    // The cast value 9 matches none of the six comparers and must come out false for all three
    // inputs.
    for (auto c : {Case{CompareType::Equal, false, true, false}, Case{CompareType::NotEqual, true, false, true},
                   Case{CompareType::Greater, false, false, true}, Case{CompareType::EGreater, false, true, true},
                   Case{CompareType::Lesser, true, false, false}, Case{CompareType::ELesser, true, true, false},
                   Case{static_cast<CompareType>(9), false, false, false}}) {
        EXPECT_EQ(CompareByType(c.type, 1.0f, 2.0f), c.below) << static_cast<int>(c.type);
        EXPECT_EQ(CompareByType(c.type, 2.0f, 2.0f), c.equal) << static_cast<int>(c.type);
        // The integer literals select the int comparison, while the two lines above use the float
        // one.
        EXPECT_EQ(CompareByType(c.type, 3, 2), c.above) << static_cast<int>(c.type);
    }
    EXPECT_TRUE(CompareByType(CompareType::Equal, std::string("a"), std::string("a")));
    // Text does not follow the table above: NotEqual on two different strings is expected to be
    // false.
    EXPECT_FALSE(CompareByType(CompareType::NotEqual, std::string("a"), std::string("b")));
}

TEST(Condition, IntTestUsesCompareIdAndFloatTestCompareCount) {
    auto condition = ReadRecord<Condition>(
        json::parse(
            R"({"ConditionType": "UserLevel", "CompareType": "EGreater", "CompareId": 10, "CompareCount": 99})"),
        "Datas/FunctionOpen[0].Conditions[0]");
    EXPECT_EQ(condition.ConditionType, ConditionType::UserLevel);
    // An int is measured against CompareId: 10 >= 10 holds and 9 >= 10 does not. Against the
    // CompareCount of 99 both would fail.
    EXPECT_TRUE(condition.IsConditionSatisfied(10));
    EXPECT_FALSE(condition.IsConditionSatisfied(9));

    Condition hp;
    hp.CompareType = CompareType::Lesser;
    hp.CompareId = 1;
    hp.CompareCount = 0.5f;
    EXPECT_TRUE(hp.IsConditionSatisfied(0.4f));
    // A float is measured against CompareCount: 0.6 < 0.5 fails, whereas 0.6 < 1 would have passed
    // had CompareId been used.
    EXPECT_FALSE(hp.IsConditionSatisfied(0.6f));
    EXPECT_TRUE(hp.IsConditionSatisfied(0));
}

// Builds a condition from a JSON row with its progress still at zero, so each call gives a test
// its own independent state.
QuestConditionProgress Progress(const char* row) {
    return QuestConditionProgress(ReadRecord<QuestConditionInfo>(json::parse(row), "Datas/SpawnEvents[0]"));
}

TEST(QuestCondition, DefaultsAndIdentifierMatching) {
    QuestConditionInfo info;
    EXPECT_EQ(info.Id, -1);
    EXPECT_EQ(info.Comparer, CompareType::EGreater);
    EXPECT_FLOAT_EQ(info.CheckDuration, -1.0f);

    auto any = Progress(R"({"Type": "Kill"})");
    // Only a type: 0 >= 0 holds before anything counts.
    EXPECT_TRUE(any.Holds());
    // With neither Id nor Ids in the row, the event's identifier is not looked at, but its type
    // still has to match.
    for (int id : {-1, 0, 77}) EXPECT_TRUE(any.Counts({SurvivalCompleteType::Kill, id, 1, QuestsOperator::Add}, false));
    EXPECT_FALSE(any.Counts({SurvivalCompleteType::KillBoss, 1, 1, QuestsOperator::Add}, false));

    // The type may be given as a number: 10 must read as Kill, or the events below would not
    // count.
    auto listed = Progress(R"({"Type": 10, "Id": 5, "Ids": [6, 7]})");
    EXPECT_TRUE(listed.Counts({SurvivalCompleteType::Kill, 5, 1, QuestsOperator::Add}, false));
    // The last argument decides whether the Ids list is consulted. Identifier 6 is in the list
    // only, so it counts with true and not with false, while 5 matches Id either way.
    EXPECT_FALSE(listed.Counts({SurvivalCompleteType::Kill, 6, 1, QuestsOperator::Add}, false));
    EXPECT_TRUE(listed.Counts({SurvivalCompleteType::Kill, 6, 1, QuestsOperator::Add}, true));
    EXPECT_FALSE(listed.Counts({SurvivalCompleteType::Kill, 8, 1, QuestsOperator::Add}, true));
}

TEST(QuestCondition, OperatorsUpdateTheProgress) {
    auto kills = Progress(R"({"Type": "Kill", "Count": 5})");
    // Each step builds on the one before: 0 + 3 = 3, max(3, 1) = 3, 3 + 4 = 7, replaced by 2,
    // max(2, 6) = 6. Reordering the entries changes the expected figures.
    for (auto [value, op, progress] : {std::tuple{3.0f, QuestsOperator::Add, 3.0f}, {1.0f, QuestsOperator::Max, 3.0f},
                                       {4.0f, QuestsOperator::Add, 7.0f}, {2.0f, QuestsOperator::Replace, 2.0f},
                                       {6.0f, QuestsOperator::Max, 6.0f}}) {
        kills.Add({SurvivalCompleteType::Kill, -1, value, op}, 0);
        EXPECT_FLOAT_EQ(kills.Progress(), progress);
    }
    EXPECT_TRUE(kills.Holds());
}

TEST(QuestCondition, DamagePerSecondNeedsAWholeWindow) {
    auto dps = Progress(R"({"Type": "DamagePerSecond", "Count": 100, "CheckDuration": 5})");
    Event hit{SurvivalCompleteType::DamagePerSecond, -1, 100000, QuestsOperator::Add};
    dps.Add(hit, 1);
    // Two hits of 100000 are far above 100 per second, so the elapsed time alone keeps the
    // condition from holding.
    dps.Add(hit, 4.9f);
    EXPECT_FALSE(dps.Holds());  // the clock has not reached 5 seconds
    dps.Add({SurvivalCompleteType::DamagePerSecond, -1, 10, QuestsOperator::Add}, 5);
    EXPECT_TRUE(dps.Holds());

    // Old records leave the window: 400 + 200 over 5 seconds is 120 per second, then 200 alone is 40.
    auto slow = Progress(R"({"Type": "DamagePerSecond", "Count": 100, "CheckDuration": 5})");
    slow.Add({SurvivalCompleteType::DamagePerSecond, -1, 400, QuestsOperator::Add}, 6);
    // At 11 the record from 6 is exactly 5 seconds old and still counts, which makes the edge of
    // the window inclusive.
    slow.Add({SurvivalCompleteType::DamagePerSecond, -1, 200, QuestsOperator::Add}, 11);
    EXPECT_TRUE(slow.Holds());
    // An event of value 0 adds no damage but moves the clock on, and at 11.5 the record from 6
    // drops out.
    slow.Add({SurvivalCompleteType::DamagePerSecond, -1, 0, QuestsOperator::Add}, 11.5f);
    EXPECT_FALSE(slow.Holds());
}

TEST(QuestCondition, HealthPercentMustStayInRangeForTheWindow) {
    auto health = Progress(R"({"Type": "HealthPercent", "Count": 50, "Comparer": "ELesser", "CheckDuration": 3})");
    auto at = [&](float time, float value) {
        health.Add({SurvivalCompleteType::HealthPercent, -1, value, QuestsOperator::Replace}, time);
    };
    at(1, 40);
    at(2.5f, 45);
    // Both values are below 50, but the clock stands at 2.5 and a 3-second window has not passed
    // yet.
    EXPECT_FALSE(health.Holds());
    at(4, 30);
    EXPECT_TRUE(health.Holds());
    at(5, 80);
    EXPECT_FALSE(health.Holds());
    at(8.5f, 20);
    at(9, 10);
    EXPECT_TRUE(health.Holds());  // the 80 at 5 s has left the 3-second window

    auto other = Progress(R"({"Type": "Kill", "CheckDuration": 2})");
    // Two kills exceed the absent Count and the clock passes 2 seconds, yet a CheckDuration on a
    // Kill condition keeps it from holding.
    other.Add({SurvivalCompleteType::Kill, -1, 1, QuestsOperator::Add}, 2);
    other.Add({SurvivalCompleteType::Kill, -1, 1, QuestsOperator::Add}, 3);
    EXPECT_FALSE(other.Holds());
}

TEST(QuestCondition, LaterConditionsCountWhileAnEarlierOneFails) {
    std::vector<QuestConditionProgress> goal{Progress(R"({"Type": "Level", "Count": 3, "Comparer": "EGreater"})"),
                                             Progress(R"({"Type": "Kill", "Count": 4})")};
    Event kill{SurvivalCompleteType::Kill, 9, 2, QuestsOperator::Add};
    EXPECT_FALSE(QuestConditionProgress::Evaluate(goal, kill, 1, true));
    // The Level condition fails both times, but the evaluation goes on to the second condition,
    // whose progress becomes 2 + 2 = 4.
    EXPECT_FALSE(QuestConditionProgress::Evaluate(goal, kill, 2, true));
    EXPECT_FLOAT_EQ(goal[1].Progress(), 4.0f);
    // The Level event is applied before the answer is formed, so 3 >= 3 and the stored 4 >= 4 give
    // true in this same call.
    EXPECT_TRUE(QuestConditionProgress::Evaluate(goal, {SurvivalCompleteType::Level, -1, 3, QuestsOperator::Replace},
                                                 3, true));
}

}  // namespace
