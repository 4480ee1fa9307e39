#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "BulletWorld.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "game/battle/hud/SurvivalHUDPanel.h"
#include "game/core/BattleContext.h"
#include "game/data/StaticDatas.h"

namespace bullettest {
namespace {

using engine::Quaternion;
using engine::Vector3;

// Speed 1 x WeaponSpeed 30 = 30 units a second unless a row says otherwise.
constexpr const char* kForward = R"({"Id": 2, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2,
    "radius": 0.1, "destroyDistance": 0})";

class FlightTest : public BulletWorldTest {
protected:
    BulletEntity* Flying(int id, Vector3 position = {}, Vector3 direction = Vector3::forward, float speed = 0.2f) {
        BulletEntity* bullet = FireAt(id, position, direction);
        if (!bullet) return nullptr;
        bullet->SetSpeed(speed);
        bullet->SetIsForever(true);
        return bullet;
    }
};

float ElevationDegrees(Vector3 v) {
    return std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z)) * engine::Mathf::Rad2Deg;
}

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
            bullet->Target = centre;
            bullet->AroundTarget = centre;
            Quaternion drawnRotation;
            for (const float dt : frames) {
                if (inPass) {
                    Frame(dt);
                } else {
                    GameWorld::GameTime += dt;
                    runtime->Step(dt);
                    bullet->OnUpdate();
                }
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
        if (c.id == 13) EXPECT_GT(Vector3::Angle(alone.rotation * Vector3::forward, Vector3(1, 0, 2)), 1.0f);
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
            tracker->Target = target;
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
         [](BulletEntity& b, const Agent*) { return b.attackInterval == 1.0f; }},
        // Rising from 0, so that only a frame's own step leaves a factor between 0 and 1.
        {"area curve", "Forward", std::string(R"("areaFactorApplyToScale": false, "AreaFactorCurve": )") + kRising, {},
         [](BulletEntity& b, const Agent*) { return b.lastAreaFactor > 0 && b.lastAreaFactor < 1; }},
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
    helical->isBraked = true;
    for (int i = 0; i < 25; ++i) Frame();
    EXPECT_NEAR((forward->Position() - Vector3(0, 0, 4)).magnitude(), 0, 1e-3f);  // 6 units/s for 0.5 s
    EXPECT_EQ(boomerang->Position(), forward->Position());
    EXPECT_TRUE(braking->isBraked);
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
        bullet->AroundTarget = centre;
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

TEST_F(FlightTest, TrackBurstsSteerThreeTimesAndThenKeepTheFacing) {
    AddRow(R"({"Id": 8, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "bulletPathType": "Track",
        "radius": 0.1, "destroyDistance": 0, "trackInterval": 0.5, "trackDuration": 1, "trackAmount": 2,
        "cullingLayer": 0})");
    Dummy* target = MakeDummy(Vector3(30, 0, 30));
    BulletEntity* bullet = Flying(8, Vector3(0, 0, 1), Vector3::forward, 0.05f);
    bullet->Target = target;
    int bursts = 0;
    bool steering = false;
    Quaternion last = bullet->Rotation();
    for (int i = 0; i < 400; ++i) {  // 8 s
        Frame();
        const bool turned = bullet->Rotation() != last;
        if (turned && !steering) ++bursts;
        steering = turned;
        last = bullet->Rotation();
        if (i == 80) {
            EXPECT_EQ(bullet->Target.Get(), owner) << "after the first burst the holder is the target";
        }
    }
    EXPECT_EQ(bursts, 3);
    EXPECT_EQ(bullet->trackCount, 2);
}

