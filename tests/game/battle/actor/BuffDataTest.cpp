/*
 * Checks the buff record's life as a private copy: a table record read from JSON is cloned, the
 * copy changes on its own, goes back to a pool when released, and is cleared when Get or Clone
 * takes it out again. The pool belongs to the class rather than to a test, so the fixture empties
 * it on both sides of each test and the pool counts start from zero. A last test, apart from the
 * pool, covers the reset of the cached buff totals.
 */
#include "game/battle/actor/BuffData.h"

#include <gtest/gtest.h>

#include "engine/base/Debug.h"

#include "game/battle/actor/BuffValueCache.h"
#include "game/battle/actor/DynamicBuffData.h"
#include "game/data/JsonRecordIO.h"

namespace {

using json_record::ReadRecord;
using nlohmann::json;

class BuffDataTest : public ::testing::Test {
protected:
    void SetUp() override { BuffData::ReleaseAll(); }
    void TearDown() override { BuffData::ReleaseAll(); }

    // Enum fields may be given by name or by number: ReferenceType 1 reads as Damage and trigger
    // event 9 as OnHitOther. The parsed record does not count as a clone, so releasing it leaves
    // the pool alone.
    static std::shared_ptr<BuffData> TableRecord() {
        return std::make_shared<BuffData>(ReadRecord<BuffData>(json::parse(R"({
            "Id": 7, "Name": "Burn", "AffectType": "DOT", "AffectPercent": 0.2, "ReferenceType": 1,
            "Interval": 0.5, "Duration": 3, "TriggerEvents": ["OnHit", 9], "EffectPaths": ["Fx/Burn"],
            "TriggerConditions": [{"ConditionType": "HpPercent", "CompareType": "Lesser", "CompareCount": 0.5}],
            "SameIdAddValue": true, "SameIdMaxAddTimes": 3})"),
                                                               "Datas/Skills/BuffData[0]"));
    }
};

TEST_F(BuffDataTest, DefaultsOfAFreshRecord) {
    auto record = BuffData::Get();
    EXPECT_FLOAT_EQ(record->AffectPercent, 1.0f);
    EXPECT_FLOAT_EQ(record->Prob, 1.0f);
    EXPECT_EQ(record->AffectType, BuffType::None);
    EXPECT_FALSE(record->IsClone());

    DynamicBuffData live;
    EXPECT_EQ(live.SameIdTotal, 1);
    EXPECT_FLOAT_EQ(live.LastTriggerTime, -1000.0f);
}

TEST_F(BuffDataTest, CloneIsAPrivateCopyThatSharesConditions) {
    auto table = TableRecord();
    auto copy = table->Clone();
    EXPECT_TRUE(copy->IsClone());
    EXPECT_FALSE(table->IsClone());
    EXPECT_EQ(copy->Id, 7);
    EXPECT_EQ(copy->AffectType, BuffType::DOT);
    EXPECT_EQ(copy->ReferenceType, BuffType::Damage);
    EXPECT_EQ(*copy->TriggerEvents, (std::vector{BuffTriggerEvent::OnHit, BuffTriggerEvent::OnHitOther}));
    // The list is copied but its elements are the same objects, so a write to a condition through
    // a copy would reach the table record too.
    EXPECT_EQ((*copy->TriggerConditions)[0].get(), (*table->TriggerConditions)[0].get());

    copy->TriggerEvents->push_back(BuffTriggerEvent::OnDead);
    copy->EffectPaths->clear();
    copy->AffectPercent += 0.2f;
    EXPECT_EQ(table->TriggerEvents->size(), 2u);
    EXPECT_EQ(table->EffectPaths->size(), 1u);
    EXPECT_FLOAT_EQ(table->AffectPercent, 0.2f);

    // A source without trigger events gives a copy that matches no event.
    BuffData bare;
    auto bareCopy = bare.Clone();
    // Either an unset or an empty list will do, because a reused copy keeps its emptied list.
    EXPECT_TRUE(!bareCopy->TriggerEvents || bareCopy->TriggerEvents->empty());
}

