/*
 * Fires bullets at scripted targets and checks what is struck, when, and how the bullet ends:
 * piercing, bouncing, area damage, healing, shields, and the random and light-line modes. A test
 * adds a row, fires it through Shot, steps the battle clock with Frame, then reads the hits the
 * targets recorded and the End that the bullet's destroy callback filled in. Targets and bullets
 * outlive a single loop pass, so cases that share a test switch their target off, use another lane
 * or despawn the bullet before the next one starts. Intervals are measured on GameWorld::GameTime,
 * which some tests set by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "BulletWorld.h"
#include "engine/render/Camera.h"

namespace bullettest {
namespace {

using engine::Quaternion;
using engine::Vector3;

// Adds to the bullet world a way to fire with a chosen speed and to keep the bullet's final state.
// Entities are reused after they end, so what a test wants to know of an ended bullet has to be
// copied out in the callback.
class HitsTest : public BulletWorldTest {
protected:
    // What a bullet looked like when it ended (its entity is cleared right after).
    struct End {
        bool ended = false;
        Vector3 position;
        int pierceCount = 0;
        // How often the record's first event trigger had fired by the end. It stays 0 when the
        // record has no triggers, so it means something only for rows whose first trigger is the
        // one under test.
        int damageEvents = 0;
    };
    // Returns null when the row gives no bullet. The callback holds `end` by reference, so the
    // caller's End must still exist whenever the bullet ends. With the default frame of 0.02 s a
    // bullet moves 0.6 x speed units a frame: 0.5 gives 0.3, 0.2 gives 0.12 and 5 gives 3.
    BulletEntity* Shot(int id, Vector3 position, Vector3 direction, float speed, End& end) {
        BulletEntity* bullet = FireAt(id, position, direction);
        if (!bullet) return nullptr;
        bullet->SetSpeed(speed);
        bullet->OnBulletDestroy = [&end](BulletEntity* b) {
            end.ended = true;
            end.position = b->Position();
            end.pierceCount = b->Hot().pierceCount;
            // The trigger list may be empty, so it is tested before its first element is read.
            if (!b->Hot().Data->eventTriggers.empty()) end.damageEvents = b->Hot().Data->eventTriggers[0]->TriggeredCount;
        };
        return bullet;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
};

// The third hit must use up a penetration of 3. The fourth target stands on the same line and 100
// frames would cover 30 units, so it stays unhit because the bullet ended and not because it ran
// out of frames.
TEST_F(HitsTest, PierceUsesTheBulletUpOnItsLastHitAndStopsItThere) {
    AddRow(R"({"Id": 20, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "radius": 0.1,
        "destroyDistance": 0})");
    Dummy* targets[] = {MakeDummy(Vector3(0, 0, 2), 0.3f), MakeDummy(Vector3(0, 0, 4), 0.3f),
                        MakeDummy(Vector3(0, 0, 6), 0.3f), MakeDummy(Vector3(0, 0, 8), 0.3f)};
    End end;
    BulletEntity* bullet = Shot(20, Vector3(), Vector3::forward, 0.5f, end);
    bullet->SetPenetrating(3);
    for (int i = 0; i < 100 && !end.ended; ++i) Frame();
    ASSERT_TRUE(end.ended);
    EXPECT_EQ(end.pierceCount, 3);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(targets[i]->hits.size(), 1u) << i;
        // The first-target flag belongs to the first hit of the bullet's life, not to the first
        // hit on each target.
        EXPECT_EQ(targets[i]->hits[0].isFirstTarget, i == 0);
    }
    EXPECT_TRUE(targets[3]->hits.empty());
    EXPECT_NEAR(end.position.z, 5.7f, 0.05f);  // on the third target's surface
}

// One step of 3 units sweeps over the holder at 1, the target at 2 and the one at 2.7. The holder
// must be passed over without using up the hit, the nearer target takes it, and the farther one is
// spared although the same cast reaches it.
TEST_F(HitsTest, OneTargetAFrameTheNearestThatIsNotTheHolderAndASingleHitEndsThatFrame) {
    AddRow(R"({"Id": 20, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "radius": 0.1,
        "destroyDistance": 0})");
    Agent* holder = Body("holder", Vector3(0, 0, 1), 0.3f, GameHelper::ActorLayer)->AddComponent<Agent>();
    holder->StatsInfo.emplace();
    Dummy* nearer = MakeDummy(Vector3(0, 0, 2), 0.3f);
    Dummy* farther = MakeDummy(Vector3(0, 0, 2.7f), 0.3f);
    End end;
    BulletEntity* bullet = Shot(20, Vector3(), Vector3::forward, 5, end);  // 3 units in one frame
    // Set after Shot, because firing makes the fixture's owner the holder.
    bullet->Holder = holder;
    Frame();
    EXPECT_EQ(nearer->hits.size(), 1u);
    EXPECT_TRUE(farther->hits.empty());
    EXPECT_TRUE(end.ended);
    EXPECT_EQ(end.pierceCount, 1);
}

// The bullet starts about 0.54 from the centre of a sphere of radius 1, so there is no surface
// ahead to give a hit point or a normal. The bullet's own position and the reversed flight
// direction stand in for them.
TEST_F(HitsTest, ACastFromInsideItsTargetHitsAtTheBulletWithTheBackwardNormal) {
    AddRow(R"({"Id": 20, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "radius": 0.1,
        "destroyDistance": 0})");
    Dummy* around = MakeDummy(Vector3(0, 0, 0.5f), 1);
    End end;
    Shot(20, Vector3(0, 0.2f, 0), Vector3::forward, 0.2f, end);
    Frame();
    ASSERT_EQ(around->hits.size(), 1u);
    EXPECT_EQ(around->hits[0].point, Vector3(0, 0.2f, 0));
    // The hit force is the negated normal: along the flight.
    EXPECT_EQ(around->hits[0].force, Vector3::forward);
}

// Scenery takes no damage, so the flag alone decides whether the bullet stops at it. The row
// without the flag flies through the wall, and 40 frames of 0.3 units carry it well beyond z = 2.
TEST_F(HitsTest, AHitToDestroyBulletEndsOnSceneryItMeetsEvenWhenSwitchedOnInFlight) {
    AddRow(R"({"Id": 20, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "radius": 0.1,
        "destroyDistance": 0})");
    AddRow(R"({"Id": 21, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "radius": 0.1,
        "destroyDistance": 0, "isHitToDestroy": true})");
    Body("wall", Vector3(0, 0, 2), 0.3f, GameHelper::ObstacleLayer);
    struct Case {
        int id;
        bool switchedOn;  // the record's flag set after the first frame, as a trigger's record write does
        bool ends;
    };
    for (const Case c : {Case{20, false, false}, Case{21, false, true}, Case{20, true, true}}) {
        End end;
        BulletEntity* bullet = Shot(c.id, Vector3(), Vector3::forward, 0.5f, end);
        ASSERT_NE(bullet, nullptr);
        // This frame comes before the switch on purpose: the bullet takes its rules in its first
        // frame, so a flag written earlier would not show that a change in flight is noticed.
        Frame();
        if (c.switchedOn) {
            bullet->Hot().Data->isHitToDestory = true;
            // The frame tests a copy of the record's switches, so a write to the record has to be
            // announced.
            bullet->RulesChanged();
        }
        for (int i = 0; i < 40 && !end.ended; ++i) Frame();
        EXPECT_EQ(end.ended, c.ends) << c.id << " " << c.switchedOn;
        if (c.ends) {
            EXPECT_LT(end.position.z, 2.0f) << c.id << " " << c.switchedOn;
        }
        // A bullet that flew through the wall is still alive. It is ended here, and the frame
        // after it runs while `end` is in scope, so that it neither calls back into a dead End nor
        // meets the next case.
        if (!end.ended) bullet->ToDestroy(false);
        Frame();
    }
}

// In each case the hit uses the bullet up, with a pierce count of 1, even when the damage is
// ignored. Ignoring damage means the target's hurt call is not made, not that the bullet passes
// through.
TEST_F(HitsTest, AHitHealsItsOwnerOrIgnoresDamageAsTheRecordSaysEvenWhenSetInFlight) {
    AddRow(R"({"Id": 20, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "radius": 0.1,
        "destroyDistance": 0})");
    AddRow(R"({"Id": 22, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "radius": 0.1,
        "destroyDistance": 0, "hitToHpPercent": 0.1, "hitToHpInterval": 0})");
    AddRow(R"({"Id": 23, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "radius": 0.1,
        "destroyDistance": 0, "isIgnoreDamage": true})");
    enum class Set { Nothing, Heal, Ignore };
    struct Case {
        int id;
        Set inFlight;  // written to the record after the first frame, as a trigger's record write does
        bool hurts, heals;
    };
    float x = 0;
    for (const Case c : {Case{20, Set::Nothing, true, false}, Case{22, Set::Nothing, true, true},
                         Case{23, Set::Nothing, false, false}, Case{20, Set::Heal, true, true},
                         Case{20, Set::Ignore, false, false}}) {
        // Earlier targets stay active, so each case flies in its own lane, 3 units from the last.
        x += 3;
        Dummy* target = MakeDummy(Vector3(x, 0, 2), 0.3f);
        // Below the maximum of 250 set by the fixture, so that a heal has room to show; a full
        // owner would hide it.
        owner->Health = 100;
        End end;
        BulletEntity* bullet = Shot(c.id, Vector3(x, 0, 0), Vector3::forward, 0.5f, end);
        ASSERT_NE(bullet, nullptr);
        Frame();
        if (c.inFlight == Set::Heal) {
            bullet->Hot().Data->hitToHpPercent = 0.1f;
            bullet->Hot().Data->hitToHpInterval = 0;
        } else if (c.inFlight == Set::Ignore) {
            bullet->Hot().Data->isIgnoreDamage = true;
        }
        bullet->RulesChanged();
        for (int i = 0; i < 40 && !end.ended; ++i) Frame();
        EXPECT_TRUE(end.ended) << c.id;
        EXPECT_EQ(end.pierceCount, 1) << c.id;
        EXPECT_EQ(target->hits.size(), c.hurts ? 1u : 0u) << c.id << " " << static_cast<int>(c.inFlight);
        EXPECT_EQ(owner->Health > 100, c.heals) << c.id << " " << static_cast<int>(c.inFlight);
        Frame();
    }
}

// The bullet starts at 1.5 and the target's near surface is at 1.7, so the 0.3 step of the first
// frame already strikes it.
TEST_F(HitsTest, ABouncingBulletTurnsBackKeepsThisFramesStepAndHitsAgainAfterTheInterval) {
    // Bouncing from the record, or switched on by the hit's own damage trigger before the bounce is asked.
    AddRow(R"({"Id": 29, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "radius": 0.1,
        "destroyDistance": 0, "isHitBounce": true, "isForever": true, "damageInterval": 0.5})");
    AddRow(R"({"Id": 30, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "radius": 0.1,
        "destroyDistance": 0, "isForever": true, "damageInterval": 0.5,
        "eventTriggers": [{"Id": 1, "triggerPlace": "Damage", "eventType": "ChangeHitBounce"}]})");
    for (const int kind : {29, 30}) {
        Dummy* wall = MakeDummy(Vector3(0, 0, 2), 0.3f);
        End end;
        BulletEntity* bullet = Shot(kind, Vector3(0, 0, 1.5f), Vector3::forward, 0.5f, end);
        Frame();
        ASSERT_EQ(wall->hits.size(), 1u) << kind;
        EXPECT_NEAR(Vector3::Dot(bullet->Forward(), Vector3::back), 1, 1e-4f) << kind;
        // Put on the hit point, then this frame's unreflected step still applies.
        EXPECT_NEAR(bullet->Position().z, 1.7f + 0.3f, 0.02f) << kind;
        EXPECT_GT(bullet->lastBounceTime, 0) << kind;
        // Both kinds run on the same spot. The forever bullet is removed and its target switched
        // off, or the second kind would meet two targets in its one frame.
        bullet->ForceDespawn();
        wall->gameObject()->SetActive(false);
        Frame();
    }
}

// Row 21 keeps an interval for each target: strikes 0.5 s apart fit five times into 2.2 s when the
// first comes at once. Row 22 also has a RadiusDamageInterval of 1, which paces the whole area
// instead and leaves room for two strikes.
TEST_F(HitsTest, RadiusDamageHitsEachTargetPerIntervalOrAllAtOnceWhenTimed) {
    AddRow(R"({"Id": 21, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "bulletPathType": "Static",
        "radius": 3, "damageInterval": 0.5})");
    AddRow(R"({"Id": 22, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "bulletPathType": "Static",
        "radius": 3, "damageInterval": 0.5, "RadiusDamageInterval": 1})");
    struct Case {
        int kind;
        std::size_t hitsIn110Frames;
    } cases[] = {{21, 5}, {22, 2}};
    for (const Case& c : cases) {
        GameWorld::GameTime = 0;
        std::vector<Dummy*> targets{MakeDummy(Vector3(1, 0, 0)), MakeDummy(Vector3(-1, 0, 1)), MakeDummy(Vector3(0, 0, -2))};
        End end;
        BulletEntity* bullet = Shot(c.kind, Vector3(), Vector3::forward, 0, end);
        bullet->SetDuration(5000);
        Frames(110);  // 2.2 s
        for (Dummy* target : targets) {
            ASSERT_EQ(target->hits.size(), c.hitsIn110Frames) << c.kind;
            for (std::size_t i = 1; i < target->hits.size(); ++i) {
                // The bounds are a thousandth under 1 and 0.5 because the clock is a sum of float
                // steps of 0.02 and may fall just short.
                EXPECT_GE(target->hits[i].time - target->hits[i - 1].time, c.kind == 22 ? 0.999f : 0.499f);
            }
            // The timed pass strikes all of them together.
            if (c.kind == 22) {
                EXPECT_EQ(target->hits[0].time, targets[0]->hits[0].time);
            }
            target->gameObject()->SetActive(false);
        }
        bullet->ForceDespawn();
        Frame();
    }
}

// After three frames the early targets have been hit once and are held back for most of 0.5 s.
// Meeting them first must not end the search, and both newcomers must be struck in the same frame,
// unlike a moving bullet's cast, which takes one target a frame.
TEST_F(HitsTest, RadiusDamageStrikesANewcomerFoundAfterTargetsStillHeldBack) {
    // The area finds the targets in the order they joined: the held-back ones come first.
    AddRow(R"({"Id": 24, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "bulletPathType": "Static",
        "radius": 3, "damageInterval": 0.5})");
    std::vector<Dummy*> early{MakeDummy(Vector3(1, 0, 0)), MakeDummy(Vector3(0, 0, 1))};
    End end;
    BulletEntity* bullet = Shot(24, Vector3(), Vector3::forward, 0, end);
    bullet->SetDuration(5000);
    Frames(3);
    Dummy* late = MakeDummy(Vector3(-1, 0, 0));
    Dummy* later = MakeDummy(Vector3(0, 0, -1));
    Frame();
    for (Dummy* target : early) EXPECT_EQ(target->hits.size(), 1u);
    ASSERT_EQ(late->hits.size(), 1u);
    ASSERT_EQ(later->hits.size(), 1u);
    EXPECT_EQ(late->hits[0].time, later->hits[0].time);
    EXPECT_GT(late->hits[0].time, early[0]->hits[0].time);
    bullet->ForceDespawn();
}

// Guards against keeping a target's damage interface from one frame to the next: a remembered
// "none" would miss the first component, and a remembered pointer would outlive a destroyed one.
TEST_F(HitsTest, EachHitFindsTheDamageInterfaceItsTargetHasNow) {
    // A standing area bullet that strikes every frame, over one object whose components change between frames.
    AddRow(R"({"Id": 23, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "bulletPathType": "Static",
        "radius": 3, "damageInterval": 0})");
    engine::GameObject* body = Body("target", Vector3(1, 0, 0), 0.5f, GameHelper::ActorLayer);
    End end;
    BulletEntity* bullet = Shot(23, Vector3(), Vector3::forward, 0, end);
    bullet->SetDuration(5000);
    Frames(2);  // nothing on it takes damage yet
    Dummy* first = body->AddComponent<Dummy>();
    first->UniqueId = 9001;
    Frames(2);
    EXPECT_EQ(first->hits.size(), 2u) << "a new interface is found";
    Dummy* second = body->AddComponent<Dummy>();
    second->UniqueId = 9002;
    Frames(2);
    EXPECT_EQ(first->hits.size(), 4u) << "the first interface on the object takes the hits";
    EXPECT_TRUE(second->hits.empty());
    engine::Object::Destroy(first);
    Frames(3);
    // Three frames for at least two hits leaves one frame for the destroyed component to go.
    EXPECT_GE(second->hits.size(), 2u) << "with the first gone the next one is hit";
    ASSERT_FALSE(end.ended);
    bullet->ForceDespawn();
}

// The interval of 0 gives one hit a frame, so 1000 frames are 1000 samples. A chance of 0.3 should
// give about 300 drops, and 50 either way is more than three standard deviations; the fixture's
// fixed seed makes the count repeatable. A chance of 0 means that each hit may drop, not that none
// does.
TEST_F(HitsTest, ChanceDecidesHowOftenAHitMayDrop) {
    AddRow(R"({"Id": 21, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "bulletPathType": "Static",
        "radius": 3, "damageInterval": 0, "isForever": true})");
    struct Case {
        float chance;
        int low, high;  // drops out of 1000 hits
    } cases[] = {{0.3f, 250, 350}, {0, 1000, 1000}};
    for (const Case& c : cases) {
        Dummy* target = MakeDummy(Vector3(1, 0, 0));
        End end;
        BulletEntity* bullet = Shot(21, Vector3(), Vector3::forward, 0, end);
        bullet->SetChance(c.chance);
        Frames(1000);
        ASSERT_EQ(target->hits.size(), 1000u);
        const int drops = static_cast<int>(std::count_if(target->hits.begin(), target->hits.end(),
                                                         [](const Dummy::Hit& hit) { return hit.isDrop; }));
        EXPECT_GE(drops, c.low) << c.chance;
        EXPECT_LE(drops, c.high) << c.chance;
        target->gameObject()->SetActive(false);
        bullet->ForceDespawn();
        Frame();
    }
}

// Each row uses up the bullet's single penetration, whatever the target does. A shield swallows
// the hit before the hurt call and before the damage trigger, unless the record ignores shields. A
// refusing target still gets the call, and the trigger still counts it.
TEST_F(HitsTest, ShieldsAndRefusingTargetsCountAsHitsWithoutDamage) {
    struct Case {
        const char* what;
        int layer;
        bool ignoreShield, refuse;
        std::size_t hurts;
        int damageEvents;
    } cases[] = {
        {"shield", GameHelper::ShieldLayer, false, false, 0, 0},
        {"shield ignored", GameHelper::ShieldLayer, true, false, 1, 1},
        {"actor", GameHelper::ActorLayer, false, false, 1, 1},
        {"map unit", GameHelper::ActorLayer, false, true, 1, 1},
    };
    int id = 30;
    // A new id for each case gives it a record, and so a trigger count, of its own.
    for (const Case& c : cases) {
        AddRow(R"({"Id": )" + std::to_string(++id) + R"(, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2,
            "radius": 0.1, "destroyDistance": 0, "ignoreShield": )" + (c.ignoreShield ? "true" : "false") +
               R"(, "eventTriggers": [{"Id": 1, "triggerPlace": "Damage"}]})");
        Dummy* target = MakeDummy(Vector3(0, 0, 2), 0.3f, c.layer);
        target->refuse = c.refuse;
        End end;
        BulletEntity* bullet = Shot(id, Vector3(), Vector3::forward, 0.5f, end);
        bullet->SetPenetrating(1);
        for (int i = 0; i < 50 && !end.ended; ++i) Frame();
        EXPECT_TRUE(end.ended) << c.what;
        EXPECT_EQ(end.pierceCount, 1) << c.what;
        EXPECT_EQ(target->hits.size(), c.hurts) << c.what;
        EXPECT_EQ(end.damageEvents, c.damageEvents) << c.what;
        target->gameObject()->SetActive(false);
    }
}

// The bullet inside starts 0.05 from the edge and its step of 0.12 would cross it, so it is put on
// the edge and turned round. The one outside starts beyond the edge, does not cross it, and simply
// flies its 0.12 further away.
TEST_F(HitsTest, LeavingTheLeftEdgeOfTheViewReflectsAboutWorldRight) {
    AddRow(R"({"Id": 23, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "radius": 0.1,
        "destroyDistance": 0, "isHitEdge": true, "isForever": true})");
    engine::GameObject* view = engine::GameObject::Create("camera");
    view->tag = "MainCamera";
    view->transform()->SetPosition(Vector3(0, 10, 0));
    view->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
    auto* camera = view->AddComponent<engine::Camera>();
    camera->orthographic = true;
    // The camera looks straight down from a height of 10, so a depth of 10 gives the edge on the
    // ground plane where the bullets fly.
    const float left = camera->ViewportToWorldPoint(Vector3(0, 0.5f, 10)).x;

    End end;
    BulletEntity* inside = Shot(23, Vector3(left + 0.05f, 0, 0), Vector3::left, 0.2f, end);
    BulletEntity* outside = Shot(23, Vector3(left - 1, 0, 0), Vector3::left, 0.2f, end);
    Frame();
    EXPECT_NEAR(inside->Position().x, left, 1e-3f);
    EXPECT_NEAR(Vector3::Dot(inside->Forward(), Vector3::right), 1, 1e-4f);
    EXPECT_GT(inside->lastBounceTime, 0);
    EXPECT_NEAR(outside->Position().x, left - 1.12f, 1e-3f);
    Frame();
    EXPECT_GT(inside->Position().x, left);
}

// One enemy is struck at a time, with an interval between strikes, and none twice before the
// others have had their turn. Three strikes fit into the 1.6 s.
TEST_F(HitsTest, RandomModeStrikesEachEnemyInRangeOncePerIntervalInRandomOrder) {
    AddRow(R"({"Id": 24, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "bulletPathType": "Static",
        "bulletDamageMode": "Random", "radius": 5, "damageInterval": 0.5, "isForever": true})");
    std::vector<Agent*> enemies{MakeEnemy(Vector3(2, 0, 0)), MakeEnemy(Vector3(0, 0, 2)), MakeEnemy(Vector3(-2, 0, 0))};
    // The same three enemies serve all six seeds, so two different lists of ids mean a different
    // order and not different enemies.
    std::set<std::vector<int>> orders;
    for (int seed = 1; seed <= 6; ++seed) {
        engine::Random::InitState(seed);
        GameWorld::GameTime = 0;
        End end;
        BulletEntity* bullet = Shot(24, Vector3(), Vector3::forward, 0, end);
        std::vector<int> order;
        std::vector<float> times;
        for (int i = 0; i < 80; ++i) {  // 1.6 s: three intervals
            const int before = bullet->Hot().pierceCount;
            Frame();
            // The pierce count is compared around each frame to notice a strike, and lastHitAgent
            // then tells whom it struck.
            if (bullet->Hot().pierceCount != before) {
                order.push_back(dynamic_cast<IDamageable*>(bullet->lastHitAgent.Get())->UniqueId);
                times.push_back(GameWorld::GameTime);
            }
        }
        ASSERT_EQ(order.size(), 3u) << seed;
        EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 3u) << seed;
        EXPECT_GE(times[1] - times[0], 0.499f);
        EXPECT_TRUE(bullet->cacheTargets.empty());
        orders.insert(order);
        bullet->ForceDespawn();
        Frame();
    }
    EXPECT_GT(orders.size(), 1u);
}

// The line must not spend a frame without a target: the frame after the first enemy's death
// already ends with the second one as its target.
TEST_F(HitsTest, ALightLineRetargetsInTheSameFrameItsTargetDies) {
    AddRow(R"({"Id": 25, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "bulletPathType": "Static",
        "bulletDamageMode": "LightLine", "damageInterval": 0.5, "isForever": true})");
    AddRow(R"({"Id": 26, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "bulletPathType": "Static",
        "bulletDamageMode": "LightLine", "damageInterval": 0.5, "hitLineAttackOneTarget": true})");
    Agent* first = MakeEnemy(Vector3(0, 0, 2));
    Agent* second = MakeEnemy(Vector3(0, 0, 5));
    End end;
    BulletEntity* line = Shot(25, Vector3(), Vector3::forward, 0, end);
    line->SearchRadius = 10;
    Frame();
    EXPECT_EQ(line->Hot().Target.Get(), first);
    first->SetAgentState(AgentState::Died);
    Frame();
    EXPECT_EQ(line->Hot().Target.Get(), second);

    first->SetAgentState(AgentState::Idle);
    End once;
    BulletEntity* single = Shot(26, Vector3(), Vector3::forward, 0, once);
    single->SearchRadius = 10;
    // 0.6 s is longer than the damage interval and two enemies are in range, so a line free to go
    // on could strike again; the one-target switch ends it after its first hit.
    Frames(30);
    EXPECT_TRUE(once.ended);
    EXPECT_EQ(once.pierceCount, 1);
}

// Each attack takes 2 from a durability of 3, leaving 1 and then less than nothing. The second
// still reports its full 2, and the bullet ends inside that call, with no frame in between. An
// ended bullet takes 0.
TEST_F(HitsTest, ADestroyableBulletWearsDownAndEnds) {
    AddRow(R"({"Id": 27, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "isForever": true})");
    End end;
    BulletEntity* bullet = Shot(27, Vector3(), Vector3::forward, 0, end);
    bullet->durability = 3;
    struct Attack : IBullet {
        void OnFeedback(Agent*, int, bool) override {}
    } attack;
    attack.CritChance = 1;  // an attacker without attack rolls 1; a sure critical doubles it
    attack.CritMul = 2;
    EXPECT_EQ(bullet->OnHurt(owner, &attack, nullptr), 2);
    EXPECT_FALSE(end.ended);
    EXPECT_EQ(bullet->OnHurt(owner, &attack, nullptr), 2);
    EXPECT_TRUE(end.ended);
    EXPECT_EQ(bullet->OnHurt(owner, &attack, nullptr), 0);
}

// When the hit list outgrows its room, entries older than the interval can be dropped, but only if
// the interval cannot grow afterwards; otherwise a target would be struck again too early. Row 40
// has a fixed interval and may forget, while 41 and 42 must remember.
TEST_F(HitsTest, AFullHitListForgetsOnlyTargetsThatNoLaterIntervalHoldsBack) {
    // The record's 0.5 s, and the same with a curve or the weapon's overlap interval, either of which
    // may lengthen it later.
    AddRow(R"({"Id": 40, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "bulletPathType": "Static",
        "isForever": true, "damageInterval": 0.5})");
    AddRow(R"({"Id": 41, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "bulletPathType": "Static",
        "isForever": true, "damageInterval": 0.5,
        "attacSpeedCurve": {"keys": [{"time": 0, "value": 1}, {"time": 10, "value": 4}]}})");
    AddRow(R"({"Id": 42, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "bulletPathType": "Static",
        "isForever": true, "damageInterval": 0.5, "useOverlapsInterval": true})");
    struct Case {
        int kind;
        // Written straight into the bullet instead of flying it there. For row 41 it is what the
        // curve reaches: 0.5 x 4 = 2.
        float laterInterval;
        bool firstHeldBack;
    } cases[] = {{40, 0.5f, false}, {41, 2.0f, true}, {42, 2.0f, true}};
    for (const Case& c : cases) {
        GameWorld::GameTime = 10;
        End end;
        BulletEntity* bullet = Shot(c.kind, Vector3(-100, 0, -100), Vector3::forward, 0, end);
        bullet->Hot().attackInterval = 0.5f;
        // Three crowds, each more than the list has room for (a reused entity keeps its room), far
        // from where the bullet stands.
        const std::size_t crowd = bullet->cacheHitAgents.capacity() + 8;
        // Taken from the list's present room, since a fixed number might fit into a reused
        // entity's list and never make it grow. Room for 16, say, gives crowds of 24.
        std::vector<std::vector<Dummy*>> crowds(3);
        for (std::size_t k = 0; k < crowds.size(); ++k) {
            for (std::size_t i = 0; i < crowd; ++i) {
                crowds[k].push_back(
                    MakeDummy(Vector3(100 + static_cast<float>(i), 0, 100 + 5 * static_cast<float>(k)), 0.1f));
            }
        }
        Dummy* first = crowds[2][0];
        Dummy* recent = crowds[2][1];
        // Damage is dealt by direct calls without a frame in between, so the hit times are exactly
        // the clock values set here.
        bullet->DamageAgent(first, Vector3(), Vector3::forward, false);
        GameWorld::GameTime = 10.8f;
        bullet->DamageAgent(recent, Vector3(), Vector3::forward, false);
        std::size_t room = 0;
        for (std::size_t round = 0; round < crowds.size(); ++round) {
            GameWorld::GameTime = 11 + static_cast<float>(round);
            // The last crowd's first two members were struck at 10 and 10.8, so the third round
            // leaves them out.
            for (std::size_t i = round == 2 ? 2 : 0; i < crowds[round].size(); ++i) {
                bullet->DamageAgent(crowds[round][i], Vector3(), Vector3::forward, false);
            }
            if (round == 0) {
                room = bullet->cacheHitAgents.capacity();
                // The longer interval comes only now, after the list outgrew its room once.
                bullet->Hot().attackInterval = c.laterInterval;
                GameWorld::GameTime = 11.2f;
                // At 11.2 the first target's hit is 1.2 s old: free under 0.5, held back under 2,
                // which shows only if its entry survived the growth. The recent one's is 0.4 s old
                // and holds under both intervals.
                EXPECT_EQ(bullet->IsDamageable(first), !c.firstHeldBack) << c.kind;
                EXPECT_FALSE(bullet->IsDamageable(recent)) << c.kind;
                EXPECT_FALSE(bullet->IsDamageable(crowds[0][5])) << c.kind;
                bullet->Hot().attackInterval = 0.5f;
            }
        }
        // Rounds a second apart: every earlier entry is spent, so the list keeps the room it had.
        if (c.kind == 40) {
            // An equal capacity shows that the spent entries were reused; without forgetting,
            // three crowds would have needed more room than one.
            EXPECT_EQ(bullet->cacheHitAgents.capacity(), room);
        }
        // 0.2 s after the third round and 1.2 s after the second, so with the interval back at 0.5
        // the third crowd is held back and the second is free.
        GameWorld::GameTime = 13.2f;
        EXPECT_FALSE(bullet->IsDamageable(crowds[2][3])) << c.kind;
        EXPECT_TRUE(bullet->IsDamageable(crowds[1][3])) << c.kind;
        bullet->ForceDespawn();
        Frame();
    }
}

// A cone does not go with the Auto damage mode: it is logged once when the bullet is fired, and
// the bullet then flies on, 20 x 0.3 = 6 units and through the target, without a hit.
TEST_F(HitsTest, BadShapesAndMovesHitNothingAndBreakNothing) {
    AddRow(R"({"Id": 28, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "radius": 0.5,
        "destroyDistance": 0, "hitShape": "Cone", "hitSize": {"x": 60, "y": 2, "z": 1}, "isForever": true})");
    Dummy* target = MakeDummy(Vector3(0, 0, 1), 0.3f);
    End end;
    BulletEntity* cone = Shot(28, Vector3(), Vector3::forward, 0.5f, end);
    EXPECT_EQ(Logged("hitShape Cone with bulletDamageMode Auto"), 1);
    Frames(20);
    EXPECT_TRUE(target->hits.empty());
    EXPECT_GT(cone->Position().z, 2);

    const Vector3 at = cone->Position();
    // A zero move has no direction to cast along. It must neither shift the bullet, for example by
    // a division by zero length, nor report a hit.
    cone->DoMoveDamage(Vector3::zero, 1);
    EXPECT_EQ(cone->Position(), at);
    EXPECT_EQ(cone->RaycastNonAlloc(at, Quaternion::identity, Vector3::zero, BulletEntity::_raycastHits, 1), 0);
}

}  // namespace
}  // namespace bullettest