// The facing turns along the shortest arc towards the target by at most the turn speed's step, and the
// rotation that carries it keeps its right axis level; a target within the step is faced at once.
TEST_F(FlightTest, ATrackBulletTurnsItsFacingByAtMostItsStepTowardsTheTarget) {
    AddRow(R"({"Id": 8, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "bulletPathType": "Track",
        "radius": 0.1, "destroyDistance": 0, "turnSpeed": 90, "cullingLayer": 0, "isXZPlane": false})");
    constexpr float kDt = 0.02f;
    constexpr float kStep = 90 * kDt;  // degrees a frame
    struct Case {
        const char* name;
        Vector3 facing;
        Vector3 target;  // body position, from a bullet at the origin
    };
    const Case cases[] = {
        {"a quarter turn to the right", Vector3::forward, Vector3(40, 0, 0)},
        {"nearly behind", Vector3::forward, Vector3(3, 0, -40)},
        {"up and to the left", Vector3::forward, Vector3(-20, 30, 10)},
        {"from a climb down to the ground", Vector3(0, 1, 1).normalized(), Vector3(30, 0, -5)},
        {"within one step", Vector3::forward, Vector3(0.5f, 0, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dummy* target = MakeDummy(c.target - Vector3(0, 1, 0));
        BulletEntity* bullet = Flying(8, Vector3::zero, c.facing, 0.05f);
        bullet->Target = target;
        bullet->SetIsNotDamage(true);
        const Vector3 before = bullet->Forward();
        const Vector3 to = (target->BodyPosition() - bullet->Position()).normalized();
        Frame(kDt);
        const Vector3 after = bullet->Forward();
        const float wanted = std::min(kStep, Vector3::Angle(before, to));
        EXPECT_NEAR(Vector3::Angle(before, after), wanted, 0.02f);
        EXPECT_NEAR(Vector3::Angle(after, to), Vector3::Angle(before, to) - wanted, 0.02f);
        // In the plane of the old facing and the target: the shortest arc.
        EXPECT_NEAR(Vector3::Dot(after, Vector3::Cross(before, to).normalized()), 0, 1e-4f);
        EXPECT_NEAR((bullet->Rotation() * Vector3::right).y, 0, 1e-5f) << "no roll";
        bullet->ToDestroy(true);
        target->gameObject()->SetActive(false);
    }
}

TEST_F(FlightTest, ATrackBulletWithoutALiveTargetKeepsItsFacing) {
    AddRow(R"({"Id": 8, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "bulletPathType": "Track",
        "radius": 0.1, "destroyDistance": 0, "turnSpeed": 90})");
    Dummy* target = MakeDummy(Vector3(10, 0, 10));
    target->alive = false;
    BulletEntity* bullet = Flying(8, Vector3(5, 0, 5), Vector3::forward);
    bullet->Target = target;
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(bullet->Rotation(), Quaternion::identity);
}

// A tracking bullet steers at whatever its target is now: another target, a new object that came after
// the old one went, or a component without a damage interface (none to steer at: the facing stays).
// Its step is more than a whole circle a frame, which reaches any target at once.
TEST_F(FlightTest, ATrackBulletSteersAtItsTargetAsItChanges) {
    AddRow(R"({"Id": 8, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "bulletPathType": "Track",
        "radius": 0.1, "destroyDistance": 0, "turnSpeed": 36000, "cullingLayer": 0})");
    BulletEntity* bullet = Flying(8, Vector3::zero, Vector3::forward, 0.001f);
    Dummy* gone = nullptr;
    struct Step {
        const char* what;
        std::function<engine::Component*()> target;
        Vector3 facing;
    };
    const Step steps[] = {
        {"a target", [&] { return MakeDummy(Vector3(10, 0, 0)); }, Vector3::right},
        {"another target",
         [&] {
             gone = MakeDummy(Vector3(-10, 0, 0));
             return gone;
         },
         Vector3::left},
        {"a new object after the old one went",
         [&] {
             engine::Object::DestroyImmediate(gone->gameObject());
             return MakeDummy(Vector3(0, 0, -10));
         },
         Vector3::back},
        {"a component without the interface",
         [&] { return Body("wall", Vector3(10, 0, 0), 0.5f, GameHelper::ActorLayer)->GetComponent<engine::SphereCollider>(); },
         Vector3::back},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        bullet->Target = step.target();
        Frame();
        Vector3 facing = bullet->Forward();
        facing.y = 0;
        EXPECT_NEAR((facing.normalized() - step.facing).magnitude(), 0, 1e-4f);
    }
}

