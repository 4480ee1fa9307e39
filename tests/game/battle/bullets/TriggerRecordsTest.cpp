/*
 * Turns trigger rows written as JSON into BulletEventTrigger objects, checks the fields that come
 * out, and then exercises a trigger's own state: progress, cloning, recycling and reset. Most
 * tests go through Convert, while the progress and buff tests build their objects directly. Tests
 * that depend on time set the global GameWorld::GameTime before they convert a row or ask for
 * progress, because both read it. The template test swaps the global resource root for a temporary
 * folder and puts it back at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "BulletFixture.h"
#include "engine/platform/Resources.h"
#include "game/battle/bullets/BulletBuffData.h"
#include "game/battle/bullets/BulletEventTrigger.h"

namespace bullettest {
namespace {

using Game::Weapon::BulletEventTrigger;
using engine::Vector3;

// A null holder means there is no transform to search for the fire point, so tests that do not
// look at placement leave it out.
std::shared_ptr<BulletEventTrigger> Convert(std::string_view json, engine::Transform* holder = nullptr) {
    return BulletEntity::ToEventTrigger(holder, TriggerRow(json));
}

// The names combine as flags: Boss with Elite gives 6, and the numeric string "1" with Boss gives
// 5, so Boss counts 4. A repeated or unknown name adds nothing, and names are case-sensitive. A
// missing or empty list means All, but a list holding nothing except unknown names gives None.
TEST_F(BulletTest, TriggerGradesFromNames) {
    struct Case {
        const char* row;
        EnemyGrade grades;
    } cases[] = {
        {R"({"Id": 1})", EnemyGrade::All},
        {R"({"Id": 1, "triggerGrades": []})", EnemyGrade::All},
        {R"({"Id": 1, "triggerGrades": ["Boss"]})", EnemyGrade::Boss},
        {R"({"Id": 1, "triggerGrades": ["Boss", "Elite", "boss"]})", static_cast<EnemyGrade>(6)},
        {R"({"Id": 1, "triggerGrades": ["1", "Boss"]})", static_cast<EnemyGrade>(5)},
        {R"({"Id": 1, "triggerGrades": ["boss", "Strong", ""]})", EnemyGrade::None},
    };
    for (const Case& c : cases) EXPECT_EQ(Convert(c.row)->triggerGrades, c.grades) << c.row;
}

// The template name is the file name of SpawnBullet without folder and extension, joined to the
// data id: "Any/Dir/Fire.prefab" with 12 looks for Fire_12. EquipTriggers wins where EnemySkills
// has the same name. SpawnBulletPath replaces the lookup altogether, so "Custom/None" finds
// nothing although Fire_12 exists.
TEST_F(BulletTest, SpawnTemplateIsLookedUpByNameInTheThreeFolders) {
    // The process id keeps test runs going on side by side out of each other's folder.
    const auto root = std::filesystem::temp_directory_path() / ("triggers-" + std::to_string(::getpid()));
    auto write = [&](const std::string& path, const std::string& name) {
        // An ofstream does not create folders, so without this the write would fail silently and
        // the lookup would find nothing.
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream(root / (path + ".prefab")) << R"({"name": ")" << name << R"("})";
    };
    write("EquipTriggers/Bullets/Fire_12", "equip");
    write("EnemySkills/Bullets/Fire_12", "enemy");
    write("EnemySkills/Bullets/Ice_12", "ice");
    write("Custom/Spark", "custom");
    // The root is global state that later tests also load from, so it is kept here to be restored.
    const auto shipped = engine::Resources::root();
    engine::Resources::SetRoot(root);
    struct Case {
        const char* row;
        const char* found;  // none: no template
    } cases[] = {
        {R"({"SpawnBullet": "Any/Dir/Fire.prefab", "SpawnBulletDataId": 12})", "equip"},
        {R"({"SpawnBullet": "Ice", "SpawnBulletDataId": 12})", "ice"},
        {R"({"SpawnBullet": "Fire", "SpawnBulletDataId": 0})", nullptr},
        {R"({"SpawnBullet": "Fire", "SpawnBulletDataId": 13})", nullptr},
        {R"({"SpawnBullet": "Fire", "SpawnBulletDataId": 12, "SpawnBulletPath": "Custom/Spark"})", "custom"},
        {R"({"SpawnBullet": "Fire", "SpawnBulletDataId": 12, "SpawnBulletPath": "Custom/None"})", nullptr},
    };
    for (const Case& c : cases) {
        engine::GameObject* found = Convert(c.row)->SpawnBullet.Get();
        if (c.found) {
            // ASSERT rather than EXPECT, because the next check dereferences the pointer.
            ASSERT_NE(found, nullptr) << c.row;
            EXPECT_EQ(found->name, c.found) << c.row;
        } else {
            EXPECT_EQ(found, nullptr) << c.row;
        }
    }
    // The misses above, such as Fire_13, must stay silent in the log.
    EXPECT_EQ(Logged("Fire"), 0);
    engine::Resources::SetRoot(shipped);
    std::filesystem::remove_all(root);
}

TEST_F(BulletTest, ConversionTakesTheFirePointOnceAndTheBuff) {
    engine::GameObject* holder = engine::GameObject::Create("holder");
    // The holder is moved and turned so that local and world positions differ: the muzzle stands
    // at about (12, 1, 0) in the world, yet FirePosition must read (0, 1, 2), relative to the
    // holder.
    holder->transform()->SetPosition(Vector3(10, 0, 0));
    holder->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    engine::GameObject* muzzle = engine::GameObject::Create("muzzle");
    muzzle->transform()->SetParent(holder->transform(), false);
    muzzle->transform()->SetLocalPosition(Vector3(0, 1, 2));
    auto trigger = Convert(R"({"FirePoint": "muzzle", "Speed": 0, "ReadyFirst": false,
        "buffData": {"BuffType": "Freeze", "BuffPower": 0.5}})", holder->transform());
    EXPECT_EQ(trigger->FirePoint.Get(), muzzle->transform());
    EXPECT_EQ(trigger->FirePointName, "muzzle");
    EXPECT_NEAR((trigger->FirePosition - Vector3(0, 1, 2)).magnitude(), 0, 1e-4f);
    // The row states 0 explicitly, so it must not be taken for a missing value and replaced by a
    // default.
    EXPECT_FLOAT_EQ(trigger->Speed, 0);
    ASSERT_TRUE(trigger->buffData);
    EXPECT_EQ(trigger->buffData->BuffType, BulletBuffType::Freeze);
    // The row names just the type and the power; this duration and the anchor below are defaults.
    EXPECT_FLOAT_EQ(trigger->buffData->BuffDuration, 3);
    EXPECT_EQ(trigger->buffData->EffectAnchor, EffectAnchor::Body);
    // No holder: no fire point, placement at the bullet itself.
    auto loose = Convert(R"({"FirePoint": "muzzle"})");
    EXPECT_FALSE(loose->FirePoint);
    EXPECT_EQ(loose->FirePosition, Vector3());
}

// Until the first firing (TriggeredTime -1) progress is 0 or 1, depending on whether StartTime
// plus delay has come: 10 + 2 = 12. After it, progress is the share of the interval gone by: (12 -
// 10) / 4 = 0.5. A used-up amount gives 0 however long ago it fired, amount 0 sets no limit, and
// interval 0 gives 1 instead of dividing by zero.
TEST_F(BulletTest, TriggerProgressThroughDelayIntervalAndExhaustion) {
    struct Case {
        const char* what;
        float delay, interval, start, triggeredTime;
        int amount, count;
        float now, progress;
    } cases[] = {
        {"before the delay", 2, 4, 10, -1, 1, 0, 11, 0},
        {"never fired, delay passed", 2, 4, 10, -1, 1, 0, 12, 1},
        {"half an interval since the passing", 0, 4, 0, 10, 3, 1, 12, 0.5f},
        {"a full interval since the passing", 0, 4, 0, 10, 3, 1, 14, 1},
        {"exhausted", 0, 4, 0, 10, 1, 1, 30, 0},
        {"no limit is never exhausted", 0, 4, 0, 10, 0, 99, 30, 1},
        {"no interval", 0, 0, 0, 10, 3, 1, 10, 1},
    };
    for (const Case& c : cases) {
        BulletEventTrigger trigger;
        trigger.delayTime = c.delay;
        trigger.triggerInterval = c.interval;
        trigger.StartTime = c.start;
        trigger.TriggeredTime = c.triggeredTime;
        trigger.triggerAmount = c.amount;
        trigger.TriggeredCount = c.count;
        GameWorld::GameTime = c.now;
        EXPECT_FLOAT_EQ(trigger.GetProgress(), c.progress) << c.what;
    }
}

// Conversion sets the last firing one interval back, 20 - 5 = 15, so progress is (20 - 15) / 5 = 1
// at once. Passing false to SetReadyFirst must leave a running interval alone.
TEST_F(BulletTest, ReadyFirstStartsTheIntervalRunOut) {
    GameWorld::GameTime = 20;
    auto ready = Convert(R"({"triggerInterval": 5, "ReadyFirst": true})");
    EXPECT_FLOAT_EQ(ready->TriggeredTime, 15);
    EXPECT_FLOAT_EQ(ready->GetProgress(), 1);
    ready->TriggeredTime = 18;
    ready->SetReadyFirst(false);
    EXPECT_FLOAT_EQ(ready->TriggeredTime, 18);
}

TEST_F(BulletTest, ACloneStartsAfreshAndSharesTheRowsLists) {
    auto prototype = Convert(R"({"Id": 7, "eventType": "SpawnProp", "Values": [501, 3], "Tags": ["Boss"],
        "triggerAmount": 0, "buffData": {"BuffType": "Speed"}})");
    for (int round = 0; round < 2; ++round) {  // new, then from the free list
        auto clone = prototype->Clone();
        // The state is dirtied before recycling, so that anything the next Clone fails to reset
        // shows up.
        clone->TriggeredCount = 5;
        clone->TriggeredTime = 3;
        clone->IsWaitNext = true;
        BulletEventTrigger::Recycle(clone);
        auto again = prototype->Clone();
        EXPECT_EQ(again->TriggeredCount, 0);
        EXPECT_FLOAT_EQ(again->TriggeredTime, -1);
        EXPECT_FALSE(again->IsWaitNext);
        EXPECT_EQ(again->Id, 7);
        EXPECT_EQ(again->eventType, BulletEventType::SpawnProp);
        EXPECT_EQ(again->triggerAmount, 0);
        // Pointers are compared, not contents: clones share the prototype's lists and buff data,
        // so a change made through one clone would reach the prototype and its other clones.
        EXPECT_EQ(again->Values.get(), prototype->Values.get());
        EXPECT_EQ(again->buffData.get(), prototype->buffData.get());
        BulletEventTrigger::Recycle(again);
    }
}

TEST_F(BulletTest, BuffsAreTheSameByFiguresAndEffectName) {
    engine::GameObject* flame = engine::GameObject::CreateTemplate("flame");
    // A separate object with the same name, which tells comparison by name from comparison by
    // pointer.
    engine::GameObject* flameTwin = engine::GameObject::CreateTemplate("flame");
    engine::GameObject* ice = engine::GameObject::CreateTemplate("ice");
    BulletBuffData base;
    base.BuffType = BulletBuffType::DOT;
    base.BuffPower = 2;
    base.BuffEffect = flame;
    struct Case {
        const char* what;
        std::function<void(BulletBuffData&)> change;
        bool same;
    } cases[] = {
        {"elapsed and the shown effect", [&](BulletBuffData& b) { b.BuffElaspe = 2; b.BuffEffectInst = ice->transform(); }, true},
        {"an effect of the same name", [&](BulletBuffData& b) { b.BuffEffect = flameTwin; }, true},
        {"another effect", [&](BulletBuffData& b) { b.BuffEffect = ice; }, false},
        {"no effect", [&](BulletBuffData& b) { b.BuffEffect = nullptr; }, false},
        {"power", [&](BulletBuffData& b) { b.BuffPower = 3; }, false},
        {"action", [&](BulletBuffData& b) { b.BuffAction = BulletBuffAction::Max; }, false},
    };
    // Each pair is compared both ways round, so a missing effect is met on either side.
    for (const Case& c : cases) {
        BulletBuffData other = base;
        c.change(other);
        EXPECT_EQ(base.IsSameOf(other), c.same) << c.what;
        EXPECT_EQ(other.IsSameOf(base), c.same) << c.what;
    }
    // Two buffs without an effect count as the same.
    BulletBuffData none, noneToo;
    EXPECT_TRUE(none.IsSameOf(noneToo));
    base.BuffElaspe = 1.5f;
    auto clone = base.Clone();
    EXPECT_TRUE(clone->IsSameOf(base));
    // The clone begins its time anew. IsSameOf cannot show this, since it ignores the elapsed
    // time.
    EXPECT_FLOAT_EQ(clone->BuffElaspe, 0);
}

// The row asks for a buff reset, but no holder is passed. The counters must still be cleared and
// the cached bullets ended.
TEST_F(BulletTest, ResetWithoutHolderStillClearsAndEndsCachedBullets) {
    AddRow(R"({"Id": 40, "Prefab": "Weapons/Bullets/PistolBullet"})");
    BulletEntity* cached = Fire(40);
    // Fired from the same row but never cached, so Reset must leave it alive.
    BulletEntity* other = Fire(40);
    ASSERT_NE(cached, nullptr);
    auto trigger = Convert(R"({"ResetBuff": true, "buffIds": [3], "IsCacheBullet": true})");
    // The cache exists because the row sets IsCacheBullet; AddToCache below relies on it.
    ASSERT_TRUE(trigger->cachedSpawnBullets);
    trigger->AddToCache(cached);
    trigger->TriggeredCount = 2;
    trigger->IsWaitNext = true;
    trigger->Reset(nullptr);
    EXPECT_EQ(trigger->TriggeredCount, 0);
    EXPECT_FALSE(trigger->IsWaitNext);
    EXPECT_TRUE(cached->waitToDestroy());
    EXPECT_FALSE(other->waitToDestroy());
    EXPECT_TRUE(trigger->cachedSpawnBullets->empty());
}

}  // namespace
}  // namespace bullettest
