// The movement and move-state steps: the automatic aim point, the body turn's dead zone, the strafe
// amounts, mount rams and collision stops.

#include <cmath>

#include "ControllerFixture.h"
#include "game/battle/actor/ChangeAgentController.h"
#include "game/data/StaticDatas.h"

namespace controllertest {
namespace {

using engine::Quaternion;

// Runs the move-state step once a frame until the eased aim point has settled.
void Settle(ControllerTest& test, AgentController& motor, int frames = 240) {
    (void)test;
    // The aim point eases over time, so the clock has to advance before each move-state step.
    for (int i = 0; i < frames; ++i) {
        engine::Runtime::Current()->Step(agenttest::kFrame);
        motor.UpdateMoveState();
    }
}

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// One combination of weapon and move direction, with the point where the automatic aim comes to
// rest.
struct AutoAimCase {
    const char* name;
    bool armed;
    Vector3 moveDir;
    // Where the aim settles, from the body, in units of DefaultAimDistance (`perDistance`) or plain.
    Vector3 offset;
    bool perDistance;
};

class AutoAim : public ControllerTest, public ::testing::WithParamInterface<AutoAimCase> {};

TEST_P(AutoAim, SettlesAheadOfTheHero) {
    const AutoAimCase& c = GetParam();
    Agent* hero = ReadyHero();
    AgentController& motor = *hero->Controller();
    // The unarmed cases leave the hero as it was made, with no weapon set applied.
    if (c.armed) motor.UpdateWeaponWeight(nullptr, WeaponBodyType::Rifle, WeaponType::Rifle, nullptr, true);
    motor.SetMoveDir(c.moveDir);
    Settle(*this, motor);
    const float scale = c.perDistance ? StaticDatas::DefaultAimDistance : 1.0f;
    ExpectNear(motor.AimPosition, hero->BodyPosition() + c.offset * scale);
    // The direction has unit length whatever the distance, so the scale plays no part here.
    ExpectNear(motor.AimDirection, c.offset.normalized());
}

// An armed hero aims the full default distance ahead even when idle; an unarmed one does so only
// while walking and otherwise aims one unit ahead.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoAim,
    ::testing::Values(AutoAimCase{"ArmedIdleAimsAlongItsFacing", true, Vector3::zero, Vector3::forward, true},
                      AutoAimCase{"ArmedWalkerAimsAlongItsWay", true, Vector3::right, Vector3::right, true},
                      AutoAimCase{"UnarmedIdleAimsOneUnitAhead", false, Vector3::zero, Vector3::forward, false},
                      AutoAimCase{"UnarmedWalkerAimsAlongItsWay", false, Vector3::left, Vector3::left, true}),
    [](const auto& info) { return std::string(info.param.name); });

// One weapon and one aim angle, with whether the body must turn toward the aim.
struct TurnCase {
    const char* name;
    WeaponBodyType body;
    float aimAngle;  // degrees from the hero's facing
    bool turns;
    // The dead zone set to exactly the aim's measured angle, so the edge itself is tested.
    bool atTheEdge = false;
};

class DeadZone : public ControllerTest, public ::testing::WithParamInterface<TurnCase> {};

// The body stays put while the aim lies within AimTurnAngle of its facing. The rifle's angle is
// 30, so 29 degrees does nothing and 60 turns it; melee has an angle of 0, so even 2 degrees is
// enough.
TEST_P(DeadZone, TurnsOnlyOutsideIt) {
    const TurnCase& c = GetParam();
    Agent* hero = ReadyHero();
    AgentController& motor = *hero->Controller();
    motor.UpdateWeaponWeight(nullptr, c.body, WeaponType::Rifle, nullptr, true);
    Agent* enemy = Spawn(1001);
    const Vector3 ahead = Quaternion::Euler(0, c.aimAngle, 0) * Vector3::forward * 10.0f;
    enemy->transform()->SetPosition(ahead);
    motor.AimTarget = enemy;
    motor.AimPosition = enemy->BodyPosition();
    // Rounding can leave the measured angle slightly off 30, so the limit is set to the measured
    // value itself. The case expects a turn, which means the edge belongs to the outside.
    if (c.atTheEdge) {
        Vector3 aim = enemy->BodyPosition() - hero->BodyPosition();
        // The angle is taken on the ground plane, so a height difference between the two bodies
        // does not count.
        aim.y = 0;
        motor.AimTurnAngle = Vector3::Angle(hero->transform()->forward(), aim.normalized());
    }
    StepFrames(1);
    // Read after the frame, so that only the turn made by the direct call below is measured.
    const Quaternion before = hero->transform()->rotation();
    motor.UpdateMoveState();
    EXPECT_EQ(Quaternion::Angle(before, hero->transform()->rotation()) > 0.01f, c.turns);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeadZone,
                         ::testing::Values(TurnCase{"RifleInside", WeaponBodyType::Rifle, 29.0f, false},
                                           TurnCase{"RifleAtTheEdge", WeaponBodyType::Rifle, 30.0f, true, true},
                                           TurnCase{"RifleOutside", WeaponBodyType::Rifle, 60.0f, true},
                                           TurnCase{"MeleeAlways", WeaponBodyType::Melee, 2.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The move is split along the aim: with the aim straight ahead on z, walking right gives turn 1
// and forward 0, and walking left gives turn -1.
TEST_F(ControllerTest, StrafeAmountsFollowTheMoveRelativeToTheAim) {
    struct Case {
        Vector3 moveDir;
        float turn, forward;
    };
    const Case cases[] = {
        {Vector3::forward, 0, 1}, {Vector3::right, 1, 0}, {Vector3::left, -1, 0}, {Vector3::zero, 0, 0}};
    Agent* hero = ReadyHero();
    AgentController& motor = *hero->Controller();
    // While firing the aim point holds still.
    motor.SetIsFiring(true);
    for (const Case& c : cases) {
        // Set again for each case, because the hero may have moved and the aim has to stay
        // straight ahead of its body.
        motor.AimPosition = hero->BodyPosition() + Vector3::forward * 10.0f;
        motor.SetMoveDir(c.moveDir);
        StepFrames(1);
        motor.UpdateMoveState();
        EXPECT_NEAR(motor.m_TurnAmount, c.turn, 1e-4f) << c.moveDir.x;
        EXPECT_NEAR(motor.m_ForwardAmount, c.forward, 1e-4f) << c.moveDir.x;
    }
}

TEST_F(ControllerTest, AimRequestsOfOtherWeaponsOrWhileFacingTheWayAreDropped) {
    Agent* hero = ReadyHero();
    AgentController& motor = *hero->Controller();
    const Vector3 before = motor.AimPosition;
    const Vector3 point(5, 1, 5);
    // A shield leaves the hero facing its way.
    motor.UpdateWeaponWeight(nullptr, WeaponBodyType::Shield, WeaponType::None, nullptr, true);
    EXPECT_TRUE(motor.IsFaceMoveDir);
    // While the hero faces its way, an unforced request is dropped; the forced one below gets
    // through. No frame runs in between, so easing cannot blur the comparison.
    motor.AimToPosition(nullptr, point, false);
    ExpectNear(motor.AimPosition, before);
    motor.AimToPosition(nullptr, point, true);
    ExpectNear(motor.AimPosition, point);
}

// ---- Mounts ----

TEST_F(ControllerTest, RamsHurtOnceInHalfASecondKnockBackBetweenAndBreakTheMount) {
    // The mount starts with a durability of 4, which is used up by the four rams below.
    const EquipInfo& record = AddMount(900, 4, 10);
    Agent* hero = ReadyHero();
    MountController* mount = Mount(hero, record);
    ASSERT_NE(mount, nullptr);
    Agent* enemy = Spawn(1001);
    enemy->transform()->SetPosition(Vector3(0, 0, 0.9f));  // inside the mount's box
    AgentController& motor = *hero->Controller();
    motor.SetMoveDir(Vector3::forward);

    struct Ram {
        int framesBefore;
        bool hurts;
        float durabilityAfter;
    };
    // Every ram costs one durability, whether it hurts or not. The second comes 6 frames after a
    // hurt and only knocks back, the third is past the half second and hurts again, and the
    // fourth, one frame later, knocks back and breaks the mount.
    const Ram rams[] = {{1, true, 3}, {6, false, 2}, {31, true, 1}, {1, false, 0}};
    for (const Ram& ram : rams) {
        StepFrames(ram.framesBefore);
        // Put back before each ram, so that the enemy meets every one with the same movement type.
        enemy->MovementType = MovementType::Agent;
        const float health = enemy->Health;
        motor.MoveUpdate();
        EXPECT_EQ(enemy->Health < health, ram.hurts) << ram.durabilityAfter;
        EXPECT_EQ(enemy->IsKnockbacking(), !ram.hurts) << ram.durabilityAfter;
        // The last ram takes the mount away, so its pointer is not read once durability reaches 0.
        if (ram.durabilityAfter > 0) {
            EXPECT_FLOAT_EQ(mount->Durability, ram.durabilityAfter);
        }
    }
    EXPECT_FALSE(hero->MountController()) << "the mount breaks on its last ram";
}

// The wall stands 0.05 ahead in both cases. The rider ends that far behind the start, at -0.05,
// while the walker just stays at 0.
TEST_F(ControllerTest, AWallJustAheadPushesARiderBackAndStopsAWalker) {
    struct Case {
        bool riding;
        float expectedZ;
    };
    for (const Case c : {Case{true, -0.05f}, Case{false, 0.0f}}) {
        Agent* hero = ReadyHero();
        hero->speedFactor = 12;  // a step of 0.2, past the wall
        engine::Transform* moved = hero->transform();
        // Measured from the edge of the body, so the gap is 0.05 whatever the hero's radius is.
        float nearZ = hero->BodyRadius + 0.05f;
        if (c.riding) {
            MountController* mount = Mount(hero, AddMount(901, 3, 1));
            ASSERT_NE(mount, nullptr);
            moved = mount->transform();
            nearZ = 1.05f;  // the box's front face is 1 ahead
        }
        Wall(nearZ);
        hero->Controller()->SetMoveDir(Vector3::forward);
        hero->Controller()->MoveUpdate();
        EXPECT_NEAR(moved->position().z, c.expectedZ, 1e-3f) << (c.riding ? "rider" : "walker");
        // Each case needs its own hero and an open field. The rider is taken off the mount before
        // being destroyed, and the wall and other made objects go at once, with the list cleared
        // so that they are not handled a second time.
        hero->UnbindCarrier();
        hero->ForceDestroy();
        for (const engine::Ref<engine::GameObject>& object : made) engine::Object::DestroyImmediate(object.Get());
        made.clear();
        StepFrames(1);
    }
}

// Both flags are needed to hold the owner: an attack on the move and a standing flag without an
// attack still let it walk.
TEST_F(ControllerTest, AnAvatarsStandingAttackHoldsItsOwnerStill) {
    AddTemplate(MakeTemplate("Avatars/1001_Zombie"));
    Agent* hero = ReadyHero();
    hero->speedFactor = 12;
    hero->EnterChangeAgent(1001);
    Agent* avatar = hero->ChangeAgentController->ChangeAgent.Get();
    ASSERT_NE(avatar, nullptr);
    AgentController& motor = *hero->Controller();
    motor.SetMoveDir(Vector3::forward);
    struct Case {
        bool attacking, standing, moves;
    };
    for (const Case c : {Case{true, true, false}, Case{true, false, true}, Case{false, true, true}}) {
        avatar->IsAttacking = c.attacking;
        avatar->IsStandAttack = c.standing;
        // Cleared first, so a value other than 0 afterwards shows that the move-state step ran in
        // this case.
        motor.m_ForwardAmount = 0;
        const float before = hero->transform()->position().z;
        StepFrames(1);
        motor.MoveUpdate();
        EXPECT_EQ(hero->transform()->position().z > before, c.moves) << c.attacking << c.standing;
        EXPECT_EQ(motor.m_ForwardAmount != 0, c.moves) << "nor the move-state step";
    }
    hero->ExitChangeAgent();
}

// LastPosition trails by one sample: when a new sample is taken, it receives the one before.
// Moving to 0.4 is under half a unit and takes none; moving to 1.0 does, and the point becomes the
// old sample at zero.
TEST_F(ControllerTest, TheTrailPointMovesOnlyAfterHalfAUnitAndAQuarterSecond) {
    Agent* hero = ReadyHero();
    AgentController& motor = *hero->Controller();
    // Twenty frames let the quarter second pass, so in the checks that follow only the distance
    // can hold a sample back.
    StepFrames(20);
    const Vector3 start = motor.LastPosition;
    hero->transform()->SetPosition(Vector3(0, 0, 0.4f));
    StepFrames(20);
    ExpectNear(motor.LastPosition, start);  // not far enough
    hero->transform()->SetPosition(Vector3(0, 0, 1.0f));
    StepFrames(1);
    ExpectNear(motor.LastPosition, Vector3::zero);  // the previous sample
    // Standing still under a parent, then carried off by it alone.
    engine::Transform* carrier = engine::GameObject::Create("Carrier")->transform();
    // The hero keeps its world position under the new parent. Its local position then stays the
    // same when the carrier moves, so the sample that follows shows that world positions are
    // compared.
    hero->transform()->SetParent(carrier, true);
    StepFrames(20);
    ExpectNear(motor.LastPosition, Vector3::zero);
    carrier->SetPosition(Vector3(2, 0, 0));
    StepFrames(1);
    ExpectNear(motor.LastPosition, Vector3(0, 0, 1.0f));
}

TEST_F(ControllerTest, TheTrailPointFollowsTheFeetTheOwnerReportsAndNoneWhileItIsDead) {
    Agent* hero = ReadyHero();
    AgentController& motor = *hero->Controller();
    StepFrames(20);
    const Vector3 before = motor.LastPosition;

    // Pinned feet are sampled where the pin is, though the body stands still.
    hero->HopelessPos = Vector3(5, 0, 0);
    hero->SetHopelessMode(true);
    StepFrames(20);
    // The second pin position causes a new sample, which pushes the first one, (5, 0, 0), into
    // LastPosition.
    hero->HopelessPos = Vector3(10, 0, 0);
    StepFrames(20);
    ExpectNear(motor.LastPosition, Vector3(5, 0, 0));
    hero->SetHopelessMode(false);
    StepFrames(20);

    // A dead owner is not sampled however far the body goes; alive again, it is.
    const Vector3 held = motor.LastPosition;
    hero->SetAgentState(AgentState::Died);
    hero->transform()->SetPosition(Vector3(0, 0, 3));
    StepFrames(20);
    // The body is 3 units further on and the wait is long enough, so only the dead state can have
    // stopped the sampling.
    ExpectNear(motor.LastPosition, held);
    hero->SetAgentState(AgentState::Idle);
    // Alive again, the hero is sampled at z = 3 during these frames; the move to 6 then brings
    // that sample out as the trail point.
    StepFrames(20);
    hero->transform()->SetPosition(Vector3(0, 0, 6));
    StepFrames(20);
    ExpectNear(motor.LastPosition, Vector3(0, 0, 3));
    // Makes sure the final value is not simply the one the test began with.
    EXPECT_NE(before, Vector3(0, 0, 3));
}

}  // namespace
}  // namespace controllertest