// On its aim point there is no direction to turn to: the facing stays, whether it steers or lerps.
TEST_F(FlightTest, ATrackBulletOnItsAimPointKeepsItsFacing) {
    AddRow(R"({"Id": 8, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "bulletPathType": "Track",
        "radius": 0.1, "destroyDistance": 0, "turnSpeed": 90, "cullingLayer": 0, "isXZPlane": false})");
    for (const bool lerps : {false, true}) {
        SCOPED_TRACE(lerps ? "lerping" : "steering");
        Dummy* target = MakeDummy(Vector3(3, 0, 3));
        const Vector3 facing = Vector3(1, 0, 1).normalized();
        BulletEntity* bullet = Flying(8, target->BodyPosition() + Vector3(2e-6f, 0, 0), facing, 0);
        bullet->Target = target;
        bullet->SetIsNotDamage(true);
        bullet->SetIsLerpToTargetRotation(lerps);
        bullet->TargetRotation = bullet->Rotation();
        Frame();
        EXPECT_NEAR((bullet->Forward() - facing).magnitude(), 0, 1e-5f);
        bullet->ToDestroy(true);
    }
}

TEST_F(FlightTest, TrackOwnerHeadsForTheHolderAndLandsOnItsFeetWhenClose) {
    AddRow(R"({"Id": 9, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "radius": 0.1,
        "destroyDistance": 0, "isTrackOwner": true})");
    owner->transform()->SetPosition(Vector3(0, 0, 0));
    BulletEntity* near = Flying(9, Vector3(0.2f, 0.5f, 0));
    BulletEntity* far = Flying(9, Vector3(10, 0.5f, 0));
    Frame();
    EXPECT_EQ(near->Position(), owner->FeetPosition());
    const Vector3 step = far->Position() - Vector3(10, 0.5f, 0);
    EXPECT_NEAR(step.x, -6 * 0.02f, 1e-4f);
    EXPECT_NEAR(step.y, 0, 1e-6f);
}

TEST_F(FlightTest, AOneTimeTurnAfterItsDistance) {
    AddRow(R"({"Id": 10, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "radius": 0.1,
        "destroyDistance": 0, "turnDistance": 5, "turnYAngle": 90, "turnSpeed": 5})");
    BulletEntity* bullet = Flying(10);
    float turnedAt = -1;
    for (int i = 0; i < 300 && !bullet->isTurned; ++i) {
        Frame();
        if (turnedAt < 0 && bullet->isTruning) turnedAt = bullet->moveDistance;
    }
    EXPECT_GE(turnedAt, 5);
    EXPECT_LT(turnedAt, 5.2f);
    ASSERT_TRUE(bullet->isTurned);
    EXPECT_FALSE(bullet->isTruning);
    EXPECT_LT(std::fabs(engine::Mathf::DeltaAngle(bullet->Rotation().eulerAngles().y, 90)), 1);
}

TEST_F(FlightTest, LifetimeEndsByDurationWithTheOwnersStatAndTheHitDelay) {
    AddRow(kForward);
    BulletEntity* bullet = Fire(2);
    bullet->SetDuration(1000);
    bullet->SetHitDelay(200);
    owner->StatsInfo->duration = 1.5f;
    float endedAt = -1;
    bullet->OnBulletDestroy = [&](BulletEntity*) { endedAt = GameWorld::GameTime; };
    for (int i = 0; i < 100 && endedAt < 0; ++i) Frame();
    EXPECT_NEAR(endedAt, 1.7f, 0.021f);
    EXPECT_GE(endedAt, 1.7f - 1e-4f);
}

TEST_F(FlightTest, ASingleHitBulletWithoutAHitEndsAtItsMaximumLife) {
    AddRow(kForward);
    BulletEntity* bullet = Fire(2);
    float endedAt = -1;
    bullet->OnBulletDestroy = [&](BulletEntity*) { endedAt = GameWorld::GameTime; };
    for (int i = 0; i < 300 && endedAt < 0; ++i) Frame();
    EXPECT_NEAR(endedAt, 5, 0.021f);
}

// The frame's end and carry share one reading of the held pose only while nothing ran in between:
// the end's listeners may move the object, and the last pose is where they left it.
TEST_F(FlightTest, AnObjectBulletEndedByItsDistanceKeepsThePoseItsEndLeft) {
    AddRow(R"({"Id": 17, "Prefab": "Weapons/Bullets/PistolBullet", "radius": 0.1, "destroyDistance": 1,
        "destroyDelayTime": 1})");
    BulletEntity* bullet = Flying(17);
    ASSERT_FALSE(bullet->IsInstanced());
    const Vector3 moved(7, 0, 7);
    bool ended = false;
    bullet->OnBulletDestroy = [&](BulletEntity* b) {
        ended = true;
        b->transform->SetPosition(moved);
    };
    for (int i = 0; i < 100 && !ended; ++i) Frame();
    ASSERT_TRUE(ended);
    EXPECT_EQ(bullet->lastPosition, moved);
}

