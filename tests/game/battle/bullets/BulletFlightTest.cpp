// Bullets in flight: the launch, the ballistic step, frame times in and out of the pass, switches and
// the rarer steps, boomerangs and circling paths.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FlightFixture.h"
#include "game/data/StaticDatas.h"

namespace bullettest {
namespace {

TEST_F(FlightTest, LaunchAimsBySteepnessOfTheTargetAndFallsBackToAStraightShot) {
    AddRow(R"({"Id": 7, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "bulletPathType": "Trajectory"})");
    BulletEntity* bullet = Fire(7);
    ASSERT_NE(bullet, nullptr);
    bullet->SetSpeed(2);
    struct Case {
        Vector3 target;
        float baseAngle, degrees;
    } arcs[] = {{{0, 0, 10}, 0, 6.25f}, {{0, 0, 10}, 15, 21.25f}, {{0, 12, 30}, 0, 75}, {{0, 20, 40}, 0, 75},
                {{10, -3, 0}, 15, 21.25f}};
    for (const Case& c : arcs) {
        bullet->Launch(Vector3(), c.target, c.baseAngle);
        EXPECT_NEAR(ElevationDegrees(bullet->velocity), c.degrees, 0.01f) << c.target.y;
        // Heading for the target on the ground plane.
        const Vector3 flat = Vector3(c.target.x, 0, c.target.z).normalized();
        EXPECT_NEAR(Vector3::Dot(Vector3(bullet->velocity.x, 0, bullet->velocity.z).normalized(), flat), 1, 1e-4f);
    }
    // Straight above, or above the launch line: no arc; a straight shot at speed, not scaled by the frame time.
    const float speed = StaticDatas::WeaponSpeed * 2;
    for (Vector3 target : {Vector3(0, 5, 0), Vector3(0, 10, 1)}) {
        bullet->Launch(Vector3(), target, 0);
        EXPECT_NEAR((bullet->velocity - target.normalized() * speed).magnitude(), 0, 1e-3f) << target.y;
    }
}

TEST_F(FlightTest, TheBallisticStepAndTheLaunchAngle) {
    runtime->Step(0.02f);
    Vector3 v(0, 10, 5);
    const Vector3 move = BulletEntity::CalculateTrajectoryMove(v, Vector3(0, -9.81f, 0), 0, 1);
    EXPECT_NEAR(v.y, 9.8038f, 1e-5f);
    EXPECT_NEAR(v.z, 5, 1e-6f);
    EXPECT_NEAR(move.y, 0.194114f, 1e-6f);
    EXPECT_NEAR(move.z, 0.1f, 1e-6f);
    Vector3 unchanged(1, 2, 3);
    EXPECT_EQ(BulletEntity::CalculateTrajectoryMove(unchanged, Vector3(0, -9.81f, 0), 0, 0), Vector3());
    EXPECT_EQ(unchanged, Vector3(1, 2, 3));

    for (bool preferMax : {false, true}) {
        float angle = -1;
        EXPECT_TRUE(BulletEntity::GetAngle(0, 10, 10, 10, angle, preferMax));
        EXPECT_NEAR(angle * engine::Mathf::Rad2Deg, 45, 1e-3f);
        float untouched = -1;
        EXPECT_FALSE(BulletEntity::GetAngle(0, 10, 5, 10, untouched, preferMax));
        EXPECT_EQ(untouched, -1);
    }
}

TEST_F(FlightTest, ATrajectoryBulletFallsUnderGravity) {
    AddRow(R"({"Id": 7, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "bulletPathType": "Trajectory",
        "radius": 0.1})");
    BulletEntity* bullet = Flying(7, Vector3(0, 5, 0));
    bullet->velocity = Vector3(0, 10, 5);
    Frame(0.02f);
    EXPECT_NEAR(bullet->velocity.y, 9.8038f, 1e-4f);
    EXPECT_NEAR((bullet->Position() - Vector3(0, 5.194114f, 0.1f)).magnitude(), 0, 1e-4f);
}

// Each frame moves a bullet by that frame's own time, whether the battle manager's pass moves it or
// it is updated on its own between passes.
TEST_F(FlightTest, EachFrameMovesByItsOwnFrameTimeInAndOutOfThePass) {
    AddRow(kForward);
    BulletEntity* bullet = Flying(2);
    struct Step {
        float dt;
        bool pass;
    };
    for (const Step step : {Step{0.02f, true}, Step{0.05f, true}, Step{0.03f, false}, Step{0.01f, true},
                            Step{0.04f, false}}) {
        const float from = bullet->Position().z;
        if (step.pass) {
            Frame(step.dt);
        } else {
            GameWorld::GameTime += step.dt;
            runtime->Step(step.dt);
            bullet->OnUpdate();
        }
        EXPECT_NEAR(bullet->Position().z - from, 6 * step.dt, 1e-4f) << step.dt << (step.pass ? " in the pass" : "");
    }
}

// The pass flies a plain bullet by its path's own short step: over frames of changing length it must
// leave every kind exactly where the bullet's whole update, run on its own, leaves it. Reading the
// rotation between frames, as the draw does (a turned facing's rotation is made only then), changes
// neither.
TEST_F(FlightTest, ThePassFliesEachPlainPathExactlyAsTheWholeUpdate) {
    struct Case {
        int id;
        const char* path;
        const char* extra;
    };
    const Case cases[] = {
        {11, "Forward", ""},
        {12, "Boomerang", ""},
        {13, "Track", R"(, "turnSpeed": 90, "trackDuration": 0.1, "trackAmount": 0)"},
        {14, "Around", ""},
        {15, "Helical", R"(, "turnSpeed": 40, "helicalTightness": 0.5)"},
        {16, "Static", ""},
    };
    const float frames[] = {0.02f, 0.05f, 0.01f, 0.03f, 0.02f, 0.04f, 0.02f, 0.02f, 0.05f, 0.02f};
    Dummy* centre = MakeDummy(Vector3(-20, 0, -20));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        AddRow(std::string(R"({"Id": )") + std::to_string(c.id) +
               R"(, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "radius": 0.1,)"
               R"( "destroyDistance": 0, "cullingLayer": 0, "bulletPathType": ")" + c.path + "\"" + c.extra + "}");
        struct Pose {
            Vector3 position;
            Quaternion rotation;
        };
        auto fly = [&](bool inPass, bool drawn) {
            BulletEntity* bullet = Flying(c.id, Vector3(-17, 0, -21), Vector3(1, 0, 2).normalized(), 0.3f);
            bullet->Hot().Target = centre;
            bullet->Hot().AroundTarget = centre;
            Quaternion drawnRotation;
            for (const float dt : frames) {
                Advance(bullet, dt, inPass);
                if (drawn) drawnRotation = bullet->Rotation();
            }
            const Pose pose{bullet->Position(), bullet->Rotation()};
            BulletEntity::DespawnAll();
            return pose;
        };
        const Pose alone = fly(false, false);
        for (const bool drawn : {false, true}) {
            SCOPED_TRACE(drawn ? "read every frame" : "read at the end");
            const Pose passed = fly(true, drawn);
            EXPECT_TRUE(passed.position.x == alone.position.x && passed.position.y == alone.position.y &&
                        passed.position.z == alone.position.z);
            EXPECT_TRUE(passed.rotation.x == alone.rotation.x && passed.rotation.y == alone.rotation.y &&
                        passed.rotation.z == alone.rotation.z && passed.rotation.w == alone.rotation.w);
        }
        // The tracking bullet has turned: the case compares a made rotation, not the launch one.
        if (c.id == 13) {
            EXPECT_GT(Vector3::Angle(alone.rotation * Vector3::forward, Vector3(1, 0, 2)), 1.0f);
        }
    }
}