TEST_F(BuffDataTest, PoolReusesReleasedCopiesAndIgnoresTableRecords) {
    auto table = TableRecord();
    BuffData::Release(table);
    table->Release();
    BuffData::Release(nullptr);
    EXPECT_EQ(BuffData::PooledCount(), 0u);

    auto first = table->Clone();
    // The raw address identifies the record later, once the test has given up its own reference.
    BuffData* address = first.get();
    const std::vector<BuffTriggerEvent>* events = &*first->TriggerEvents;
    first->Release();
    EXPECT_EQ(BuffData::PooledCount(), 1u);
    // Still as it was until it is taken out again.
    EXPECT_EQ(first->Id, 7);
    // The pool still holds the record, so dropping this reference does not free it.
    first.reset();

    auto taken = BuffData::Get();
    EXPECT_EQ(taken.get(), address);
    EXPECT_EQ(taken->Id, 0);
    EXPECT_EQ(taken->Name, "");
    EXPECT_FLOAT_EQ(taken->AffectPercent, 1.0f);
    EXPECT_FLOAT_EQ(taken->Prob, 1.0f);
    ASSERT_TRUE(taken->TriggerEvents);
    EXPECT_TRUE(taken->TriggerEvents->empty());
    EXPECT_EQ(&*taken->TriggerEvents, events);  // the list is kept for the next copy
    EXPECT_TRUE(taken->IsClone());
    BuffData::Release(taken);

    auto reused = TableRecord()->Clone();
    EXPECT_EQ(reused.get(), address);
    // Clone draws from the pool as Get does. Two events, not four: the reused list holds nothing
    // from its earlier use.
    EXPECT_EQ(reused->TriggerEvents->size(), 2u);
}

TEST_F(BuffDataTest, ReleaseAllEmptiesThePoolButRunningCopiesLive) {
    auto table = TableRecord();
    auto running = table->Clone();
    auto a = table->Clone();
    auto b = table->Clone();
    BuffData::Release(a);
    BuffData::Release(b);
    EXPECT_EQ(BuffData::PooledCount(), 2u);
    // Last in, first out.
    EXPECT_EQ(BuffData::Get().get(), b.get());
    // The copy just taken by Get was not released, so only `a` is left in the pool to be dropped
    // here.
    BuffData::ReleaseAll();
    EXPECT_EQ(BuffData::PooledCount(), 0u);
    EXPECT_EQ(running->Id, 7);
    // The test still holds `a`, so a new record cannot be allocated at its address by chance.
    EXPECT_NE(BuffData::Get().get(), a.get());
}

TEST_F(BuffDataTest, SecondReleaseOfACopyIsIgnored) {
    engine::LogCapture logs;
    auto copy = TableRecord()->Clone();
    copy->Release();
    BuffData::Release(copy);
    EXPECT_EQ(BuffData::PooledCount(), 1u);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "released twice"), 1);

    // Two holders never share one record.
    auto first = BuffData::Get();
    auto second = BuffData::Get();
    EXPECT_EQ(first.get(), copy.get());
    // The pool held the copy once, so the second Get has to make a new record.
    EXPECT_NE(second.get(), copy.get());

    // Taken out again, the copy can go back; after ReleaseAll too.
    BuffData::Release(first);
    EXPECT_EQ(BuffData::PooledCount(), 1u);
    BuffData::ReleaseAll();
    BuffData::Release(first);
    // ReleaseAll also lifts the copy's released state; otherwise this release would be ignored
    // with a second warning.
    EXPECT_EQ(BuffData::PooledCount(), 1u);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "released twice"), 1);
}

TEST(BuffValueCache, ClearResetsToNeutralTotals) {
    BuffValueCache cache;
    EXPECT_FLOAT_EQ(cache.buffProbFactor, 1.0f);
    cache.damagePower = 0.5f;
    cache.revivals = 2;
    cache.isInvincible = true;
    cache.buffProbFactor = 3;
    cache.Clear();
    EXPECT_FLOAT_EQ(cache.damagePower, 0.0f);
    EXPECT_EQ(cache.revivals, 0);
    EXPECT_FALSE(cache.isInvincible);
    // A factor is neutral at 1, unlike the totals above, which are neutral at 0.
    EXPECT_FLOAT_EQ(cache.buffProbFactor, 1.0f);
}

}  // namespace
