/*
 * Stands up a test actor, lets the aim pose turn its arms and torso for a chosen number of frames,
 * and measures the bones and weapon sockets afterwards. MakeAimed builds the actor, wakes the pose
 * and fills in a frame of settings; a test changes those settings and then steps the runtime,
 * whose late update applies them through AimDriver. Step lengths matter, because easing depends on
 * frame time: a frame of 1/30 s completes the arm's turn at once, while shorter ones leave part of
 * it for the next. Most cases use an actor of their own, since the pose carries rotation and
 * weights from frame to frame. The last test works a bare pose without the driver.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "RigFixture.h"
#include "engine/object/Time.h"
#include "game/battle/movement/AimPose.h"

namespace rigtest {
namespace {

// Runs the aim pose after every frame, as the actor controller does.
class AimDriver : public engine::MonoBehaviour {
public:
    AimPose pose;
    // The pose's input, read anew on each late update, so whatever a test writes here takes effect
    // at the next step.
    AimPoseFrame frame;
    engine::Ref<engine::Animator> animator;

protected:
    // Late, so the aim is laid over the bones the animator has set for this frame instead of being
    // overwritten by them.
    void LateUpdate() override { pose.UpdateAimBehaviour(frame, animator.Get()); }
};

class AimPoseTest : public RigTest {
protected:
    // A bundle of handles: copying it copies no actor. The accessors can be const and still hand
    // out changeable state because that state lives in the component behind the pointer.
    struct Aimed {
        Actor actor;
        AimDriver* driver = nullptr;
        AimPose& pose() const { return driver->pose; }
        AimPoseFrame& frame() const { return driver->frame; }
        Transform* Bone(HumanBodyBones bone) const { return actor.Bone(bone); }
        // The reference under the head from which aim angles are taken. Aim points are placed
        // relative to it, so that their angle off the head's forward is known.
        Transform* cone() const { return driver->pose.aimAngleReference.Get(); }
    };

    // An actor aiming with its arms held forward; the torso and head stay still unless a test
    // gives the body tracker weights, so the arm's own turn can be measured.
    Aimed MakeAimed(const char* name = "hero", bool human = true) {
        Aimed aimed;
        aimed.actor = MakeActor(name, human, true);
        aimed.driver = aimed.actor.object->AddComponent<AimDriver>();
        aimed.driver->animator = aimed.actor.animator;
        AimPose& pose = aimed.driver->pose;
        // The pose is woken before its bones are taken, and the tracker's weights are cleared only
        // after that, when the pose can have a tracker to clear.
        pose.Wake(*aimed.actor.object, aimed.actor.animator, aimed.actor.weaponR);
        pose.TakeBones(aimed.actor.animator);
        if (BodyTrack* track = pose.bodyTrack.Get()) {
            track->freeHeadWeight = track->freeBodyWeight = track->strafeHeadWeight = track->strafeBodyWeight = 0.0f;
        }
        AimPoseFrame& frame = aimed.driver->frame;
        frame.IsAiming = true;
        frame.WeaponR = aimed.actor.weaponR;
        frame.WeaponL = aimed.actor.weaponL;
        // Both weights start at full, so the first frame already shows the whole effect and no
        // fade-in is mixed into the measurements.
        pose.rightRotationWeight = pose.aimWeight = 1.0f;
        return aimed;
    }
    // Switching the actor off stops its driver's updates, so it takes no part in the steps of the
    // next case.
    void Retire(Aimed& aimed) { aimed.actor.object->SetActive(false); }
    // Degrees between the socket's forward axis and the way from the socket to the aim point.
    static float SocketError(const Aimed& aimed) {
        const Transform* socket = aimed.actor.weaponR;
        // Measured from the socket and not from the head, because it is the weapon's own line that
        // has to meet the aim point.
        return Vector3::Angle(socket->forward(), aimed.frame().AimPosition - socket->position());
    }
    static float ArmTurn(const Aimed& aimed) {
        // The fixed rotation is the upper arm's world rotation in the forward-held pose, so an arm
        // the aim has not touched measures close to 0.
        return Quaternion::Angle(Quaternion::Euler(0.0f, -90.0f, 0.0f), aimed.Bone(HumanBodyBones::RightUpperArm)->rotation());
    }
};

TEST_F(AimPoseTest, InsideTheConeTheArmEasesTowardTheAimAcrossFrames) {
    // The arm's full turn, from a frame long enough to snap (rate 30 x 1/30 s).
    Aimed snap = MakeAimed();
    // Straight ahead of the head but only 2 units away: the arm sits to the side, so it still
    // needs a turn large enough to measure.
    snap.frame().AimPosition = snap.cone()->position() + Vector3(0.0f, 0.0f, 2.0f);
    runtime->Step(1.0f / 30.0f);
    const float full = ArmTurn(snap);
    ASSERT_GT(full, 3.0f);
    Retire(snap);

    struct Case {
        int frames;
        float share;  // of the full turn
    };
    // At 1/60 s the rate of 30 closes half of what is left each frame: 0.5, then 0.5 + 0.25, then
    // 0.75 + 0.125.
    const Case cases[] = {{1, 0.5f}, {2, 0.75f}, {3, 0.875f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        // A new actor per case, as the eased rotation carried over from the last one would give
        // this one a head start.
        Aimed aimed = MakeAimed();
        aimed.frame().AimPosition = aimed.cone()->position() + Vector3(0.0f, 0.0f, 2.0f);
        runtime->StepFrames(c.frames, 1.0f / 60.0f);
        EXPECT_NEAR(ArmTurn(aimed), full * c.share, 0.02f);
        Retire(aimed);
    }
}

TEST_F(AimPoseTest, OutsideTheConeTheArmFollowsByTheConeShareEachFrameWithoutEasing) {
    // 60 degrees off the head's forward: the whole turn within an 80 degree cone at one snap.
    const Vector3 off = Quaternion::Euler(0.0f, 60.0f, 0.0f) * Vector3(0.0f, 0.0f, 2.0f);
    Aimed snap = MakeAimed();
    snap.frame().AimPosition = snap.cone()->position() + off;
    runtime->Step(1.0f / 30.0f);
    const float full = ArmTurn(snap);
    ASSERT_GT(full, 20.0f);
    Retire(snap);

    Aimed aimed = MakeAimed();
    // The share is the cone over the angle, 30 / 60 = 0.5, and it is applied to the full turn
    // measured above.
    aimed.frame().maxAimAngle = 30.0f;  // the point lies at twice the cone
    aimed.frame().AimPosition = aimed.cone()->position() + off;
    // The half turn must be there on the first short frame and stay the same on the next two.
    // Easing would approach it in steps, and turning on from the last frame's result would go past
    // it.
    for (int frame = 0; frame < 3; ++frame) {
        runtime->Step(1.0f / 60.0f);
        EXPECT_NEAR(ArmTurn(aimed), full * 0.5f, 0.05f) << "frame " << frame;
    }
}

TEST_F(AimPoseTest, TheAimWeightChoosesTheExactAimOrTheRecoilDirection) {
    struct Case {
        float weight;
        float error;  // degrees between socket and aim
    };
    // Full weight puts the socket exactly on the aim; zero weight leaves it one degree off, which
    // is the recoil.
    for (const Case& c : {Case{1.0f, 0.0f}, Case{0.0f, 1.0f}}) {
        SCOPED_TRACE(c.weight);
        Aimed aimed = MakeAimed();
        aimed.pose().aimWeight = aimed.pose().rightRotationWeight = c.weight;
        // Far away, so the direction to the point hardly changes as the arm swings and small
        // angles stay meaningful.
        aimed.frame().AimPosition = aimed.cone()->position() + Vector3(1.0f, -0.5f, 100.0f);
        runtime->Step(1.0f / 30.0f);
        EXPECT_NEAR(SocketError(aimed), c.error, 0.05f);
        if (c.weight == 0.0f) {
            // The error is an angle without a side, so heights are compared too. Both vectors have
            // length 1, which makes their y values comparable.
            const Vector3 toAim = (aimed.frame().AimPosition - aimed.actor.weaponR->position()).normalized();
            EXPECT_GT(aimed.actor.weaponR->forward().y, toAim.y) << "the recoil lies above the aim";
        }
        Retire(aimed);
    }
}

TEST_F(AimPoseTest, TheSettingsChooseWhichBonesAim) {
    struct Case {
        const char* name;
        bool arm, hand;
        bool armTurns, handTurns;
    };
    const Case cases[] = {
        {"arm only (the default)", true, false, true, false},
        {"hand only", false, true, false, true},
        {"neither", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Aimed aimed = MakeAimed();
        aimed.frame().alignRightUpperArmToAim = c.arm;
        aimed.frame().alignRightHandToAim = c.hand;
        // About 17 degrees to the left and somewhat up, well inside the cone, so an arm left as
        // animated misses clearly and a turned one can reach the aim fully.
        aimed.frame().AimPosition = aimed.cone()->position() + Vector3(-30.0f, 15.0f, 100.0f);
        runtime->Step(1.0f / 30.0f);
        const Transform* arm = aimed.Bone(HumanBodyBones::RightUpperArm);
        const Transform* hand = aimed.Bone(HumanBodyBones::RightHand);
        // The animator still reports the rotation it gave the bone, so a difference means the aim
        // pose turned it.
        EXPECT_EQ(arm->localRotation() != aimed.actor.animator->GetBoneLocalRotation(HumanBodyBones::RightUpperArm), c.armTurns);
        EXPECT_EQ(hand->localRotation() != aimed.actor.animator->GetBoneLocalRotation(HumanBodyBones::RightHand), c.handTurns);
        if (c.arm || c.hand) {
            // Either bone alone is enough to bring the socket onto the aim; with neither, it must
            // stay visibly off.
            EXPECT_LT(SocketError(aimed), 0.5f);
        } else {
            EXPECT_GT(SocketError(aimed), 5.0f);
        }
        Retire(aimed);
    }
}

TEST_F(AimPoseTest, NothingMovesInShowModeWhileCarryingOrWithoutAiming) {
    struct Case {
        const char* name;
        bool show, carrying, aiming;
    };
    const Case cases[] = {
        {"show mode", true, false, true}, {"carrying", false, true, true}, {"not aiming", false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Aimed aimed = MakeAimed();
        aimed.frame().isShow = c.show;
        aimed.frame().IsCarrying = c.carrying;
        aimed.frame().IsAiming = c.aiming;
        // The hand is enabled and a grip is given, so the only thing holding the bones still is
        // the switch under test.
        aimed.frame().alignRightHandToAim = true;
        aimed.frame().handIKTarget = aimed.actor.grip;
        aimed.frame().AimPosition = aimed.cone()->position() + Vector3(-1.0f, 0.5f, 3.0f);
        runtime->Step(1.0f / 30.0f);
        for (HumanBodyBones bone : {HumanBodyBones::RightUpperArm, HumanBodyBones::RightHand, HumanBodyBones::LeftUpperArm}) {
            // Compared exactly: even a tiny turn written to one of these bones fails.
            EXPECT_EQ(aimed.Bone(bone)->localRotation(), aimed.actor.animator->GetBoneLocalRotation(bone));
        }
        Retire(aimed);
    }
}

TEST_F(AimPoseTest, TheOffHandFadesInWhileAimingAndOutWhileAReloadPlays) {
    struct Case {
        const char* name;
        float start;
        bool aiming, reloading;
        float weight, solverWeight;
    };
    // Over the 0.01 s step the weight covers rate x time of the way to its goal: 0 rises by 0.1
    // toward 1, 1 falls by 0.25 to 0.75, and 0.5 loses a quarter of itself to reach 0.375. The
    // solver is given 0.05 more than that, capped at 1.
    const Case cases[] = {
        {"rises at 10", 0.0f, true, false, 0.1f, 0.15f},
        {"falls at 25 in a reload", 1.0f, true, true, 0.75f, 0.8f},
        {"falls at 25 when not aiming", 0.5f, false, false, 0.375f, 0.425f},
        {"the solver's weight stops at 1", 1.0f, true, false, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Aimed aimed = MakeAimed();
        aimed.pose().lIKWeight = c.start;
        aimed.frame().IsAiming = c.aiming;
        aimed.frame().IsAnimReloading = c.reloading;
        aimed.frame().handIKTarget = aimed.actor.grip;
        aimed.frame().AimPosition = aimed.cone()->position() + Vector3(0.0f, 0.0f, 5.0f);
        runtime->Step(0.01f);
        EXPECT_NEAR(aimed.pose().lIKWeight, c.weight, 1e-5f);
        // Asserted and not just expected, because the next line reads through it.
        ASSERT_TRUE(aimed.pose().leftIK);
        EXPECT_NEAR(aimed.pose().leftIK->ikWeight(), c.solverWeight, 1e-5f);
        Retire(aimed);
    }
}

TEST_F(AimPoseTest, TheOffHandSocketComesToRestOnTheGripShiftedByTheOffsets) {
    struct Case {
        const char* name;
        Vector3 offset;  // along the grip's right, up and forward axes
    };
    const Case cases[] = {{"on the grip", {}}, {"back along the grip", {0.0f, 0.0f, 0.05f}}, {"to its left", {0.03f, 0.0f, 0.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Aimed aimed = MakeAimed();
        aimed.frame().handIKTarget = aimed.actor.grip;
        aimed.frame().ikPositionOffsetL = c.offset;
        // Half a unit is far beyond the tolerance below, so picking the wrong hand's offset could
        // not pass unnoticed.
        aimed.frame().ikPositionOffsetR = Vector3(0.0f, 0.5f, 0.0f);  // the other hand's, unused
        aimed.frame().AimPosition = aimed.cone()->position() + Vector3(0.0f, 0.0f, 5.0f);
        // Each frame closes a sixth of the gap in weight (10 / 60), so after 90 frames next to
        // nothing is left and the socket's resting place can be measured.
        runtime->StepFrames(90, 1.0f / 60.0f);
        EXPECT_GT(aimed.pose().lIKWeight, 0.999f);
        const Transform* grip = aimed.actor.grip;
        const Transform* socket = aimed.actor.weaponL;
        // The offset is taken away along the grip's own axes: 0.05 forward puts the hand 0.05
        // behind the grip, however the weapon is turned. The rotation is not shifted.
        const Vector3 expected = grip->position() - (grip->right() * c.offset.x + grip->up() * c.offset.y + grip->forward() * c.offset.z);
        EXPECT_LT((socket->position() - expected).magnitude(), 2e-3f);
        EXPECT_LT(Quaternion::Angle(socket->rotation(), grip->rotation()), 0.5f);
        Retire(aimed);
    }
}

TEST_F(AimPoseTest, WithoutAGripTheHandIsLeftAloneAndTheWeightKept) {
    Aimed aimed = MakeAimed();
    // A value between the ends, so that easing either way would show: one step of 1/30 s toward 1
    // would bring it to 0.6.
    aimed.pose().lIKWeight = 0.4f;
    aimed.frame().AimPosition = aimed.cone()->position() + Vector3(0.0f, 0.0f, 5.0f);
    runtime->Step(1.0f / 30.0f);
    EXPECT_FLOAT_EQ(aimed.pose().lIKWeight, 0.4f);
    // The solver is made on first use with a grip, so without one there is still none.
    EXPECT_FALSE(aimed.pose().leftIK);
    EXPECT_EQ(aimed.Bone(HumanBodyBones::LeftUpperArm)->localRotation(),
              aimed.actor.animator->GetBoneLocalRotation(HumanBodyBones::LeftUpperArm));
}

TEST_F(AimPoseTest, ThePausedFirstFrameKeepsTheAnimatedArm) {
    // The carried rotation starts empty; a frame of no time must not put the arm at no rotation.
    Aimed aimed = MakeAimed();
    aimed.frame().AimPosition = aimed.cone()->position() + Vector3(-30.0f, 15.0f, 100.0f);
    // With time scaled to zero the step has no length, the ease covers none of the way, and
    // whatever rotation the pose carries is what the arm would get.
    engine::Time::SetTimeScale(0.0f);
    runtime->Step(1.0f / 60.0f);
    EXPECT_LT(ArmTurn(aimed), 0.01f);
    // The scale is global, so it is put back before the frame that shows the aim works as usual
    // after the pause.
    engine::Time::SetTimeScale(1.0f);
    runtime->Step(1.0f / 30.0f);
    EXPECT_LT(SocketError(aimed), 0.5f);
}

TEST_F(AimPoseTest, BadInputTurnsNothingAndCrashesNothing) {
    // No human animator: said once at wake, and once by each solver as it is made.
    Aimed plain = MakeAimed("prop", false);
    // Any transform will do as a grip here; it is set so that the off-hand path runs and its
    // solvers get made.
    plain.frame().handIKTarget = plain.actor.object->transform();
    plain.frame().AimPosition = Vector3(0.0f, 1.0f, 5.0f);
    // Several frames, so that a message repeated per update would push the counts past one and
    // two.
    runtime->StepFrames(3, 1.0f / 30.0f);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "Aim pose of 'prop': no human animator"), 1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "IKSolver: no human animator on 'prop'"), 2);
    // Another of the same name, as a pool's clones are, is not named again at wake.
    Aimed twin = MakeAimed("prop", false);
    runtime->StepFrames(1, 1.0f / 30.0f);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "Aim pose of 'prop': no human animator"), 1);
    Retire(twin);
    Retire(plain);

    // An aim point that is not a number reaches no bone.
    Aimed aimed = MakeAimed();
    aimed.frame().alignRightHandToAim = true;
    aimed.frame().handIKTarget = aimed.actor.grip;
    aimed.frame().AimPosition = Vector3(std::numeric_limits<float>::quiet_NaN(), 0.0f, 1.0f);
    // Two frames, because a bad rotation kept from the first would come back in the second.
    runtime->StepFrames(2, 1.0f / 30.0f);
    for (int i = 0; i < engine::kHumanBoneCount; ++i) {
        // The rig need not have every human bone, so missing ones are passed over.
        if (const Transform* bone = aimed.Bone(static_cast<HumanBodyBones>(i))) {
            EXPECT_FALSE(HasNaN(bone->rotation())) << i;
        }
    }
}

TEST_F(AimPoseTest, TheControllerHandsTheBodyTrackerItsLookStrafingAndTorsoOffset) {
    struct Case {
        const char* name;
        bool aiming, shooting;
        engine::Vector2 offset;  // after one 0.05 s frame from zero toward (10, -20)
    };
    // Eased by the tracker's smooth (12) x frame time: 0.6 of the way.
    const Case cases[] = {
        {"aiming eases toward the offset", true, false, {6.0f, -12.0f}},
        {"shooting strafes", true, true, {6.0f, -12.0f}},
        {"not aiming eases back to none", false, false, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Aimed aimed = MakeAimed();
        aimed.frame().IsAiming = c.aiming;
        aimed.frame().isShooting = c.shooting;
        aimed.frame().headTrackOffset = {10.0f, -20.0f};
        aimed.frame().AimPosition = Vector3(3.0f, 1.0f, 4.0f);
        runtime->Step(0.05f);
        const BodyTrack& track = *aimed.pose().bodyTrack;
        EXPECT_NEAR(track.offsetSpine.x, c.offset.x, 1e-4f);
        EXPECT_NEAR(track.offsetSpine.y, c.offset.y, 1e-4f);
        // Strafing follows the shooting flag, while the offset depends on aiming: the first two
        // rows end at the same offset.
        EXPECT_EQ(track.IsStrafing, c.shooting);
        // No aim target is set here, so the look position is the aim point itself, unchanged.
        EXPECT_EQ(track.currentLookPosition, Vector3(3.0f, 1.0f, 4.0f));
        Retire(aimed);
    }
}

TEST_F(AimPoseTest, TheBodyTrackerTurnsTheTorsoTowardTheAimTarget) {
    Aimed aimed = MakeAimed();
    BodyTrack* track = aimed.pose().bodyTrack.Get();
    ASSERT_NE(track, nullptr);
    EXPECT_FALSE(track->useLimitAngle);
    EXPECT_EQ(track->AimReference.Get(), aimed.actor.weaponR);
    // MakeAimed set these weights to zero; without them the torso would stay still.
    track->freeBodyWeight = 0.6f;
    track->freeHeadWeight = 1.0f;
    Transform* target = GameObject::Create("target")->transform();
    // The target lies 45 degrees to the right and the aim point the same angle to the left, so the
    // sign of the chest's yaw tells which one the tracker followed.
    target->SetPosition(Vector3(10.0f, 1.6f, 10.0f));
    aimed.frame().aimTarget = target;
    aimed.frame().AimPosition = Vector3(-10.0f, 1.6f, 10.0f);  // the target wins over the aim point
    // The tracker eases, so it gets 40 frames. The check asks for a clear turn to the right and
    // not for an exact angle, as the weights share the turn out.
    runtime->StepFrames(40, 1.0f / 30.0f);
    const float chestYaw = Vector3::SignedAngle(Vector3::forward, aimed.Bone(HumanBodyBones::UpperChest)->forward(), Vector3::up);
    EXPECT_GT(chestYaw, 15.0f);
}

// Made ahead while the actor sleeps at the origin, the reference and the tracker's forward are placed
// at the wake as new ones would be, on an actor that has moved, turned and been posed since: each
// once, under its bone, with the same local values.
TEST_F(AimPoseTest, APoseMadeAheadWakesAsANewOne) {
    // Runs the same actor with or without Prepare and returns what came out as one list of
    // numbers, so the two runs can be compared in a single step.
    const auto wake = [&](bool ahead) {
        Actor actor = MakeActor(ahead ? "ahead" : "new", true, true);
        AimPose pose;
        actor.object->SetActive(false);
        if (ahead) pose.Prepare(*actor.object, actor.animator);
        actor.object->transform()->SetPositionAndRotation(Vector3(4.0f, 0.0f, -3.0f), Quaternion::Euler(0.0f, 70.0f, 0.0f));
        actor.animator->SetBoneLocalRotation(HumanBodyBones::Chest, Quaternion::Euler(10.0f, 25.0f, 0.0f));
        actor.animator->SetBoneLocalRotation(HumanBodyBones::Head, Quaternion::Euler(-15.0f, 30.0f, 5.0f));
        // Writes the new chest and head rotations to the bones before the wake. A reference placed
        // by where things stood at Prepare would then end up with other local values.
        actor.animator->Evaluate();
        actor.object->SetActive(true);
        pose.Wake(*actor.object, actor.animator, actor.weaponR);
        const auto placed = [](const Transform* t, const char* name) {
            std::vector<float> seen;
            if (!t) return seen;
            int named = 0;
            // Counts siblings of the same name. A 2 would mean the wake had made another one
            // beside the one made ahead.
            for (int i = 0; i < t->parent()->childCount(); ++i) named += t->parent()->GetChild(i)->gameObject()->name == name;
            const Quaternion q = t->localRotation();
            const Vector3 p = t->localPosition();
            seen = {static_cast<float>(named), q.x, q.y, q.z, q.w, p.x, p.y, p.z};
            return seen;
        };
        const BodyTrack* track = pose.bodyTrack.Get();
        EXPECT_TRUE(track);
        EXPECT_EQ(actor.object->GetComponents<BodyTrack>().size(), 1u);
        EXPECT_EQ(pose.aimAngleReference->parent(), actor.Bone(HumanBodyBones::Head));
        EXPECT_EQ(track->forward->parent(), actor.Bone(HumanBodyBones::Chest));
        std::vector<float> seen = placed(pose.aimAngleReference.Get(), "aimAngleReference");
        for (const float f : placed(track->forward.Get(), "forward")) seen.push_back(f);
        seen.push_back(static_cast<float>(track->spines.size()));
        seen.push_back(track->headHeight);
        // The first run's actor is switched off before the second is made.
        actor.object->SetActive(false);
        return seen;
    };
    const std::vector<float> fresh = wake(false);
    // Two transforms give 8 numbers each (count, rotation, position), plus the spine count and the
    // head height. The length is checked because a missing transform adds nothing, and two equally
    // short lists would still match.
    ASSERT_EQ(fresh.size(), 18u);
    EXPECT_EQ(fresh[0], 1.0f);
    // Exact equality, with no tolerance: making the parts ahead must not change the result at all.
    EXPECT_EQ(wake(true), fresh);
}

}  // namespace
}  // namespace rigtest