// The same with targets in the way: hits, targets held back by the interval, a hit delay, an end by
// time after hits, and hit or per-frame triggers that change the record in the middle of a frame. The
// pass must strike the same targets at the same times and leave the bullet where its whole update does.
TEST_F(FlightTest, ThePassHitsEachPlainPathExactlyAsTheWholeUpdate) {
    struct Case {
        const char* name;
        const char* row;  // after the common part of the row
        const char* triggers = "";
        float hitDelay = 0;  // milliseconds
        bool forever = true;
        float speed = 0.1f;
    };
    constexpr const char* kStopOnHit = R"(, "eventTriggers": [{"Id": 1, "triggerPlace": "Damage",
        "eventType": "ChangePathType", "PathType": "Static"}])";
    // Once, at a frame of the pass: from then on the bullet turns back at its hits.
    constexpr const char* kBounceLater = R"(, "eventTriggers": [{"Id": 1, "triggerPlace": "Update",
        "triggerAmount": 1, "delayTime": 0.1, "eventType": "ChangeHitBounce"}])";
    const Case cases[] = {
        {"through a row", R"("Forward", "damageInterval": 0.15)"},
        {"after a hit delay", R"("Forward", "damageInterval": 0.15)", "", 250},
        {"ending by time", R"("Forward", "damageInterval": 0.1, "duration": 250)", "", 0, false},
        {"stopped by its hit", R"("Forward", "damageInterval": 0.15)", kStopOnHit},
        {"bouncing after a frame trigger", R"("Forward", "damageInterval": 0.15)", kBounceLater},
        {"tracking", R"("Track", "turnSpeed": 120, "damageInterval": 0.15)"},
        // Half a turn about the second target, through the fourth.
        {"circling", R"("Around", "damageInterval": 0.15)", "", 0, true, 3.5f},
        {"standing", R"("Static", "radius": 1.5, "damageInterval": 0.15)"},
    };
    const float frames[] = {0.02f, 0.05f, 0.01f, 0.03f, 0.02f, 0.04f, 0.02f, 0.02f, 0.05f, 0.02f,
                            0.03f, 0.02f, 0.02f, 0.04f, 0.01f, 0.02f, 0.05f, 0.02f, 0.02f, 0.03f};
    int id = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddRow(std::string(R"({"Id": )") + std::to_string(++id) +
               R"(, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "radius": 0.1,)"
               R"( "destroyDistance": 0, "bulletPathType": )" + c.row + c.triggers + "}");
        struct Outcome {
            Vector3 position;
            Quaternion rotation;
            int pierceCount = 0;
            bool ended = false;
            std::vector<std::vector<float>> hitTimes;  // per target
        };
        auto fly = [&](bool inPass) {
            GameWorld::GameTime = 0;
            std::vector<Dummy*> targets;
            for (int i = 0; i < 6; ++i) targets.push_back(MakeDummy(Vector3(0.3f * (i % 2), 0, 0.6f + 0.7f * i), 0.3f));
            BulletEntity* bullet = Flying(id, Vector3(0, 0, -0.2f), Vector3::forward, c.speed);
            bullet->SetIsForever(c.forever);
            bullet->SetHitDelay(c.hitDelay);
            bullet->Hot().Target = targets[4];
            bullet->Hot().AroundTarget = targets[1];
            Outcome out;
            // Until the clean-up at the end of the run.
            bool flying = true;
            bullet->OnBulletDestroy = [&out, &flying](BulletEntity* b) {
                if (flying) out = {b->Position(), b->Rotation(), b->Hot().pierceCount, true, {}};
            };
            for (const float dt : frames) {
                Advance(bullet, dt, inPass);
                if (!inPass && bullet->waitToDestroy()) out = {bullet->Position(), bullet->Rotation(), bullet->Hot().pierceCount, true, {}};
                if (out.ended) break;
            }
            if (!out.ended) out = {bullet->Position(), bullet->Rotation(), bullet->Hot().pierceCount, false, {}};
            for (Dummy* target : targets) {
                std::vector<float> times;
                for (const Dummy::Hit& hit : target->hits) times.push_back(hit.time);
                out.hitTimes.push_back(times);
                target->gameObject()->SetActive(false);
            }
            flying = false;
            BulletEntity::DespawnAll();
            return out;
        };
        const Outcome alone = fly(false);
        const Outcome passed = fly(true);
        EXPECT_GT(alone.pierceCount, 0) << "the case hits something";
        EXPECT_EQ(passed.ended, alone.ended);
        EXPECT_EQ(passed.pierceCount, alone.pierceCount);
        EXPECT_EQ(passed.hitTimes, alone.hitTimes);
        EXPECT_TRUE(passed.position == alone.position) << passed.position.z << " " << alone.position.z;
        EXPECT_TRUE(passed.rotation.x == alone.rotation.x && passed.rotation.y == alone.rotation.y &&
                    passed.rotation.z == alone.rotation.z && passed.rotation.w == alone.rotation.w);
    }
}

