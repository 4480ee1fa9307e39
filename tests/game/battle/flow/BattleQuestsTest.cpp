// The battle quests' recorder: operators per entry, the -1 total, the hand-over that empties it, and
// the text the report carries.

#include "game/battle/flow/SurvivalQuestsManager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "game/core/StaticsRegistry.h"
#include "game/data/JsonRecordIO.h"
#include "game/data/PayloadJson.h"

namespace {

using T = SurvivalCompleteType;
using Op = QuestsOperator;

// The recorder is reached through static calls, so no object here owns its state. Each test needs
// the battle entered first and the registered statics reset afterwards, or events recorded by one
// test could turn up in the next.
class BattleQuestsTest : public ::testing::Test {
protected:
    void SetUp() override { SurvivalQuestsManager::OnEnterBattle(); }
    void TearDown() override { StaticsRegistry::ResetAll(); }
};

// Two orders are pinned at once. Types stand in the order of their first event, and within a type
// the named id comes before the -1 total. Sorting either level by number would change the report
// text and fail the comparison.
TEST_F(BattleQuestsTest, TheReportTextListsEventsInTheOrderTheyFirstCame) {
    // A battle of under a minute on map 3 at level 2, main weapon 101, five kills of enemy 1001.
    SurvivalQuestsManager::OnBattleEvent(T::Map, 3, 1, Op::Add, true);
    // The id is the map and the value is the level, so the total under -1 becomes 2: totals sum
    // the values of the events and do not count how many there were.
    SurvivalQuestsManager::OnBattleEvent(T::Hard, 3, 2, Op::Add, true);
    SurvivalQuestsManager::OnBattleEvent(T::DefaultWeapon, 101, 1, Op::Add, true);
    SurvivalQuestsManager::OnBattleEvent(T::Kill, 1001, 5, Op::Add, true);
    SurvivalQuestsManager::OnBattleEvent(T::TotalKill, 1001, 5, Op::Add, true);
    EXPECT_EQ(payload_json::ToJson(SurvivalQuestsManager::FinishBattleEvents()),
              R"({"Map":{"3":{"Add":1},"-1":{"Add":1}},"Hard":{"3":{"Add":2},"-1":{"Add":2}},)"
              R"("DefaultWeapon":{"101":{"Add":1},"-1":{"Add":1}},"Kill":{"1001":{"Add":5},"-1":{"Add":5}},)"
              R"("TotalKill":{"1001":{"Add":5},"-1":{"Add":5}}})");
    // The first hand-over took everything with it, so a second one straight after finds nothing to
    // give.
    EXPECT_TRUE(SurvivalQuestsManager::FinishBattleEvents().empty());
}

// An entry is found by type, id and operator together. A synced event is written to its own id and
// also to -1 under the same operator, so Add and Max results for one id never mix.
TEST_F(BattleQuestsTest, OperatorsKeepTheirOwnEntriesAndTheTotalCountsEachEventOnce) {
    struct Event {
        T type;
        int id;
        int value;
        Op op;
        bool sync;
    };
    // Kill adds 2 for id 7 and 3 for id 8, which makes a total of 5. The Max events 4 and then 1
    // leave 4 under id 7 and under the total. Replace keeps the latest value whatever its sign, so
    // -4 gives way to 6. The Pick event with sync false writes its own id and leaves the total
    // alone.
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
    // The Pick total under Add is wanted as -1 because its one event was not synced: Value answers
    // -1 for an entry that was never written.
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

// The Destroy event arrives after the hand-over, so only the change of battle can drop it. The
// test goes through both the exit and the next entry and does not tell which of the two clears it.
TEST_F(BattleQuestsTest, EventsLeftAfterTheLastHandOverDoNotReachTheNextBattle) {
    SurvivalQuestsManager::OnBattleEvent(T::Map, 3, 1, Op::Add, true);
    SurvivalQuestsManager::FinishBattleEvents();
    SurvivalQuestsManager::OnBattleEvent(T::Destroy, -1, 1, Op::Add, true);
    SurvivalQuestsManager::OnExitBattle();
    SurvivalQuestsManager::OnEnterBattle();
    SurvivalQuestsManager::OnBattleEvent(T::Map, 4, 1, Op::Add, true);
    EXPECT_EQ(payload_json::ToJson(SurvivalQuestsManager::FinishBattleEvents()), R"({"Map":{"4":{"Add":1},"-1":{"Add":1}}})");
}

// The server's block read from its wire form, flattened by quest id with the records bound.
TEST_F(BattleQuestsTest, AQuestBlockFlattensByIdBindingEachToItsRecordOrNone) {
    using Block = std::map<SurvivalCompleteType, std::map<int, std::shared_ptr<SurvivalQuestsDynamicInfo>>>;
    // Enum fields come as names or as numbers, and both forms are read here: state 2 becomes
    // Finished and accept type 3 becomes Weekly. The outer keys are type names, the inner ones
    // quest ids written as text.
    const auto wire = nlohmann::json::parse(
        R"({"Kill":{"101":{"Id":101,"AcceptType":"Daily","QuestsState":2,"Progress":5}},)"
        R"("Map":{"102":{"Id":102,"AcceptType":3,"QuestsState":"Doing","Progress":1}}})");
    Block block;
    for (const auto& [type, quests] : wire.items()) {
        // A type name that does not parse makes value() throw, so a bad key stops the test here
        // instead of quietly adding a group.
        auto& byId = block[json_record::ParseEnum<SurvivalCompleteType>(type).value()];
        for (const auto& [id, info] : quests.items()) {
            auto read = std::make_shared<SurvivalQuestsDynamicInfo>();
            json_record::detail::ReadValue(info, *read);
            byId[std::stoi(id)] = read;
        }
    }
    // Only quest 101 gets a static record. Quest 102 stays without one and so covers the unbound
    // path.
    std::map<int, std::shared_ptr<const SurvivalQuestsStaticData>> statics;
    auto record = std::make_shared<SurvivalQuestsStaticData>();
    record->Id = 101;
    record->Desc = "Kill five";
    statics[101] = record;
    std::map<int, std::shared_ptr<SurvivalQuestsDynamicInfo>> flat{{999, nullptr}};

    SurvivalQuestsManager::ToGameQuests(&block, &flat, &statics);
    ASSERT_EQ(flat.size(), 2u) << "the target is emptied first";
    // This compares pointers, not contents: the flat map shares the block's objects, so whatever
    // is bound to a quest through one map is seen through the other.
    EXPECT_EQ(flat.at(101), block.at(SurvivalCompleteType::Kill).at(101)) << "the block's own record";
    EXPECT_EQ(flat.at(101)->AcceptType, AcceptType::Daily);
    EXPECT_EQ(flat.at(101)->QuestsState, QuestsState::Finished);
    EXPECT_EQ(flat.at(101)->Progress, 5);
    EXPECT_EQ(flat.at(101)->Desc(), "Kill five");
    EXPECT_EQ(flat.at(102)->AcceptType, AcceptType::Weekly);
    // Without a record both texts come back empty, so callers can ask for them without testing
    // StaticData first.
    EXPECT_EQ(flat.at(102)->StaticData, nullptr);
    EXPECT_EQ(flat.at(102)->Desc(), "");
    EXPECT_EQ(flat.at(102)->RealDesc(), "");

    // Any of the three missing: the target keeps what it had.
    SurvivalQuestsManager::ToGameQuests(&block, &flat, static_cast<decltype(statics)*>(nullptr));
    // The clearing seen above has to come after the null checks. Were it done first, these two
    // calls would leave the target with 0 quests and not 2.
    SurvivalQuestsManager::ToGameQuests(static_cast<Block*>(nullptr), &flat, &statics);
    EXPECT_EQ(flat.size(), 2u);
}

}  // namespace
