// The battle quests' recorder: operators per entry, the -1 total, the hand-over that empties it, and
// the text the report carries.

#include "game/battle/flow/SurvivalQuestsManager.h"

#include <gtest/gtest.h>

#include "game/core/StaticsRegistry.h"
#include "game/data/PayloadJson.h"

namespace {

using T = SurvivalCompleteType;
using Op = QuestsOperator;

class BattleQuestsTest : public ::testing::Test {
protected:
    void SetUp() override { SurvivalQuestsManager::OnEnterBattle(); }
    void TearDown() override { StaticsRegistry::ResetAll(); }
};

TEST_F(BattleQuestsTest, TheReportTextListsEventsInTheOrderTheyFirstCame) {
    // A battle of under a minute on map 3 at level 2, main weapon 101, five kills of enemy 1001.
    SurvivalQuestsManager::OnBattleEvent(T::Map, 3, 1, Op::Add, true);
    SurvivalQuestsManager::OnBattleEvent(T::Hard, 3, 2, Op::Add, true);
    SurvivalQuestsManager::OnBattleEvent(T::DefaultWeapon, 101, 1, Op::Add, true);
    SurvivalQuestsManager::OnBattleEvent(T::Kill, 1001, 5, Op::Add, true);
    SurvivalQuestsManager::OnBattleEvent(T::TotalKill, 1001, 5, Op::Add, true);
    EXPECT_EQ(payload_json::ToJson(SurvivalQuestsManager::FinishBattleEvents()),
              R"({"Map":{"3":{"Add":1},"-1":{"Add":1}},"Hard":{"3":{"Add":2},"-1":{"Add":2}},)"
              R"("DefaultWeapon":{"101":{"Add":1},"-1":{"Add":1}},"Kill":{"1001":{"Add":5},"-1":{"Add":5}},)"
              R"("TotalKill":{"1001":{"Add":5},"-1":{"Add":5}}})");
    EXPECT_TRUE(SurvivalQuestsManager::FinishBattleEvents().empty());
}

TEST_F(BattleQuestsTest, OperatorsKeepTheirOwnEntriesAndTheTotalCountsEachEventOnce) {
    struct Event {
        T type;
        int id;
        int value;
        Op op;
        bool sync;
    };
    for (const Event& e : {Event{T::Kill, 7, 2, Op::Add, true}, Event{T::Kill, 8, 3, Op::Add, true},
                           Event{T::Kill, 7, 4, Op::Max, true}, Event{T::Kill, 7, 1, Op::Max, true},
                           Event{T::Live, 101, 2, Op::Max, true}, Event{T::Live, 101, 1, Op::Max, true},
                           Event{T::Destroy, -1, 1, Op::Add, true}, Event{T::Destroy, -1, 1, Op::Add, true},
                           Event{T::HealthRecover, -1, 5, Op::Max, true}, Event{T::Pick, 3, 9, Op::Add, false},
                           Event{T::Pick, 3, -4, Op::Replace, true}, Event{T::Pick, 3, 6, Op::Replace, true}}) {
        SurvivalQuestsManager::OnBattleEvent(e.type, e.id, e.value, e.op, e.sync);
    }
    struct Want {
        T type;
        int id;
        Op op;
        int value;
    };
    for (const Want& w : {Want{T::Kill, 7, Op::Add, 2}, Want{T::Kill, 8, Op::Add, 3}, Want{T::Kill, -1, Op::Add, 5},
                          Want{T::Kill, 7, Op::Max, 4}, Want{T::Kill, -1, Op::Max, 4}, Want{T::Live, 101, Op::Max, 2},
                          Want{T::Live, -1, Op::Max, 2},
                          // An event that names the total itself counts once, not twice.
                          Want{T::Destroy, -1, Op::Add, 2}, Want{T::HealthRecover, -1, Op::Max, 5},
                          Want{T::Pick, 3, Op::Add, 9}, Want{T::Pick, -1, Op::Add, -1}, Want{T::Pick, 3, Op::Replace, 6},
                          Want{T::Pick, -1, Op::Replace, 6}}) {
        EXPECT_EQ(SurvivalQuestsManager::Value(w.type, w.id, w.op), w.value)
            << static_cast<int>(w.type) << " " << w.id << " " << static_cast<int>(w.op);
    }
}

TEST_F(BattleQuestsTest, EventsLeftAfterTheLastHandOverDoNotReachTheNextBattle) {
    SurvivalQuestsManager::OnBattleEvent(T::Map, 3, 1, Op::Add, true);
    SurvivalQuestsManager::FinishBattleEvents();
    SurvivalQuestsManager::OnBattleEvent(T::Destroy, -1, 1, Op::Add, true);
    SurvivalQuestsManager::OnExitBattle();
    SurvivalQuestsManager::OnEnterBattle();
    SurvivalQuestsManager::OnBattleEvent(T::Map, 4, 1, Op::Add, true);
    EXPECT_EQ(payload_json::ToJson(SurvivalQuestsManager::FinishBattleEvents()), R"({"Map":{"4":{"Add":1},"-1":{"Add":1}}})");
}

}  // namespace