// A bullet's frame sees the hits of the bullets before it in the same pass: a tracking bullet whose
// target an earlier bullet killed this frame keeps its facing, while one that comes first still steers.
TEST_F(FlightTest, ATrackBulletSeesItsTargetKilledEarlierInTheSamePass) {
    struct Mortal : Dummy {
        int OnHurt(Agent* a, IBullet* b, Vector3 p, Vector3 f, bool d, bool first, const std::vector<int>* buffs,
                   bool x) override {
            alive = false;
            return Dummy::OnHurt(a, b, p, f, d, first, buffs, x);
        }
    };
    AddRow(kForward);
    AddRow(R"({"Id": 8, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "bulletPathType": "Track",
        "radius": 0.1, "destroyDistance": 0, "turnSpeed": 90, "cullingLayer": 0})");
    for (const bool killerFirst : {true, false}) {
        SCOPED_TRACE(killerFirst ? "the killer flies first" : "the tracker flies first");
        Mortal* target = Body("mortal", Vector3(0, 0, 2), 0.5f, GameHelper::ActorLayer)->AddComponent<Mortal>();
        static int ids = 5000;
        target->UniqueId = ++ids;
        BulletEntity* tracker = nullptr;
        BulletEntity* killer = nullptr;
        auto fireTracker = [&] {
            tracker = Flying(8, Vector3(10, 0, 0), Vector3::forward, 0.05f);
            tracker->Hot().Target = target;
        };
        // 6 units a second at speed 0.2: it reaches the target's sphere in the second frame.
        auto fireKiller = [&] { killer = Flying(2, Vector3(0, 0, 1.2f)); };
        if (killerFirst) {
            fireKiller();
            fireTracker();
        } else {
            fireTracker();
            fireKiller();
        }
        // A first frame in which nothing is hit: a bullet's first frame takes its rules.
        Frame(0.02f);
        ASSERT_TRUE(target->alive);
        const Quaternion facing = tracker->Rotation();
        Frame(0.02f);
        ASSERT_FALSE(target->alive) << "the killer hit";
        EXPECT_EQ(tracker->Rotation() == facing, killerFirst);
        BulletEntity::DespawnAll();
        target->gameObject()->SetActive(false);
    }
}

