// Tracking bullets, turns, lifetimes, spawned bullets, screen bullets, carried effects, attach bullets and
// muzzle effects.

#include <functional>
#include <vector>

#include "FlightFixture.h"
#include "game/battle/hud/SurvivalHUDPanel.h"
#include "game/core/BattleContext.h"

namespace bullettest {
namespace {

// The bullet steers in bursts with pauses between them. With a trackAmount of 2 the test expects
// three bursts, the first one plus two repeats, and trackCount stopping at 2. The target is far
// away and the bullet slow, so the bullet does not reach it during the 8 s.
TEST_F(FlightTest, TrackBurstsSteerThreeTimesAndThenKeepTheFacing) {
    AddRow(R"({"Id": 8, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "bulletPathType": "Track",
        "radius": 0.1, "destroyDistance": 0, "trackInterval": 0.5, "trackDuration": 1, "trackAmount": 2,
        "cullingLayer": 0})");
    Dummy* target = MakeDummy(Vector3(30, 0, 30));
    BulletEntity* bullet = Flying(8, Vector3(0, 0, 1), Vector3::forward, 0.05f);
    bullet->Hot().Target = target;
    int bursts = 0;
    bool steering = false;
    Quaternion last = bullet->Rotation();
    for (int i = 0; i < 400; ++i) {  // 8 s
        Frame();
        const bool turned = bullet->Rotation() != last;
        // Only the change from still to turning counts, so a burst that lasts many frames is
        // counted once.
        if (turned && !steering) ++bursts;
        steering = turned;
        last = bullet->Rotation();
        // Frame 80 ends 1.62 s into the flight, just past one interval plus one duration (0.5 + 1
        // = 1.5 s).
        if (i == 80) {
            EXPECT_EQ(bullet->Hot().Target.Get(), owner) << "after the first burst the holder is the target";
        }
    }
    EXPECT_EQ(bursts, 3);
    EXPECT_EQ(bullet->Hot().trackCount, 2);
}

// The facing turns along the shortest arc towards the target by at most the turn speed's step, and the
// rotation that carries it keeps its right axis level; a target within the step is faced at once.
TEST_F(FlightTest, ATrackBulletTurnsItsFacingByAtMostItsStepTowardsTheTarget) {
    AddRow(R"({"Id": 8, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "bulletPathType": "Track",
        "radius": 0.1, "destroyDistance": 0, "turnSpeed": 90, "cullingLayer": 0, "isXZPlane": false})");
    constexpr float kDt = 0.02f;
    // 90 degrees a second over 0.02 s gives 1.8 degrees. The last case lies about 0.7 degrees off
    // the facing (0.5 across, 40 ahead), so it is the one where the remaining angle, not the step,
    // limits the turn.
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
        // A Dummy's body is 1 above its object, so the object is placed 1 lower to bring the body
        // to the wanted point.
        Dummy* target = MakeDummy(c.target - Vector3(0, 1, 0));
        BulletEntity* bullet = Flying(8, Vector3::zero, c.facing, 0.05f);
        bullet->Hot().Target = target;
        bullet->SetIsNotDamage(true);
        const Vector3 before = bullet->Forward();
        // The direction is taken before the frame. The bullet also moves during it, but so little
        // against these distances that the 0.02 degree tolerance covers the change.
        const Vector3 to = (target->BodyPosition() - bullet->Position()).normalized();
        Frame(kDt);
        const Vector3 after = bullet->Forward();
        // For the quarter turn this is min(1.8, 90) = 1.8, leaving 88.2 degrees to go. Within one
        // step it is the whole angle, leaving 0.
        const float wanted = std::min(kStep, Vector3::Angle(before, to));
        EXPECT_NEAR(Vector3::Angle(before, after), wanted, 0.02f);
        EXPECT_NEAR(Vector3::Angle(after, to), Vector3::Angle(before, to) - wanted, 0.02f);
        // In the plane of the old facing and the target: the shortest arc.
        EXPECT_NEAR(Vector3::Dot(after, Vector3::Cross(before, to).normalized()), 0, 1e-4f);
        EXPECT_NEAR((bullet->Rotation() * Vector3::right).y, 0, 1e-5f) << "no roll";
        // The bullet and its target are retired here so that the next case starts without them.
        bullet->ToDestroy(true);
        target->gameObject()->SetActive(false);
    }
}

