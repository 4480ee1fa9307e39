// Where the component bullet's flight, hits and triggers differ from the bullet entity's: each case
// runs on the component form, and where the difference is in a shared rule, on the entity too.

#include <gtest/gtest.h>

#include "ComponentBulletFixture.h"
#include "engine/render/LineRenderer.h"

namespace bullettest {
namespace {

using engine::Quaternion;
using engine::Vector3;

// Counts the live copies of the template it sits on.
class Marker : public engine::MonoBehaviour {
public:
    // Declaring the copy constructor suppresses the implicit default one, so both are spelled out.
    // AddComponent is given no arguments, and copies of a template need the other.
    Marker() = default;
    Marker(const Marker&) = default;
    // One counter shared by all copies, so SetUp has to zero it before each test. The template
    // itself does not count: a single spawned effect reads as 1.
    static inline int live = 0;

protected:
    void OnEnable() override { ++live; }
    void OnDisable() override { --live; }
};

// A target that remembers the clamp its bullet lent it.
class ClampDummy : public Dummy {
public:
    ClampDummy() = default;
    ClampDummy(const ClampDummy&) = default;
    // Starts at a value neither form of bullet lends, so a hit that never arrived cannot pass for
    // a clamp of 0 or -1.
    int clamp = 99;
    int OnHurt(Agent* attacker, IBullet* bullet, Vector3 point, Vector3 force, bool isDrop, bool isFirstTarget,
               const std::vector<int>* buffIds, bool isTool) override {
        // Read before the base handles the hit, while the clamp is still lent; after the trigger
        // the bullet's own value is back. A bullet that is no BulletEntity leaves the field as it
        // was.
        if (auto* entity = dynamic_cast<BulletEntity*>(bullet)) clamp = entity->ClampDamage;
        return Dummy::OnHurt(attacker, bullet, point, force, isDrop, isFirstTarget, buffIds, isTool);
    }
};

// Sets the two forms side by side: Forever launches a component bullet, and Fire(80) the entity
// from the row added in SetUp, both marked isForever.
class ComponentRulesTest : public ComponentBulletTest {
protected:
    void SetUp() override {
        ComponentBulletTest::SetUp();
        Marker::live = 0;
        AddRow(R"({"Id": 80, "Prefab": "Weapons/Bullets/PistolBullet", "isForever": true})");
    }
    Bullet* Forever(const std::function<void(BulletEntityData&)>& tune = {}) {
        return Launch(Template("shot", [&](BulletEntityData& t) {
            t.isForever = true;
            // Runs after the default, so a case can still override isForever.
            if (tune) tune(t);
        }));
    }
    // A template whose live copies the Marker counts.
    static engine::GameObject* Effect() {
        engine::GameObject* effect = engine::GameObject::CreateTemplate("effect");
        effect->AddComponent<Marker>();
        return effect;
    }
    static Dummy* Grouped(Dummy* dummy, int group) {
        dummy->GroupId = group;
        return dummy;
    }
};

TEST_F(ComponentRulesTest, TheComponentsOwnTriggerTestDropsChanceFiltersAndTheHoldersSide) {
    Agent* enemyHolder = MakeEnemy(Vector3(0, 0, -5));
    // In the last two cases an enemy holds both bullets. The component judges a friend by the
    // fixed friendly group, so it runs for GroupFriendId; the entity judges by the holder's side,
    // so it runs for GroupEnemyId. The counts 10 and 0 therefore swap.
    struct Case {
        const char* name;
        const char* json;
        bool enemyHeld;
        int targetGroup;  // -1: no target
        // Actions run out of 10 raises; -1: some but not all (a draw of 0.1 each).
        int component, entity;
    } cases[] = {
        {"chance", R"({"triggerPlace": "Damage", "triggerAmount": 0, "TriggerProb": 0.1})", false, -1, 10, -1},
        {"class filter", R"({"triggerPlace": "Damage", "triggerAmount": 0, "triggerClassIds": [99]})", false,
         AgentUtils::GroupEnemyId, 10, 0},
        {"friend of the friendly side",
         R"({"triggerPlace": "Damage", "triggerAmount": 0, "triggerGrades": ["Boss"], "triggerFriend": true})", true,
         AgentUtils::GroupFriendId, 10, 0},
        {"friend of the holder's side",
         R"({"triggerPlace": "Damage", "triggerAmount": 0, "triggerGrades": ["Boss"], "triggerFriend": true})", true,
         AgentUtils::GroupEnemyId, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fixed seed makes the chance draws repeatable. Ten passes out of ten at 0.1 each would
        // be one in ten billion, so fewer than ten is a firm sign that the entity does draw.
        engine::Random::InitState(5);
        Bullet* component = Forever();
        BulletEntity* entity = Fire(80);
        Agent* holder = c.enemyHeld ? enemyHolder : owner;
        component->Core().Holder = holder;
        entity->Holder = holder;
        Dummy* target = c.targetGroup < 0 ? nullptr : Grouped(MakeDummy(Vector3(0, 0, 3)), c.targetGroup);
        // Each form parses its own trigger from the same row, because the trigger object carries
        // TriggeredCount and runs of one form would otherwise count for the other.
        auto own = Trigger(c.json);
        auto theirs = BulletEntity::ToEventTrigger(nullptr, TriggerRow(c.json));
        int componentRan = 0, entityRan = 0;
        for (int i = 0; i < 10; ++i) {
            // The clock moves a second per raise, from 1 to 10, so no two raises share a time.
            GameWorld::GameTime = 1.0f + i;
            componentRan += Game::Weapon::DoComponentEventTrigger(component->Core(), BulletEventPlace::Damage, target, 1,
                                                                  1, *own);
            entityRan += BulletEntity::DoEventTrigger(*entity, BulletEventPlace::Damage, target, 1, 1, *theirs);
        }
        EXPECT_EQ(componentRan, c.component);
        if (c.entity < 0) {
            EXPECT_LT(entityRan, 10);
        } else {
            EXPECT_EQ(entityRan, c.entity);
        }
    }
}

TEST_F(ComponentRulesTest, AClampOfMinusOneIsLentOnlyByTheComponent) {
    const char* json = R"({"triggerPlace": "Damage", "eventType": "BombDamage", "Radius": -1})";
    ClampDummy* target = Body("clamped", Vector3(0, 0, 3), 0.5f, GameHelper::ActorLayer)->AddComponent<ClampDummy>();
    target->UniqueId = 4242;
    Bullet* component = Forever();
    BulletEntity* entity = Fire(80);
    auto own = Trigger(json);
    auto theirs = BulletEntity::ToEventTrigger(nullptr, TriggerRow(json));
    // Both triggers get the same clamp, so a different result can only come from the form of the
    // bullet.
    own->ClampDamage = theirs->ClampDamage = -1;

    GameWorld::GameTime = 1;
    Game::Weapon::DoComponentEventTrigger(component->Core(), BulletEventPlace::Damage, target, 1, 1, *own);
    EXPECT_EQ(target->clamp, -1);
    // The clamp was lent for the hit alone: the target saw -1, and the bullet is back at its own
    // 0.
    EXPECT_EQ(component->Core().ClampDamage, 0);
    // Back to the marker value, so the component's -1 cannot linger into the entity's check.
    target->clamp = 99;
    BulletEntity::DoEventTrigger(*entity, BulletEventPlace::Damage, target, 1, 1, *theirs);
    EXPECT_EQ(target->clamp, 0);
}

TEST_F(ComponentRulesTest, ActionsOutsideTheComponentsTableCountButDoNothing) {
    engine::GameObject* muzzle = Effect();
    for (const char* type : {"SpawnActor", "SpawnEffect", "SpawnProp", "SpawnBulletToRandomTarget"}) {
        SCOPED_TRACE(type);
        Bullet* bullet = Forever();
        // The trigger gets ids, an amount, a muzzle effect and a bullet to spawn. If nothing
        // appears, it is because the component does not run the action, not because its data is
        // absent.
        auto trigger = Trigger(std::string(R"({"triggerPlace": "Update", "triggerAmount": 0, "eventType": ")") + type +
                               R"(", "SpawnActorIds": [1], "SpawnPropIds": [1], "SpawnAmount": 2})");
        trigger->FireMuzzle = muzzle;
        trigger->SpawnBullet = bullet->gameObject();
        bullet->EditTuning().eventTriggers.push_back(trigger);
        bullet->Core().Hot().bulletEventPlace = BulletEventPlace::Update;
        // Counted after the launch, so the bullet itself is included. LiveCount goes by tuning Id,
        // which these templates leave at its default, hence a comparison with the earlier count
        // instead of a fixed number.
        const int before = LiveCount(bullet);
        Steps(3);
        EXPECT_EQ(trigger->TriggeredCount, 3);
        EXPECT_EQ(Marker::live, 0);
        EXPECT_EQ(LiveCount(bullet), before);
        // Cleared away before the next type, so its triggers do not run on in that type's frames.
        bullet->ForceDespawn();
    }
}

TEST_F(ComponentRulesTest, CleanBulletForceDespawnsTheOtherSidesComponentBullets) {
    Agent* enemy = MakeEnemy(Vector3(0, 0, 10));
    Bullet* cleaner = Forever();
    Bullet* ours = Forever();
    Bullet* theirs = Forever([](BulletEntityData& t) {
        t.eventTriggers.push_back(Trigger(R"({"triggerPlace": "Destroy", "triggerAmount": 0})"));
    });
    // Only the Holder changes sides; the Owner is still the one Launch set. The cleaner thus goes
    // by the Holder.
    theirs->Core().Holder = enemy;
    BulletEntity* entity = Fire(80);
    entity->Holder = enemy;

    auto clean = Trigger(R"({"triggerPlace": "Update", "Tags": ["CleanBullet"]})");
    GameWorld::GameTime = 1;
    // Raised directly, without a frame, so nothing but the cleaning can have ended a bullet by the
    // checks below.
    Game::Weapon::DoComponentEventTrigger(cleaner->Core(), BulletEventPlace::Update, nullptr, 1, 1, *clean);
    EXPECT_TRUE(Live(cleaner));
    EXPECT_TRUE(Live(ours));
    EXPECT_FALSE(theirs->IsAliving());
    // Forced: without its Destroy place.
    EXPECT_EQ(theirs->tuning().eventTriggers[0]->TriggeredCount, 0);
    // The entity has an enemy holder too and is still left alone: cleaning by a component bullet
    // reaches component bullets only.
    EXPECT_FALSE(entity->waitToDestroy());
}

TEST_F(ComponentRulesTest, TrackingPicksWithinItsOwnAreaAndClearsItsTargetAtACyclesEnd) {
    // About 0.82 away from the bullet, inside its area of 1, while the second enemy at 3 is
    // outside it.
    Agent* near = MakeEnemy(Vector3(0.8f, 0, 0.2f));
    MakeEnemy(Vector3(0, 0, 3));
    struct Case {
        // With -1 the cycle of waiting and tracking repeats; with 0 it runs once and then keeps
        // its target without turning further.
        int amount;
        bool clearedAfterCycle;
    } cases[] = {{-1, true}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        Bullet* bullet = Forever([&](BulletEntityData& t) {
            t.bulletPathType = BulletPathType::Track;
            t.trackInterval = 1;
            t.trackDuration = 2;
            t.trackAmount = c.amount;
            t.destroyDistance = 0;
        });
        bullet->Core().SearchRadius = 10;
        Steps(45);
        // At 0.9 seconds the wait of 1 second is not over, so nothing is picked yet. Ten more
        // steps reach 1.1.
        EXPECT_EQ(bullet->Core().Hot().Target.Get(), nullptr);
        Steps(10);
        // Only the near one stands within the bullet's area of 1; the entity would search 10.
        EXPECT_EQ(bullet->Core().Hot().Target.Get(), near);
        Steps(100);
        // 155 steps are 3.1 seconds, just past the tracking that lasts from 1 to 3, so this
        // rotation is the final one of the first cycle.
        const Quaternion turned = bullet->transform()->rotation();
        EXPECT_GT(Quaternion::Angle(turned, Quaternion::identity), 1.0f);
        Steps(10);
        EXPECT_EQ(bullet->Core().Hot().Target.Get() == nullptr, c.clearedAfterCycle);
        if (!c.clearedAfterCycle) {
            Steps(50);
            // At 4.3 seconds a repeating bullet would have started its second cycle. This one has
            // turned no further since 3.1.
            EXPECT_EQ(bullet->Core().Hot().Target.Get(), near);
            EXPECT_LT(Quaternion::Angle(bullet->transform()->rotation(), turned), 1e-3f);
        } else {
            Steps(50);
            EXPECT_EQ(bullet->Core().Hot().Target.Get(), near);
        }
        bullet->ForceDespawn();
    }
}

TEST_F(ComponentRulesTest, ALightLineStrikesTheBodyAndAOneTargetLineEndsEvenWhenForever) {
    Bullet* shot = Template("line", [](BulletEntityData& t) {
        t.isForever = true;
        t.bulletPathType = BulletPathType::Static;
        t.bulletDamageMode = BulletDamageMode::LightLine;
        t.hitLineAttackOneTarget = true;
        t.HitLinesEndOffset = Vector3(0, 1, 0);
        t.damageInterval = 0.5f;
    });
    engine::GameObject* child = engine::GameObject::Create("Line");
    child->transform()->SetParent(shot->transform(), false);
    // The reference points into the template's own hierarchy, so a copy has to be redirected to
    // its own line. Otherwise every bullet would draw with the template's.
    shot->EditTuning().HitLines.emplace_back(child->AddComponent<engine::LineRenderer>());
    Dummy* target = MakeDummy(Vector3(0, 0, 3));
    Bullet* bullet = Launch(shot);
    ASSERT_FALSE(bullet->tuning().HitLines.empty());
    engine::LineRenderer* line = bullet->tuning().HitLines[0].Get();
    ASSERT_NE(line, nullptr);
    EXPECT_NE(line, shot->tuning().HitLines[0].Get());
    bullet->Core().Hot().Target = engine::Ref<engine::Component>(target);
    // The first pass waits for the damage interval.
    Steps(30);
    // 30 steps are 0.6 seconds, one damage interval of 0.5 and not yet a second.
    ASSERT_EQ(target->hits.size(), 1u);
    // The strike and the end of the drawn line are both at the body itself; the end offset of 1
    // upwards is not added.
    EXPECT_EQ(target->hits[0].point, target->BodyPosition());
    EXPECT_EQ(line->GetPosition(1), target->BodyPosition());
    EXPECT_FALSE(bullet->IsAliving());
}

TEST_F(ComponentRulesTest, NoEndOnTheTargetsDeathAndAnEndingAttachKeepsFollowing) {
    Dummy* target = MakeDummy(Vector3(0, 0, 3));
    Bullet* watcher = Forever([](BulletEntityData& t) { t.isDestroyAtTargetDie = true; });
    watcher->Core().Hot().Target = engine::Ref<engine::Component>(target);
    target->alive = false;
    Steps(3);
    // The component bullet outlives its target although isDestroyAtTargetDie is set.
    EXPECT_TRUE(watcher->IsAliving());

    engine::GameObject* anchor = engine::GameObject::Create("anchor");
    Bullet* attached = Forever([](BulletEntityData& t) {
        t.bulletPathType = BulletPathType::Attach;
        t.destroyDelayTime = 1;
    });
    attached->Core().Anchor = engine::Ref<engine::Transform>(anchor->transform());
    attached->ForceDestroy();
    // Moved after the end began, so the bullet can reach this place only if it still follows. The
    // five steps take 0.1 of the 1 second delay, so the object is still there to check.
    anchor->transform()->SetPosition(Vector3(2, 0, 5));
    Steps(5);
    EXPECT_TRUE(attached->gameObject()->activeInHierarchy());
    EXPECT_EQ(attached->transform()->position(), Vector3(2, 0, 5));
}

TEST_F(ComponentRulesTest, AHitEffectStaysThreeSeconds) {
    // Exists for this test alone and is reset at its end, so that other tests do not find a battle
    // manager.
    Game::Core::BattleManager::instance = std::make_unique<Game::Core::BattleManager>();
    engine::GameObject* effect = Effect();
    Bullet* bullet = Forever([&](BulletEntityData& t) { t.hitEffect = effect; });
    Dummy* target = MakeDummy(Vector3(0, 0, 3));
    bullet->Core().DamageAgent(target, target->BodyPosition(), Vector3::back, false);
    ASSERT_EQ(Marker::live, 1);
    Steps(100);
    // 100 steps are 2 seconds and the next 60 make 3.2, so the checks stand on either side of the
    // three-second stay.
    EXPECT_EQ(Marker::live, 1);
    Steps(60);
    EXPECT_EQ(Marker::live, 0);
    Game::Core::BattleManager::instance.reset();
}

}  // namespace
}  // namespace bullettest