// The frame keeps a copy of the switches it tests; one set between frames holds from the next frame.
TEST_F(FlightTest, SwitchesSetInFlightHoldFromTheNextFrame) {
    AddRow(kForward);
    Agent* enemy = MakeEnemy(Vector3(0, 0, 3));
    BulletEntity* halted = Flying(2, Vector3(3, 0, 0));
    BulletEntity* harmless = Flying(2);
    for (int i = 0; i < 5; ++i) Frame();
    halted->SetPathType(BulletPathType::Static);
    harmless->SetIsNotDamage(true);
    const Vector3 at = halted->Position();
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_EQ(halted->Position(), at);
    // Through the enemy and on, leaving it whole.
    EXPECT_GT(harmless->Position().z, 4);
    EXPECT_EQ(enemy->Health, 1000);
}

// A drawn bullet that takes none of the rarer steps flies a shorter frame; each of those steps still
// acts on a drawn bullet whose record asks for it alone, next to the same bullet without the switch.
TEST_F(FlightTest, EachRarerStepActsOnADrawnBulletThatAsksForIt) {
    constexpr const char* kZero = R"({"keys": [{"time": 0, "value": 0}, {"time": 100, "value": 0}]})";
    constexpr const char* kTwo = R"({"keys": [{"time": 0, "value": 2}, {"time": 100, "value": 2}]})";
    constexpr const char* kRising = R"({"keys": [{"time": 0, "value": 0}, {"time": 100, "value": 2}]})";
    struct Case {
        const char* name;
        std::string path;
        std::string switches;
        // The enemy's place, when the case needs one.
        std::optional<Vector3> enemy;
        // True when the bullet (after 10 frames from the start, heading +z) shows the step's work; an
        // ended one has left the registry.
        std::function<bool(BulletEntity&, const Agent*)> acted;
        // The enemy holds the bullet, so that the move's cast passes over it.
        bool enemyHolds = false;
    } cases[] = {
        {"speed curve", "Forward", std::string(R"("speedCurve": )") + kZero, {},
         [](BulletEntity& b, const Agent*) { return b.Position() == Vector3::zero; }},
        {"bounce speed curve", "Forward", std::string(R"("bounceSpeedCurve": )") + kZero, {},
         [](BulletEntity& b, const Agent*) { return b.Position() == Vector3::zero; }},
        {"attack speed curve", "Forward", std::string(R"("attacSpeedCurve": )") + kTwo, {},
         [](BulletEntity& b, const Agent*) { return b.Hot().attackInterval == 1.0f; }},
        // Rising from 0, so that only a frame's own step leaves a factor between 0 and 1.
        {"area curve", "Forward", std::string(R"("areaFactorApplyToScale": false, "AreaFactorCurve": )") + kRising, {},
         [](BulletEntity& b, const Agent*) { return b.Hot().lastAreaFactor > 0 && b.Hot().lastAreaFactor < 1; }},
        {"look along the move", "Helical", R"("isLookMoveDir": true)", {},
         [](BulletEntity& b, const Agent*) { return Quaternion::Angle(b.Rotation(), Quaternion::identity) > 1; }},
        // Its shield runs down and the bullet stays where it is.
        {"shield", "Forward", R"("isShield": true)", {},
         [](BulletEntity& b, const Agent*) { return !b.isShieldActived && b.Position() == Vector3::zero; }},
        {"end when still", "Static", R"("isDestroyAtStopMoving": true)", {},
         [](BulletEntity& b, const Agent*) { return !b.enabled(); }},
        {"end without a target", "Forward", R"("isDestroyAtTargetDie": true)", {},
         [](BulletEntity& b, const Agent*) { return !b.enabled(); }},
        {"no damage", "Forward", R"("isNoDamage": true)", Vector3(0, 0, 1),
         [](BulletEntity&, const Agent* enemy) { return enemy->Health == 1000; }},
        // Only the area around the bullet reaches the enemy: the move's cast passes over its holder.
        {"radius damage too", "Forward", R"("radius": 1, "ForceRadiusDamage": true)", Vector3(0, 0, 1),
         [](BulletEntity&, const Agent* enemy) { return enemy->Health < 1000; }, true},
    };
    int id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool asked : {true, false}) {
            ++id;
            AddRow(R"({"Id": )" + std::to_string(id) + R"(, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "radius": 0.1,
                "destroyDistance": 0, "damageInterval": 0.5, "bulletPathType": ")" +
                   c.path + "\"" + (asked ? ", " + c.switches : std::string()) + "}");
            Agent* enemy = c.enemy ? MakeEnemy(*c.enemy) : nullptr;
            BulletEntity* bullet = Flying(id);
            ASSERT_NE(bullet, nullptr);
            if (c.enemyHolds) bullet->Holder = enemy;
            // Read only by the steps that ask for them.
            bullet->lastBounceTime = 0.001f;
            bullet->isShieldActived = true;
            bullet->shieldInvlTime = 0.1f;
            bullet->shieldCharges = 5;
            for (int i = 0; i < 10; ++i) Frame();
            EXPECT_EQ(c.acted(*bullet, enemy), asked) << (asked ? "asked" : "not asked");
            // An ended one went back to the free list already.
            if (bullet->enabled()) bullet->ToDestroy(true);
            Frame();
            if (enemy) engine::Object::DestroyImmediate(enemy->gameObject());
        }
    }
}