TEST_F(FlightTest, ATrackBulletWithoutALiveTargetKeepsItsFacing) {
    AddRow(R"({"Id": 8, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "bulletPathType": "Track",
        "radius": 0.1, "destroyDistance": 0, "turnSpeed": 90})");
    Dummy* target = MakeDummy(Vector3(10, 0, 10));
    // The target lies 45 degrees off the facing and could be steered at if it were alive. Ten
    // frames at 1.8 degrees would turn the bullet by 18, so an unchanged rotation shows that the
    // dead target was ignored.
    target->alive = false;
    BulletEntity* bullet = Flying(8, Vector3(5, 0, 5), Vector3::forward);
    bullet->Hot().Target = target;
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(bullet->Rotation(), Quaternion::identity);
}

// A tracking bullet steers at whatever its target is now: another target, a new object that came after
// the old one went, or a component without a damage interface (none to steer at: the facing stays).
// Its step is more than a whole circle a frame, which reaches any target at once.
TEST_F(FlightTest, ATrackBulletSteersAtItsTargetAsItChanges) {
    AddRow(R"({"Id": 8, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "bulletPathType": "Track",
        "radius": 0.1, "destroyDistance": 0, "turnSpeed": 36000, "cullingLayer": 0})");
    // One bullet goes through all the steps, so each step starts from the facing the one before it
    // left.
    BulletEntity* bullet = Flying(8, Vector3::zero, Vector3::forward, 0.001f);
    Dummy* gone = nullptr;
    struct Step {
        const char* what;
        std::function<engine::Component*()> target;
        Vector3 facing;
    };
    // The targets are made by functions, called only when their step is due. This keeps the order:
    // the second step stores its dummy in `gone`, and the third destroys it before making the new
    // one. The last step expects the third one's facing again, since a sphere collider gives
    // nothing to steer at.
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
        bullet->Hot().Target = step.target();
        Frame();
        Vector3 facing = bullet->Forward();
        // Only the direction on the ground is compared, so a tilt up or down does not fail a step.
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
        // The bullet is 2e-6 off the aim point rather than exactly on it. That gap is not zero
        // and, if normalised, would point along -x, well away from the diagonal facing, so the
        // bullet has to treat a tiny gap as no direction.
        BulletEntity* bullet = Flying(8, target->BodyPosition() + Vector3(2e-6f, 0, 0), facing, 0);
        bullet->Hot().Target = target;
        bullet->SetIsNotDamage(true);
        bullet->SetIsLerpToTargetRotation(lerps);
        // The rotation to lerp to starts as the current one, so lerping alone changes nothing.
        // Only a direction wrongly taken from the tiny gap could turn the bullet.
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
    // This one starts about 0.54 from the holder and must land exactly on its feet within one
    // frame. The far one, 10 away, only takes a normal step.
    BulletEntity* near = Flying(9, Vector3(0.2f, 0.5f, 0));
    BulletEntity* far = Flying(9, Vector3(10, 0.5f, 0));
    Frame();
    EXPECT_EQ(near->Position(), owner->FeetPosition());
    const Vector3 step = far->Position() - Vector3(10, 0.5f, 0);
    // Speed 6 over 0.02 s is a step of 0.12 towards the holder. The height stays at 0.5 although
    // the holder stands at 0, so the approach is level.
    EXPECT_NEAR(step.x, -6 * 0.02f, 1e-4f);
    EXPECT_NEAR(step.y, 0, 1e-6f);
}

TEST_F(FlightTest, AOneTimeTurnAfterItsDistance) {
    AddRow(R"({"Id": 10, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 2, "radius": 0.1,
        "destroyDistance": 0, "turnDistance": 5, "turnYAngle": 90, "turnSpeed": 5})");
    BulletEntity* bullet = Flying(10);
    float turnedAt = -1;
    // The loop stops as soon as the turn is complete. The 300 frames (6 s) are only an upper limit
    // that keeps a bullet that never turns from hanging the test.
    for (int i = 0; i < 300 && !bullet->isTurned; ++i) {
        Frame();
        // Only the first frame with the turning flag set is recorded. At 0.12 a frame the bullet
        // passes 5 by at most one step, which is why the upper bound of 5.2 is enough.
        if (turnedAt < 0 && bullet->Hot().isTruning) turnedAt = bullet->Hot().moveDistance;
    }
    EXPECT_GE(turnedAt, 5);
    EXPECT_LT(turnedAt, 5.2f);
    ASSERT_TRUE(bullet->isTurned);
    EXPECT_FALSE(bullet->Hot().isTruning);
    // DeltaAngle compares around the circle, so a yaw reported as -270 would also count as 90.
    EXPECT_LT(std::fabs(engine::Mathf::DeltaAngle(bullet->Rotation().eulerAngles().y, 90)), 1);
}