TEST_F(FlightTest, AnOwnerlessBulletEnds) {
    AddRow(kForward);
    BulletEntity* bullet = Flying(2);
    bullet->Owner.Reset();
    const int key = bullet->UniqueId;
    Frame();
    EXPECT_EQ(BatchPool<BulletEntity>::Get(key), nullptr);
}

TEST_F(FlightTest, SpawnedBulletsInheritTheirLifeAndScaleAndArcsAreLaunched) {
    AddRow(kForward);
    AddRow(R"({"Id": 11, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "isIgnoreScale": true})");
    AddRow(R"({"Id": 7, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "bulletPathType": "Trajectory"})");
    BulletEntity* parent = Fire(2);
    parent->SetDuration(700);
    parent->SetArea(3);
    parent->SetSpeed(1);
    struct Case {
        int kind;
        float life, duration;
        Vector3 scale;
    } cases[] = {{2, 2, 2000, Vector3::one * 3}, {2, 0, 700, Vector3::one * 3}, {11, 0, 700, Vector3::one}};
    for (const Case& c : cases) {
        BulletEntity* child = parent->SpawnBullet(nullptr, Vector3(1, 0, 1), Quaternion::identity, nullptr,
                                                  Quaternion::identity, c.kind, nullptr, 15, c.life, 0, 0, false);
        ASSERT_NE(child, nullptr);
        EXPECT_FLOAT_EQ(child->Duration(), c.duration) << c.kind << " " << c.life;
        EXPECT_EQ(child->LocalScale(), c.scale) << c.kind;
    }
    BulletEntity* arc = parent->SpawnBullet(nullptr, Vector3(), Quaternion::identity, nullptr, Quaternion::identity, 7,
                                            nullptr, 15, 0, 0, 0, false);
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->TargetPosition, Vector3(0, 0, 15));
    EXPECT_NEAR(ElevationDegrees(arc->velocity), 6.25f + 15, 0.01f);

    const int before = BatchPool<BulletEntity>::Count();
    EXPECT_EQ(parent->SpawnBullet(nullptr, Vector3(1, 2, 3), Quaternion::identity, nullptr, Quaternion::identity, 999,
                                  nullptr, 15, 0, 0, 0, false),
              nullptr);
    EXPECT_EQ(BatchPool<BulletEntity>::Count(), before);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "SpawnBullet: 999 (1.000000, 2.000000, 3.000000)"), 1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "子弹数据为空"), 1);
}

TEST_F(FlightTest, ScreenBulletsGoUnderTheBattlePanelsSkillGroup) {
    AddRow(R"({"Id": 12, "Prefab": "Weapons/Bullets/ShotgunPellet", "isBulletSpawnAtUI": true})");
    AddRow(R"({"Id": 13, "Prefab": "Weapons/Bullets/PistolBullet"})");
    auto* panel = engine::GameObject::Create("panel")->AddComponent<SurvivalHUDPanel>();
    panel->groupSkills = engine::GameObject::Create("skills")->transform();
    panel->groupSkills->SetPosition(Vector3(4, 0, 0));
    BulletEntity* parent = Fire(12);
    parent->SetArea(2);
    BulletEntity* child = parent->SpawnBullet(nullptr, Vector3(9, 9, 9), Quaternion::identity, nullptr,
                                              Quaternion::identity, 13, nullptr, 15, 0, 0, 0, false);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->transform->parent(), panel->groupSkills.Get());
    EXPECT_EQ(child->Position(), Vector3(4, 0, 0));
    EXPECT_EQ(child->LocalScale(), parent->initScale * 2);
    engine::Object::DestroyImmediate(panel->gameObject());
    EXPECT_EQ(MenuContext::SkillGroup(), nullptr);
}