TEST_F(FlightTest, BoomerangFliesAsForwardAndBrakingStopsOnlyStraightPaths) {
    AddRow(kForward);
    AddRow(R"({"Id": 3, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "bulletPathType": "Boomerang",
        "radius": 0.1, "destroyDistance": 0})");
    AddRow(R"({"Id": 4, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "radius": 0.1,
        "brakeDistance": 1, "destroyDistance": 0})");
    AddRow(R"({"Id": 5, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "bulletPathType": "Helical",
        "radius": 0.1, "destroyDistance": 0})");
    BulletEntity* forward = Flying(2, Vector3(0, 0, 1));
    BulletEntity* boomerang = Flying(3, Vector3(0, 0, 1));
    BulletEntity* braking = Flying(4, Vector3(0, 0, 1));
    BulletEntity* helical = Flying(5, Vector3(0, 0, 1));
    helical->Hot().isBraked = true;
    for (int i = 0; i < 25; ++i) Frame();
    EXPECT_NEAR((forward->Position() - Vector3(0, 0, 4)).magnitude(), 0, 1e-3f);  // 6 units/s for 0.5 s
    EXPECT_EQ(boomerang->Position(), forward->Position());
    EXPECT_TRUE(braking->Hot().isBraked);
    const Vector3 stopped = braking->Position();
    EXPECT_LT(stopped.z, 1 + 1.2f + 1e-3f);  // braked right after its first unit and a frame
    const Vector3 spiralling = helical->Position();
    Frame();
    EXPECT_EQ(braking->Position(), stopped);
    EXPECT_GT((helical->Position() - spiralling).magnitude(), 0.01f);
    EXPECT_NEAR(helical->Position().y, 0, 1e-5f);
}