// The owner's stat scales the duration but not the hit delay: 1000 ms x 1.5 + 200 ms = 1.7 s.
// Scaling both would give 1.8 s and fail.
TEST_F(FlightTest, LifetimeEndsByDurationWithTheOwnersStatAndTheHitDelay) {
    AddRow(kForward);
    BulletEntity* bullet = Fire(2);
    bullet->SetDuration(1000);
    bullet->SetHitDelay(200);
    owner->StatsInfo->duration = 1.5f;
    float endedAt = -1;
    bullet->OnBulletDestroy = [&](BulletEntity*) { endedAt = GameWorld::GameTime; };
    for (int i = 0; i < 100 && endedAt < 0; ++i) Frame();
    // The end falls on a frame, so it may come up to one frame (0.02 s) late. The next check
    // allows no early end beyond rounding.
    EXPECT_NEAR(endedAt, 1.7f, 0.021f);
    EXPECT_GE(endedAt, 1.7f - 1e-4f);
}

TEST_F(FlightTest, ASingleHitBulletWithoutAHitEndsAtItsMaximumLife) {
    AddRow(kForward);
    BulletEntity* bullet = Fire(2);
    float endedAt = -1;
    bullet->OnBulletDestroy = [&](BulletEntity*) { endedAt = GameWorld::GameTime; };
    // 300 frames make 6 s, one second more than the expected life of 5 s, so a bullet that never
    // ends leaves endedAt at -1 and fails.
    for (int i = 0; i < 300 && endedAt < 0; ++i) Frame();
    EXPECT_NEAR(endedAt, 5, 0.021f);
}

// The frame's end and carry share one reading of the held pose only while nothing ran in between:
// the end's listeners may move the object, and the last pose is where they left it.
TEST_F(FlightTest, AnObjectBulletEndedByItsDistanceKeepsThePoseItsEndLeft) {
    AddRow(R"({"Id": 17, "Prefab": "Weapons/Bullets/PistolBullet", "radius": 0.1, "destroyDistance": 1,
        "destroyDelayTime": 1})");
    BulletEntity* bullet = Flying(17);
    // The listener below moves the bullet's own transform, so the bullet must be one with an
    // object and not an instanced one.
    ASSERT_FALSE(bullet->IsInstanced());
    const Vector3 moved(7, 0, 7);
    bool ended = false;
    bullet->OnBulletDestroy = [&](BulletEntity* b) {
        ended = true;
        b->transform->SetPosition(moved);
    };
    for (int i = 0; i < 100 && !ended; ++i) Frame();
    ASSERT_TRUE(ended);
    // A pose read before the listener ran would give a point about 1 along the flight path instead
    // of the place the listener chose.
    EXPECT_EQ(bullet->Hot().lastPosition, moved);
}

TEST_F(FlightTest, AnOwnerlessBulletEnds) {
    AddRow(kForward);
    BulletEntity* bullet = Flying(2);
    bullet->Hot().Owner.Reset();
    // The key is copied before the frame because the bullet is gone from the pool afterwards. The
    // lookup then works by key and does not touch the old pointer.
    const int key = bullet->UniqueId;
    Frame();
    EXPECT_EQ(BatchPool<BulletEntity>::Get(key), nullptr);
}

