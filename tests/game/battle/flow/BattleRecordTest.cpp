// The battle record: stretches cut at speed changes, the hero's damage split into bullet and buff
// damage, the counters, and the packed text the end gives back.

#include "game/battle/flow/GameBattleRecord.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/Base64.h"
#include "game/core/Lz4Block.h"
#include "game/core/StaticsRegistry.h"

namespace {

// The record is a plain object that the tests drive by hand, but the battle time it measures
// belongs to GameWorld, so a live world has to exist around every call that opens, cuts or ends a
// stretch.
class BattleRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        worldObject = engine::GameObject::Create("GameWorld");
        world = worldObject->AddComponent<GameWorld>();
        runtime.Step(0.02f);
    }
    // The step after Destroy lets the runtime deal with the world's end while it still exists, and
    // the statics are reset only after that.
    void TearDown() override {
        engine::Object::Destroy(worldObject.Get());
        runtime.Step(0.02f);
        StaticsRegistry::ResetAll();
    }
    // Battle time jumps by the whole amount while the runtime runs a single short frame, so a 90
    // second stretch costs one step. The frame itself adds nothing to BattleDuration, which is why
    // the tests can expect durations equal to the sums passed in.
    void Advance(float battleSeconds) {
        world->BattleDuration += battleSeconds;
        runtime.Step(0.02f);
    }

    // Members are destroyed in reverse order, so the runtime, declared first, outlives the
    // reference to the world object and the record.
    engine::Runtime runtime;
    engine::Ref<engine::GameObject> worldObject;
    GameWorld* world = nullptr;
    GameBattleRecord record;
};

// Undoes the packing in reverse: Base64 first, then the LZ4 block. A failure in either step gives
// an empty string, which then differs from the expected JSON, so the test fails on a comparison
// and not on a crash.
std::string Unpack(const std::string& base64) {
    auto block = Base64::Decode(base64);
    if (!block) return {};
    return Lz4Block::Decompress(*block).value_or(std::string());
}

// A change that comes 30 seconds or more after the open stretch began closes it and opens another
// with the new speed and wave. An earlier one only raises ChangeTimeCount of the open stretch,
// which keeps the speed and wave it began with.
TEST_F(BattleRecordTest, SpeedChangesCutStretchesOnlyThirtySecondsApart) {
    struct Change {
        // Seconds since the previous change or the start, not since the battle began. In the back
        // and forth case the changes fall at 10 and 25 seconds, and the tail of 5 makes a single
        // stretch of 30.
        float after;
        bool quick;
        int wave;
    };
    struct Stretch {
        bool quick;
        int wave;
        int changes;
        float duration;
    };
    struct Case {
        const char* name;
        bool startQuick;
        std::vector<Change> changes;
        float tail;
        std::vector<Stretch> stretches;
        // In these cases it equals the number of cuts, whichever way the speed went: two changes
        // 40 seconds apart give 2, while the switch recorded at the very start gives 0.
        int quickCount;
    };
    const std::vector<Case> cases = {
        {"normal speed throughout", false, {}, 90, {{false, 0, 0, 90}}, 0},
        // The battle start records its own switch to the quick speed.
        {"quick from the start", true, {{0, true, 0}}, 50, {{true, 0, 1, 50}}, 0},
        {"two changes 40 s apart", false, {{40, true, 3}, {40, false, 5}}, 10,
         {{false, 0, 0, 40}, {true, 3, 0, 40}, {false, 5, 0, 10}}, 2},
        {"back and forth within 30 s", false, {{10, true, 1}, {15, false, 2}}, 5, {{false, 0, 2, 30}}, 0},
        {"a change exactly 30 s in opens a stretch", false, {{30, true, 2}}, 1, {{false, 0, 0, 30}, {true, 2, 0, 1}}, 1},
    };
    for (const Case& c : cases) {
        // The clock is kept by the world and not by the record, so both have to go back to their
        // start before Init, or a case would begin in the middle of the last one's time.
        record = GameBattleRecord();
        world->BattleDuration = 0;
        record.Init("b", c.startQuick);
        for (const Change& change : c.changes) {
            Advance(change.after);
            record.ChangeBattleSpeed(change.quick, change.wave);
        }
        Advance(c.tail);
        // The end also closes the stretch that is still open. The list is complete only after this
        // call, so the sizes are compared below it.
        ASSERT_TRUE(record.EndBattle()) << c.name;
        ASSERT_EQ(record.BattleDetails.size(), c.stretches.size()) << c.name;
        for (std::size_t i = 0; i < c.stretches.size(); ++i) {
            const GameBattleDetail& detail = record.BattleDetails[i];
            EXPECT_EQ(detail.Id, static_cast<int>(i)) << c.name;
            EXPECT_EQ(detail.IsQuick, c.stretches[i].quick) << c.name << " " << i;
            EXPECT_EQ(detail.Wave, c.stretches[i].wave) << c.name << " " << i;
            EXPECT_EQ(detail.ChangeTimeCount, c.stretches[i].changes) << c.name << " " << i;
            EXPECT_FLOAT_EQ(detail.Duration, c.stretches[i].duration) << c.name << " " << i;
            // Real time is a second clock that Advance does not move. A case takes next to none of
            // it, so only the order of the two stamps can be checked.
            EXPECT_GE(detail.RealTimeEnd, detail.RealTimeStart) << c.name;
        }
        EXPECT_EQ(record.QuickCount, c.quickCount) << c.name;
        EXPECT_FALSE(record.currentBattleDetail) << c.name;
    }
}