// Circling bullets of different speeds over frames of changing length: every frame each turns about its
// centre by its own step, the base turn speed x its speed x the owner's speed x the frame time, and
// faces away from the centre.
TEST_F(FlightTest, CirclingBulletsTurnByTheirOwnStepEveryFrame) {
    AddRow(R"({"Id": 6, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "bulletPathType": "Around",
        "radius": 0.1, "destroyDistance": 0})");
    Dummy* centre = MakeDummy(Vector3(1, 0, -1));
    const float speeds[] = {0.2f, 0.5f, 1.0f};
    std::vector<BulletEntity*> circling;
    for (const float speed : speeds) {
        BulletEntity* bullet = Flying(6, Vector3(3 + speed, 0, -1), Vector3::forward, speed);
        bullet->Hot().AroundTarget = centre;
        bullet->SetIsNotDamage(true);
        circling.push_back(bullet);
    }
    auto bearing = [&](const BulletEntity* bullet) {
        const Vector3 d = bullet->Position() - centre->transform()->position();
        return std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg;
    };
    const float ownerSpeed = owner->StatsInfo->speed;
    for (const float dt : {0.02f, 0.05f, 0.02f, 0.03f, 0.05f, 0.05f}) {
        float before[3];
        for (int k = 0; k < 3; ++k) before[k] = bearing(circling[k]);
        Frame(dt);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(engine::Mathf::DeltaAngle(before[k], bearing(circling[k])),
                        StaticDatas::WeaponRotateSpeed * speeds[k] * ownerSpeed * dt, 1e-2f)
                << "speed " << speeds[k] << ", frame " << dt;
            Vector3 outwards = circling[k]->Position() - centre->transform()->position();
            outwards.y = 0;
            EXPECT_NEAR((circling[k]->Forward() - outwards.normalized()).magnitude(), 0, 1e-5f) << "faces outwards, level";
            EXPECT_NEAR((circling[k]->Rotation() * Vector3::up).y, 1, 1e-5f) << "no tilt";
        }
    }
}

}  // namespace
}  // namespace bullettest