// A child given a life of its own uses it, in seconds turned to milliseconds (2 becomes 2000). A
// life of 0 takes over the parent's 700. The scale follows the parent's area of 3 unless the
// child's row ignores scale, as kind 11 does.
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
    // The arc starts at the origin with an identity rotation and a distance of 15, so it aims at
    // the point 15 straight ahead.
    EXPECT_EQ(arc->TargetPosition, Vector3(0, 0, 15));
    EXPECT_NEAR(ElevationDegrees(arc->velocity), 6.25f + 15, 0.01f);

    const int before = BatchPool<BulletEntity>::Count();
    // An unknown kind gives null, takes no bullet from the pool and logs two errors, one of them
    // naming the id and the position asked for.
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
    // Kind 13 is not a screen bullet by its own row; its parent is what puts it under the skill
    // group. The position (9, 9, 9) passed here is not used, as the child sits at the group's own
    // position.
    BulletEntity* child = parent->SpawnBullet(nullptr, Vector3(9, 9, 9), Quaternion::identity, nullptr,
                                              Quaternion::identity, 13, nullptr, 15, 0, 0, 0, false);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->transform->parent(), panel->groupSkills.Get());
    EXPECT_EQ(child->Position(), Vector3(4, 0, 0));
    EXPECT_EQ(child->LocalScale(), parent->initScale * 2);
    // Only the panel is destroyed, while the skills object lives on. The null group therefore
    // follows from the panel being gone.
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
    // The attach starts 2 above its head, and this offset is what it keeps. The bullet's own
    // movement must not carry it.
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
    // The child sits straight above the bullet, on the axis of the turn, so a yaw of 90 degrees
    // leaves its position unchanged.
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
    // With 0 the child comes at the launch. With 6 the bullet has already turned by about 10.8
    // degrees when the child is added.
    for (const int framesBefore : {0, 6}) {
        SCOPED_TRACE(framesBefore);
        BulletEntity* bullet = Flying(8, Vector3::zero, Vector3::forward, 0.05f);
        bullet->Hot().Target = target;
        bullet->SetIsNotDamage(true);
        for (int i = 0; i < framesBefore; ++i) Frame();
        const Vector3 offset(0.5f, 1, -0.25f);
        engine::Transform* child = engine::GameObject::Create("child")->transform();
        // The offset is given in the bullet's own space and rotated into the world, so the same
        // three numbers can be expected back later.
        child->SetPosition(bullet->Position() + bullet->Rotation() * offset);
        bullet->AddChild(child);
        const Quaternion first = bullet->Rotation();
        for (int i = 0; i < 8; ++i) Frame();
        // Eight frames can turn the bullet by up to 14.4 degrees. Without this check a bullet that
        // never turned would pass the offset checks trivially.
        ASSERT_GT(Vector3::Angle(first * Vector3::forward, bullet->Forward()), 5.0f) << "the bullet turned";
        // Undoing the bullet's rotation brings the child's place back into the bullet's space,
        // where it must still equal the offset.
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
    // An anchor gives its whole position, height included. An origin gives only x and z, and the
    // bullet keeps its own height of 1, not the origin's 5.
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
    // Having an anchor is not enough to follow it: this bullet's path is not Attach yet, so the
    // step leaves it alone.
    EXPECT_EQ(switched->Position(), Vector3(0, 1, 0));
    switched->SetPathType(BulletPathType::Attach);
    manager.OnLateUpdate();
    EXPECT_EQ(switched->Position(), Vector3(-1, 2, 1));
    Frame();
    switched->SetPathType(BulletPathType::Forward);
    // The anchor moves away so that a bullet still treated as Attach would show up at (4, 0, 4).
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
        // Each call uses a place not used before, so a position left over from an earlier call
        // cannot pass for following.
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
    // The bullet fired first ends while the later one stays, so taking one out must not lose the
    // other.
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
    // With no Attach bullet left, the remaining one has the anchor set but flies Forward, so the
    // step must not move it.
    EXPECT_FALSE(follows(turned, Vector3(4, 0, 0)));
    Game::Weapon::BulletEventTrigger toAttach;
    toAttach.PathType = BulletPathType::Attach;
    BulletEntity::DoChangePathType(*turned, toAttach, nullptr);
    EXPECT_TRUE(follows(turned, Vector3(5, 0, 0)));
}

TEST_F(FlightTest, MuzzleEffectsBindByTheirAnchor) {
    AddRow(R"({"Id": 15, "Prefab": "Weapons/Bullets/PistolBullet"})");
    // The manager's shared instance is set up for this test and reset at its end, so it does not
    // carry over into later tests.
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
        // The same bullet serves all the cases and keeps its followers, so each case compares the
        // count before and after. A list that does not exist yet counts as 0.
        const std::size_t followers = bullet->followers ? bullet->followers->size() : 0;
        engine::GameObject* effect =
            bullet->DoFireMuzzle(prefab, Vector3(), Quaternion::identity, c.anchor, target, 0, nullptr);
        ASSERT_NE(effect, nullptr);
        // Head and Body find no anchor on this target, and the effect then becomes a child of the
        // bullet. Follow leaves it unparented and files it as a follower, and None and Ground do
        // neither.
        EXPECT_EQ(effect->transform()->parent() == bullet->transform.Get(), c.child) << static_cast<int>(c.anchor);
        EXPECT_EQ((bullet->followers ? bullet->followers->size() : 0) - followers, c.follower ? 1u : 0u);
        EXPECT_EQ(effect->transform()->position(), Vector3(1, 0, 0));
    }
    EXPECT_EQ(bullet->DoFireMuzzle(nullptr, Vector3(), Quaternion::identity, EffectAnchor::Body, target, 0, nullptr),
              nullptr);
    // The bullets are released first, while the manager still exists.
    GameWorld::ReleaseBattleBullets();
    Game::Core::BattleManager::instance.reset();
}

}  // namespace
}  // namespace bullettest