TEST_F(BattleRecordTest, BulletAndBuffDamageKeepTheirOwnLargestHits) {
    record.Init("b", false);
    struct Hit {
        double damage;
        int bulletId;
    };
    // Bullet id 0 (no weapon record) and -1 (no bullet) are buff damage.
    for (const Hit& hit : {Hit{50, 101}, Hit{80, 0}, Hit{30, -1}, Hit{70, 102}, Hit{60, 101}}) {
        record.UpdateDamage(hit.damage, hit.bulletId);
    }
    Advance(40);
    // At 40 seconds this change cuts, and the new stretch starts its maxima afresh: its largest
    // bullet hit is 20 although the whole record keeps 70.
    record.ChangeBattleSpeed(true, 2);
    record.UpdateDamage(90, -1);
    record.UpdateDamage(20, 103);
    Advance(10);
    record.EndBattle();
    EXPECT_DOUBLE_EQ(record.MaxDamage, 70);
    EXPECT_EQ(record.MaxDamageBulletId, 102);
    EXPECT_DOUBLE_EQ(record.MaxBuffDamage, 90);
    // The first stretch has 180 from bullets and 110 from buffs, 290 together. The second adds 90
    // and 20, which gives 400.
    EXPECT_DOUBLE_EQ(record.TotalDamage, 400);
    const GameBattleDetail& first = record.BattleDetails[0];
    const GameBattleDetail& second = record.BattleDetails[1];
    EXPECT_DOUBLE_EQ(first.MaxDamage, 70);
    EXPECT_DOUBLE_EQ(first.MaxBuffDamage, 80);
    EXPECT_DOUBLE_EQ(first.TotalDamage, 290);
    // The rate is the damage of both kinds over the stretch's own length: 290 over 40 seconds is
    // 7.25, and 110 over 10 seconds is 11.
    EXPECT_DOUBLE_EQ(first.DamageBySeconds, 290.0 / 40);
    EXPECT_DOUBLE_EQ(second.MaxDamage, 20);
    EXPECT_DOUBLE_EQ(second.MaxBuffDamage, 90);
    EXPECT_DOUBLE_EQ(second.DamageBySeconds, 110.0 / 10);
}

TEST_F(BattleRecordTest, TheEndFreezesTheRecordAndPacksItsJson) {
    // Updates before the start find no stretch and count nowhere in it.
    record.UpdateDamage(1000, 5);
    record.UpdateSkill(9);
    record.Init("battle-7", false);
    for (int kind : {1001, 1002, 1001}) record.UpdateEnemyKilled(kind);
    record.UpdateEnemyDied();
    record.UpdatePickCount(802);
    record.UpdatePickCount(802);
    record.UpdatePlayerDead();
    record.UpdatePlayerRelive(40);
    // Healing and the health given by a revival go into the same figure: 40 and 5.5 make the
    // RecoverHP of 45.5 checked below.
    record.UpdateHealth(5.5f);
    record.UpdateSkill(101);
    record.UpdateSkill(101);
    record.UpdateDamage(12, 101);
    Advance(20);

    const std::optional<std::string> stats = record.EndBattle();
    ASSERT_TRUE(stats);
    const std::string json = record.ToJson();
    EXPECT_EQ(Unpack(*stats), json);
    // The ordered variant keeps the keys as they stand in the text. The library's default json
    // type sorts them, and the check of the key order would then prove nothing.
    const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(json);
    std::vector<std::string> keys;
    for (const auto& item : parsed.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"BattleDetails", "QuickCount", "DeathCount", "ReliveCount", "MaxDamage",
                                              "MaxBuffDamage", "MaxDamageBulletId", "TotalDamage", "Equips", "Attack",
                                              "HP", "BattleId", "RealTimeStart", "RealTimeEnd", "TotalKillCount",
                                              "TotalDiedCount", "PickCount", "DefenseScoreData"}));
    EXPECT_EQ(parsed["BattleId"], "battle-7");
    EXPECT_TRUE(parsed["DefenseScoreData"].is_null());
    EXPECT_EQ(parsed["PickCount"], nlohmann::ordered_json::parse(R"({"802":2})"));
    const auto& detail = parsed["BattleDetails"][0];
    EXPECT_EQ(detail["Enemies"].dump(), R"({"1001":2,"1002":1})");
    EXPECT_EQ(detail["Skills"].dump(), R"({"101":2})");
    EXPECT_EQ(detail["EnemyCount"], 3);
    EXPECT_FLOAT_EQ(detail["RecoverHP"].get<float>(), 45.5f);
    EXPECT_EQ(parsed["TotalKillCount"], 3);
    EXPECT_EQ(parsed["TotalDiedCount"], 1);
    EXPECT_EQ(parsed["DeathCount"], 1);
    EXPECT_EQ(parsed["ReliveCount"], 1);
    // Only the hit of 12 is in the total, so the 1000 dealt before Init is missing from the record
    // as a whole and not just from its stretch.
    EXPECT_DOUBLE_EQ(parsed["TotalDamage"].get<double>(), 12);

    // Nothing counts after the end, and a second end gives the same text.
    record.UpdateEnemyKilled(1001);
    record.UpdateDamage(500, 101);
    record.UpdatePickCount(802);
    record.UpdatePlayerDead();
    record.ChangeBattleSpeed(true, 4);
    Advance(50);
    // Both sides are optionals, so this asks for a text to be present again and for it to be the
    // same, although battle time has moved on by 50 seconds.
    EXPECT_EQ(record.EndBattle(), stats);
    EXPECT_EQ(record.BattleDetails.size(), 1u);
}

}  // namespace