TEST_F(FlightTest, CarriedEffectsFollowChildrenMoveRigidlyAttachesHoldToTheirParent) {
    AddRow(kForward);
    BulletEntity* bullet = Flying(2);
    engine::Transform* follower = engine::GameObject::Create("follower")->transform();
    follower->SetPosition(Vector3(1, 0, 0));
    engine::Transform* child = engine::GameObject::Create("child")->transform();
    child->SetPosition(Vector3(0, 1, 0));
    engine::Transform* head = engine::GameObject::Create("head")->transform();
    engine::Transform* held = engine::GameObject::Create("held")->transform();
    held->SetPosition(Vector3(0, 2, 0));
    bullet->AddFollower(follower);
    bullet->AddChild(child);
    bullet->AddAttach(head, held);
    Frame();
    const Vector3 at = bullet->Position();
    EXPECT_EQ(follower->position(), at + Vector3(1, 0, 0));
    EXPECT_EQ(child->position(), at + Vector3(0, 1, 0));
    // The bullet turns where it stands: the child keeps its place relative to it; the attach follows its parent.
    bullet->SetRotation(Quaternion::Euler(0, 90, 0));
    bullet->SetSpeed(0);
    head->SetPosition(Vector3(5, 0, 0));
    Frame();
    EXPECT_EQ(child->position(), at + Vector3(0, 1, 0));
    EXPECT_EQ(held->position(), Vector3(5, 2, 0));
}

// A tracking bullet turns its facing and makes its rotation only where one is read; a child carried
// from any frame on keeps its place relative to the bullet as it turns, whether it came at the launch
// or after frames of turns that no one read.
TEST_F(FlightTest, ACarriedChildTurnsWithATrackingBullet) {
    AddRow(R"({"Id": 8, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "bulletPathType": "Track",
        "radius": 0.1, "destroyDistance": 0, "turnSpeed": 90, "cullingLayer": 0})");
    Dummy* target = MakeDummy(Vector3(30, 0, 5));
    for (const int framesBefore : {0, 6}) {
        SCOPED_TRACE(framesBefore);
        BulletEntity* bullet = Flying(8, Vector3::zero, Vector3::forward, 0.05f);
        bullet->Target = target;
        bullet->SetIsNotDamage(true);
        for (int i = 0; i < framesBefore; ++i) Frame();
        const Vector3 offset(0.5f, 1, -0.25f);
        engine::Transform* child = engine::GameObject::Create("child")->transform();
        child->SetPosition(bullet->Position() + bullet->Rotation() * offset);
        bullet->AddChild(child);
        const Quaternion first = bullet->Rotation();
        for (int i = 0; i < 8; ++i) Frame();
        ASSERT_GT(Vector3::Angle(first * Vector3::forward, bullet->Forward()), 5.0f) << "the bullet turned";
        const Vector3 held = Quaternion::Inverse(bullet->Rotation()) * (child->position() - bullet->Position());
        EXPECT_NEAR(held.x, offset.x, 1e-4f);
        EXPECT_NEAR(held.y, offset.y, 1e-4f);
        EXPECT_NEAR(held.z, offset.z, 1e-4f);
        bullet->ToDestroy(true);
    }
}

TEST_F(FlightTest, AnAttachBulletFollowsItsAnchorOrItsOriginOnTheGround) {
    AddRow(R"({"Id": 14, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "bulletPathType": "Attach"})");
    Dummy* origin = MakeDummy(Vector3(3, 5, 4));
    engine::Transform* anchor = engine::GameObject::Create("anchor")->transform();
    anchor->SetPosition(Vector3(-1, 2, 1));
    BulletEntity* anchored = Flying(14, Vector3(0, 1, 0));
    anchored->Anchor = anchor;
    BulletEntity* onOrigin = Flying(14, Vector3(0, 1, 0));
    onOrigin->Origin = origin;
    Game::Core::BattleManager manager;
    manager.OnLateUpdate();
    EXPECT_EQ(anchored->Position(), Vector3(-1, 2, 1));
    EXPECT_EQ(onOrigin->Position(), Vector3(3, 1, 4));

    // A path changed after the bullet's update counts at that frame's after-frame step, both ways.
    AddRow(R"({"Id": 16, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "radius": 0.1})");
    BulletEntity* switched = Flying(16, Vector3(0, 1, 0), Vector3::forward, 0);
    switched->Anchor = anchor;
    Frame();
    manager.OnLateUpdate();
    EXPECT_EQ(switched->Position(), Vector3(0, 1, 0));
    switched->SetPathType(BulletPathType::Attach);
    manager.OnLateUpdate();
    EXPECT_EQ(switched->Position(), Vector3(-1, 2, 1));
    Frame();
    switched->SetPathType(BulletPathType::Forward);
    anchor->SetPosition(Vector3(4, 0, 4));
    manager.OnLateUpdate();
    EXPECT_EQ(switched->Position(), Vector3(-1, 2, 1));
}

