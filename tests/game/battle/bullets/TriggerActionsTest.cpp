/*
 * Runs single bullet event triggers and checks what they do to the world: bullets spawned, damage
 * and healing, buffs, pulled enemies, changed flight and dropped props. The fixture fires one
 * long-lived bullet, builds triggers from JSON rows and acts them out through Act, which moves the
 * battle clock on before calling DoEventTrigger. Results are then read back from the bullet pool,
 * the recording targets, the log or a spawn hook. Tests that search for actors place them first
 * and step the runtime once before acting.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "BulletWorld.h"
#include "game/battle/bullets/BulletEventTrigger.h"
#include "game/battle/bullets/BulletUtils.h"

namespace bullettest {
namespace {

using Game::Weapon::BulletEventTrigger;
using engine::Quaternion;
using engine::Vector3;

// Remembers the power of the bullet that hurt it.
class Recorder : public Dummy {
public:
    // Power as it stood when each hit landed, or 0 for a hit without a bullet. A power lent just
    // for the blast can be seen here even after the bullet has its own back.
    std::vector<float> powers;
    int buffs = 0;
    int OnHurt(Agent* attacker, IBullet* bullet, Vector3 point, Vector3 force, bool isDrop, bool isFirst,
               const std::vector<int>* ids, bool tool) override {
        powers.push_back(bullet ? bullet->Power : 0);
        const int taken = Dummy::OnHurt(attacker, bullet, point, force, isDrop, isFirst, ids, tool);
        // As an actor reports the damage back.
        if (bullet) bullet->OnFeedback(nullptr, taken, false);
        return taken;
    }
    void OnBuff(const std::shared_ptr<BulletBuffData>&, Agent*, IBullet*) override { ++buffs; }
};

// Row 40 is the bullet that carries out the triggers and row 41 the one they spawn. The radius of
// 2 on row 40 matters to the bomb test, where a trigger radius of 0 falls back to it.
class TriggerActionsTest : public BulletWorldTest {
protected:
    BulletEntity* bullet = nullptr;

    void SetUp() override {
        BulletWorldTest::SetUp();
        AddRow(R"({"Id": 40, "Prefab": "Weapons/Bullets/PistolBullet", "isForever": true, "radius": 2})");
        AddRow(R"({"Id": 41, "Prefab": "Weapons/Bullets/PistolBullet"})");
        bullet = Fire(40);
        // A fatal failure in SetUp keeps googletest from running the test body, so the tests may
        // use the bullet without checking it.
        ASSERT_NE(bullet, nullptr);
    }

    static std::shared_ptr<BulletEventTrigger> Trigger(std::string_view json) {
        return BulletEntity::ToEventTrigger(nullptr, TriggerRow(json));
    }
    // Passes the trigger's own place, so the place never holds it back, and an elapsed time of
    // 100, far beyond the delays used here. The result tells whether the trigger acted, not
    // whether it had any effect.
    bool Act(BulletEventTrigger& trigger, IDamageable* target = nullptr, float area = 1) {
        GameWorld::GameTime += 1;
        return BulletEntity::DoEventTrigger(*bullet, trigger.triggerPlace, target, 100, area, trigger);
    }
    // The bullets the trigger spawned, in spawn order.
    std::vector<BulletEntity*> Spawned(const BulletEventTrigger& trigger) const {
        std::vector<BulletEntity*> found;
        // Spawned bullets are known by the trigger they point back to, so the fixture's bullet and
        // those of other triggers stay out. The trigger must still be alive for the address to
        // mean anything.
        for (BulletEntity* b : BatchPool<BulletEntity>::Values()) {
            if (b->SourceTrigger.get() == &trigger) found.push_back(b);
        }
        // Sorting by id gives the spawn order without relying on the order of the pool.
        std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->UniqueId < b->UniqueId; });
        return found;
    }
    Recorder* MakeRecorder(Vector3 position) {
        // Static, so the ids go on rising from 5001 across the tests of one run and no two
        // recorders share one.
        static int ids = 5000;
        Recorder* recorder = Body("recorder", position, 0.5f, GameHelper::ActorLayer)->AddComponent<Recorder>();
        recorder->UniqueId = ++ids;
        return recorder;
    }
    // Heading in whole degrees from 0 up to 360, with 0 along forward. A yaw of -15 becomes 345;
    // the limit of -0.5 lets a rounding error such as -0.0001 round to 0 and not to 360.
    static float Yaw(Quaternion rotation) {
        const Vector3 f = rotation * Vector3::forward;
        float yaw = std::atan2(f.x, f.z) * 180 / 3.14159265f;
        return std::round(yaw < -0.5f ? yaw + 360 : yaw);
    }
};

// Four bullets stand 360 / 4 = 90 apart, starting at 0. If the heading of 33 counted, they would
// start at 33. The bullet's own TargetRotation is left at the last yaw handed out.
TEST_F(TriggerActionsTest, AroundFacesTheWorldCompassWhateverTheHeading) {
    bullet->SetRotation(Quaternion::Euler(0, 33, 0));
    auto trigger = Trigger(R"({"eventType": "SpawnBulletAround", "SpawnAmount": 4, "SpawnBulletDataId": 41})");
    ASSERT_TRUE(Act(*trigger));
    std::vector<float> yaws;
    for (BulletEntity* b : Spawned(*trigger)) yaws.push_back(Yaw(b->Rotation()));
    EXPECT_EQ(yaws, (std::vector<float>{0, 90, 180, 270}));
    EXPECT_EQ(Yaw(bullet->TargetRotation), 270);
}

// The sides alternate with the negative one first: -15, +15, -30, +30, which Yaw reports as 345,
// 15, 330 and 30. A lone bullet flies straight on, but from two upwards none takes the middle
// unless the step is 0.
TEST_F(TriggerActionsTest, AFanStepsOutwardsAndAnOddOneLeansNegative) {
    struct Case {
        int amount;
        float step;
        std::vector<float> yaws;
    } cases[] = {
        {1, 15, {0}},
        {2, 15, {345, 15}},
        {3, 15, {345, 15, 330}},
        {4, 15, {345, 15, 330, 30}},
        {3, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        auto trigger = Trigger(R"({"eventType": "SpawnBulletNormal", "SpawnBulletDataId": 41, "SpawnAmount": )" +
                               std::to_string(c.amount) + R"(, "SpawnBulletAngleStep": )" + std::to_string(c.step) + "}");
        ASSERT_TRUE(Act(*trigger));
        std::vector<float> yaws;
        for (BulletEntity* b : Spawned(*trigger)) yaws.push_back(Yaw(b->Rotation()));
        EXPECT_EQ(yaws, c.yaws) << c.amount << " at " << c.step;
    }
}

TEST_F(TriggerActionsTest, AmountFromStatsAndSpawnsWithoutARowStillCount) {
    // The first trigger names no SpawnAmount, so the count has to come from these values of the
    // owner and the bullet.
    owner->StatsInfo->amount = 1;
    owner->StatsInfo->amountPower = 0;
    bullet->Amount = 2;
    bullet->amountPower = 1;
    auto fromStats = Trigger(R"({"eventType": "SpawnBulletAround", "SpawnBulletDataId": 41})");
    ASSERT_TRUE(Act(*fromStats));
    EXPECT_EQ(Spawned(*fromStats).size(), 6u);

    // With no row for id 999 both spawns fail and each leaves a log line, yet the trigger still
    // reports that it acted.
    auto noRow = Trigger(R"({"eventType": "SpawnBulletNormal", "SpawnAmount": 2, "SpawnBulletDataId": 999})");
    EXPECT_TRUE(Act(*noRow));
    EXPECT_TRUE(Spawned(*noRow).empty());
    EXPECT_EQ(Logged("999"), 2);
}

// SpawnBulletEnemy asks for 3 but gets one bullet per enemy found, so 2. SpawnBulletToRandomTarget
// keeps its full 5: two are aimed at the enemies and the other three fly off without a target,
// level with the ground.
TEST_F(TriggerActionsTest, EnemySpawnsStopAtTheEnemiesFound) {
    MakeEnemy(Vector3(3, 0, 0));
    MakeEnemy(Vector3(0, 0, 4));
    runtime->Step(0.02f);
    auto trigger = Trigger(R"({"eventType": "SpawnBulletEnemy", "SpawnAmount": 3, "SpawnBulletDataId": 41})");
    ASSERT_TRUE(Act(*trigger));
    auto spawned = Spawned(*trigger);
    ASSERT_EQ(spawned.size(), 2u);
    for (BulletEntity* b : spawned) EXPECT_NE(b->Hot().Target.Get(), nullptr);

    auto random = Trigger(R"({"eventType": "SpawnBulletToRandomTarget", "SpawnAmount": 5, "SpawnBulletDataId": 41})");
    ASSERT_TRUE(Act(*random));
    auto scattered = Spawned(*random);
    ASSERT_EQ(scattered.size(), 5u);
    int aimed = 0;
    for (BulletEntity* b : scattered) {
        if (b->Hot().Target) {
            ++aimed;
            continue;
        }
        const Vector3 f = b->Rotation() * Vector3::forward;
        EXPECT_NEAR(f.y, 0, 1e-4f);
    }
    EXPECT_EQ(aimed, 2);
}

// The bullet's radius of 2 takes in the near actor at 1.5 but not the far one at 6, and a radius
// of 8 takes in both. With -1 the far target is hit and the near one spared; without a target
// nobody is hit, though the trigger still acts.
TEST_F(TriggerActionsTest, BombRadiusZeroIsTheBulletsAndNegativeTheTargetAlone) {
    Recorder* near = MakeRecorder(Vector3(1.5f, 0, 0));
    Recorder* far = MakeRecorder(Vector3(6, 0, 0));
    runtime->Step(0.02f);
    struct Case {
        const char* row;
        IDamageable* target;
        int nearHits, farHits;
    } cases[] = {
        {R"({"eventType": "BombDamage", "Radius": 0, "triggerAmount": 0})", nullptr, 1, 0},
        {R"({"eventType": "BombDamage", "Radius": 8, "triggerAmount": 0})", nullptr, 1, 1},
        {R"({"eventType": "BombDamage", "Radius": -1, "triggerAmount": 0})", far, 0, 1},
        {R"({"eventType": "BombDamage", "Radius": -1, "triggerAmount": 0})", nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        // The rows share both actors and the bullet, so what earlier rows recorded is cleared to
        // let the same actors be counted afresh.
        near->hits.clear();
        far->hits.clear();
        bullet->cacheHitAgents.clear();
        ASSERT_TRUE(Act(*Trigger(c.row), c.target)) << c.row;
        EXPECT_EQ(near->hits.size(), c.nearHits) << c.row;
        EXPECT_EQ(far->hits.size(), c.farHits) << c.row;
    }
}

// The blast hits with the trigger's Power of 3, and afterwards the bullet has its own Power of 1
// and ClampDamage of 7 again. The owner gains 200 x 0.1 = 20 health, from 100 to 120.
TEST_F(TriggerActionsTest, LentPowerHealingFromTheBlastAndNoEndlessSelfRaising) {
    Recorder* target = MakeRecorder(Vector3(1, 0, 0));
    target->damage = 200;
    runtime->Step(0.02f);
    owner->Health = 100;
    bullet->Power = 1;
    bullet->ClampDamage = 7;
    // Raising Damage again inside its own blast, with nothing to stop it but the action guard.
    bullet->Hot().Data->eventTriggers.push_back(Trigger(R"({"eventType": "BombDamage", "triggerPlace": "Damage",
        "triggerAmount": 0, "Radius": 4, "Power": 3, "DamageToHP": 0.1})"));
    // The trigger was added after the bullet had been fired, so the place it listens at is set by
    // hand.
    bullet->Hot().bulletEventPlace = BulletEventPlace::Damage;
    GameWorld::GameTime = 5;
    bullet->DoEventTriggers(BulletEventPlace::Damage, target, 10);
    EXPECT_EQ(target->powers, (std::vector<float>{3}));
    EXPECT_EQ(bullet->Hot().Data->eventTriggers.back()->TriggeredCount, 1);
    EXPECT_FLOAT_EQ(owner->Health, 120);
    EXPECT_FLOAT_EQ(bullet->Power, 1);
    EXPECT_EQ(bullet->ClampDamage, 7);
}

// The group decides who is taken: the ally differs from the enemy here by sharing the owner's
// GroupId. Handing the ally over as the explicit target does not get round that rule.
TEST_F(TriggerActionsTest, BuffsGoToTheOpposingGroupOrWithSelfToTheOwners) {
    Recorder* enemy = MakeRecorder(Vector3(1, 0, 0));
    Recorder* ally = MakeRecorder(Vector3(-1, 0, 0));
    ally->GroupId = owner->GroupId;
    runtime->Step(0.02f);
    auto opposing = Trigger(R"({"eventType": "Buff", "triggerAmount": 0, "Radius": 3, "buffData": {"BuffType": 1}})");
    auto self = Trigger(R"({"eventType": "Buff", "triggerAmount": 0, "Radius": 3, "Tags": ["Self"], "buffData": {"BuffType": 1}})");
    Act(*opposing);
    EXPECT_EQ(enemy->buffs, 1);
    EXPECT_EQ(ally->buffs, 0);
    Act(*self);
    EXPECT_EQ(ally->buffs, 1);
    Act(*opposing, ally);
    EXPECT_EQ(ally->buffs, 1) << "a target of the wrong group takes nothing";

    // A buff trigger without buffData still acts, and logs one error that names its Id and Desc.
    auto empty = Trigger(R"({"Id": 81, "Desc": "frost", "eventType": "Buff"})");
    EXPECT_TRUE(Act(*empty));
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "trigger.buffData 81 frost 的buffData为空"), 1);
}

// The boss stands as far out as the normal enemy and the ally even nearer, so grade and group keep
// them in place, not distance. The pulled enemy takes x and z from the centre (0, 5, 0) but keeps
// its own height of 0.
TEST_F(TriggerActionsTest, AdsorptionPullsOnlyMovableEnemiesKeepingTheirHeight) {
    Agent* normal = MakeEnemy(Vector3(3, 0, 4));
    Agent* boss = MakeEnemy(Vector3(-3, 0, 4));
    boss->EnemyGrade = EnemyGrade::Boss;
    Agent* ally = MakeEnemy(Vector3(0, 0, 4));
    ally->GroupId = owner->GroupId;
    runtime->Step(0.02f);
    Game::Weapon::BulletUtils::DoAdsorption(nullptr, nullptr, owner, owner, Vector3(0, 5, 0), 8, 0);
    EXPECT_EQ(normal->transform()->position(), Vector3(0, 0, 0));
    EXPECT_EQ(boss->transform()->position(), Vector3(-3, 0, 4));
    EXPECT_EQ(ally->transform()->position(), Vector3(0, 0, 4));
}

TEST_F(TriggerActionsTest, UnknownTypesCountButDoNothingAndPathAndBounceChange) {
    auto unknown = Trigger(R"({"eventType": 40})");
    EXPECT_TRUE(Act(*unknown));
    EXPECT_EQ(unknown->TriggeredCount, 1);
    auto path = Trigger(R"({"eventType": "ChangePathType", "PathType": "Track"})");
    // Read before the change, since originPathType must afterwards hold the path the bullet had
    // been flying.
    const BulletPathType before = bullet->PathType();
    ASSERT_TRUE(Act(*path));
    EXPECT_EQ(bullet->PathType(), BulletPathType::Track);
    EXPECT_EQ(bullet->originPathType, before);
    ASSERT_TRUE(Act(*Trigger(R"({"eventType": "ChangeHitBounce"})")));
    EXPECT_TRUE(bullet->Hot().Data->isHitBounce);
}

// Values holds a prop id and then a count, which is 1 when left out; SpawnPropIds works as well.
// An id without a PropInfo, a missing target or no ids at all drops nothing, but the trigger acts
// in each case.
TEST_F(TriggerActionsTest, PropsDropAroundTheTargetsFeet) {
    GameDataManager::PropInfoDict.emplace();
    auto prop = std::make_shared<PropInfo>();
    prop->Id = 501;
    (*GameDataManager::PropInfoDict)[501] = prop;
    std::vector<std::pair<int, Vector3>> drops;
    // Stands in for the real spawning and notes each drop. It captures the local list by
    // reference, so it is removed at the end of the test.
    GameWorld::SpawnProp = [&](Vector3 at, const PropInfo& info, bool, IPropMaster*) -> SurvivalPropBase* {
        drops.emplace_back(info.Id, at);
        return nullptr;
    };
    Dummy* target = MakeDummy(Vector3(4, 0, 4));
    struct Case {
        const char* row;
        IDamageable* target;
        std::size_t drops;
    } cases[] = {
        {R"({"eventType": "SpawnProp", "triggerAmount": 0, "Values": [501, 3]})", target, 3},
        {R"({"eventType": "SpawnProp", "triggerAmount": 0, "Values": [501]})", target, 1},
        {R"({"eventType": "SpawnProp", "triggerAmount": 0, "Values": [777, 3]})", target, 0},
        {R"({"eventType": "SpawnProp", "triggerAmount": 0, "SpawnPropIds": [501]})", target, 1},
        {R"({"eventType": "SpawnProp", "triggerAmount": 0, "Values": [501, 3]})", nullptr, 0},
        {R"({"eventType": "SpawnProp", "triggerAmount": 0})", target, 0},
    };
    for (const Case& c : cases) {
        drops.clear();
        EXPECT_TRUE(Act(*Trigger(c.row), c.target)) << c.row;
        ASSERT_EQ(drops.size(), c.drops) << c.row;
        for (const auto& [id, at] : drops) {
            EXPECT_EQ(id, 501);
            EXPECT_FLOAT_EQ(at.y, 0);
            // A drop may be scattered up to 1 from the target; the small margin allows for float
            // rounding.
            EXPECT_LE(Vector3::Distance(at, Vector3(4, 0, 4)), 1.0f + 1e-4f) << c.row;
        }
    }
    GameWorld::SpawnProp = nullptr;
}

// The copy is deep, with a new object carrying the same Id. A null entry stays null in its slot,
// so indexes mean the same in both arrays, and a missing array stays missing.
TEST_F(TriggerActionsTest, CloneOfATriggerArrayKeepsItsHoles) {
    EXPECT_FALSE(Game::Weapon::BulletUtils::Clone(std::nullopt));
    auto one = Trigger(R"({"Id": 5})");
    auto copies = Game::Weapon::BulletUtils::Clone(std::vector<std::shared_ptr<BulletEventTrigger>>{one, nullptr});
    ASSERT_TRUE(copies);
    ASSERT_EQ(copies->size(), 2u);
    EXPECT_NE((*copies)[0], one);
    EXPECT_EQ((*copies)[0]->Id, 5);
    EXPECT_EQ((*copies)[1], nullptr);
}

}  // namespace
}  // namespace bullettest