TEST_F(FlightTest, TheAfterFrameStepFindsEveryAttachBulletWhileOthersEndLeaveOrTurn) {
    AddRow(R"({"Id": 14, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "bulletPathType": "Attach"})");
    AddRow(kForward);
    engine::Transform* anchor = engine::GameObject::Create("anchor")->transform();
    Game::Core::BattleManager manager;
    // The anchor moves, the after-frame step runs: is the bullet where the anchor went?
    const auto follows = [&](BulletEntity* bullet, Vector3 to) {
        anchor->SetPosition(to);
        manager.OnLateUpdate();
        return bullet->Position() == to;
    };
    const auto end = [](BulletEntity* bullet) {
        bullet->ToDestroy(true);
        bullet->OnDestroy();
    };
    BulletEntity* ended = Flying(14);
    BulletEntity* kept = Flying(14);
    ended->Anchor = anchor;
    kept->Anchor = anchor;
    end(ended);
    EXPECT_TRUE(follows(kept, Vector3(1, 0, 0)));
    // Out of the registry it stays put; filed again, it follows again.
    kept->SetEnabled(false);
    EXPECT_FALSE(follows(kept, Vector3(2, 0, 0)));
    kept->SetEnabled(true);
    EXPECT_TRUE(follows(kept, Vector3(3, 0, 0)));
    // The last Attach bullet ends; a forward one turned Attach by a trigger follows from then on.
    BulletEntity* turned = Flying(2);
    turned->Anchor = anchor;
    end(kept);
    EXPECT_FALSE(follows(turned, Vector3(4, 0, 0)));
    Game::Weapon::BulletEventTrigger toAttach;
    toAttach.PathType = BulletPathType::Attach;
    BulletEntity::DoChangePathType(*turned, toAttach, nullptr);
    EXPECT_TRUE(follows(turned, Vector3(5, 0, 0)));
}

TEST_F(FlightTest, MuzzleEffectsBindByTheirAnchor) {
    AddRow(R"({"Id": 15, "Prefab": "Weapons/Bullets/PistolBullet"})");
    Game::Core::BattleManager::instance = std::make_unique<Game::Core::BattleManager>();
    engine::GameObject* prefab = engine::GameObject::CreateTemplate("flash");
    Dummy* target = MakeDummy(Vector3(3, 0, 0));  // has no anchors at all
    BulletEntity* bullet = Flying(15, Vector3(1, 0, 0));
    struct Case {
        EffectAnchor anchor;
        bool child, follower;
    } cases[] = {{EffectAnchor::None, false, false}, {EffectAnchor::Ground, false, false},
                 {EffectAnchor::Head, true, false}, {EffectAnchor::Body, true, false},
                 {EffectAnchor::Follow, false, true}};
    for (const Case& c : cases) {
        const std::size_t followers = bullet->followers ? bullet->followers->size() : 0;
        engine::GameObject* effect =
            bullet->DoFireMuzzle(prefab, Vector3(), Quaternion::identity, c.anchor, target, 0, nullptr);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->transform()->parent() == bullet->transform.Get(), c.child) << static_cast<int>(c.anchor);
        EXPECT_EQ((bullet->followers ? bullet->followers->size() : 0) - followers, c.follower ? 1u : 0u);
        EXPECT_EQ(effect->transform()->position(), Vector3(1, 0, 0));
    }
    EXPECT_EQ(bullet->DoFireMuzzle(nullptr, Vector3(), Quaternion::identity, EffectAnchor::Body, target, 0, nullptr),
              nullptr);
    GameWorld::ReleaseBattleBullets();
    Game::Core::BattleManager::instance.reset();
}

}  // namespace
}  // namespace bullettest
