/*
 * Checks the two-bone limb solver on a rig that the animator poses whenever the runtime steps. The
 * first two tests hand GetHintPosition plain points and lengths, while the others build a solver
 * for a hand or foot goal and look at the bones afterwards. SetIKPosition and SetIKRotation solve
 * at once, so the weight and the hint have to be set before them. Where bones are compared, the
 * runtime is stepped first so that the solve starts from an animated pose.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "RigFixture.h"
#include "game/battle/movement/IKSolver.h"

namespace rigtest {
namespace {

using IKSolverTest = RigTest;

// The reach is held slightly inside what the bones allow. Bones of 0.3 and 0.25 span distances
// from 0.05 to 0.55, and the expected 0.05005 and 0.54945 lie 0.1% inside those ends, so the
// triangle keeps some height to bend with.
TEST_F(IKSolverTest, TheJointSitsOneBoneFromTheRootAndOneFromTheClampedReach) {
    struct Case {
        const char* name;
        float root, middle, distance;
        float reach;  // what the distance becomes
    };
    const float s2 = std::sqrt(2.0f);
    const Case cases[] = {
        {"beyond reach", 0.3f, 0.25f, 1.0f, 0.54945f},
        {"nearer than the bones fold", 0.3f, 0.25f, 0.01f, 0.05005f},
        {"within reach", 0.3f, 0.25f, 0.4f, 0.4f},
        {"square", 1.0f, 1.0f, s2, s2},
    };
    const Vector3 root(1.0f, 2.0f, 3.0f);
    const Vector3 along = Vector3(1.0f, 0.0f, 1.0f).normalized();
    const Vector3 bend = Vector3::up;
    // GetHintPosition gets its whole input as arguments, so a solver without bones is enough here.
    IKSolver solver(nullptr, nullptr, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // For the 0.4 case the law of cosines puts the joint (0.16 + 0.09 - 0.0625) / 0.8 = 0.234
        // along the line and about 0.187 toward the bend side.
        const Vector3 joint = solver.GetHintPosition(root, root + along * c.distance, c.root, c.middle, bend);
        const Vector3 reached = root + along * c.reach;
        EXPECT_NEAR((joint - root).magnitude(), c.root, 1e-4f);
        EXPECT_NEAR((joint - reached).magnitude(), c.middle, 1e-4f);
        EXPECT_GE(Vector3::Dot(joint - root, bend), 0.0f) << "bends toward the bend side";
    }
    // Both bones 1 and the target sqrt 2 away: the joint lies sqrt 2 / 2 along and sqrt 2 / 2 up.
    const Vector3 joint = solver.GetHintPosition(root, root + along * s2, 1.0f, 1.0f, bend);
    EXPECT_NEAR(Vector3::Dot(joint - root, along), s2 / 2.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(joint - root, bend), s2 / 2.0f, 1e-5f);
}

// Equal bones fold to a shortest reach of 0.3 - 0.3 = 0, so the lower limit cannot lift a zero
// distance, and a target on the root gives no direction either. Plain division would yield 0 / 0;
// the joint must still be finite and one bone length from the root.
TEST_F(IKSolverTest, AFoldedLimbWithEqualBonesGivesANumber) {
    IKSolver solver(nullptr, nullptr, nullptr);
    const Vector3 joint = solver.GetHintPosition(Vector3::zero, Vector3::zero, 0.3f, 0.3f, Vector3::up);
    EXPECT_FALSE(std::isnan(joint.x) || std::isnan(joint.y) || std::isnan(joint.z));
    EXPECT_NEAR(joint.magnitude(), 0.3f, 1e-5f);
}

TEST_F(IKSolverTest, TheHandLandsOnAReachableTargetOnlyWithAWeight) {
    struct Case {
        const char* name;
        float weight;
        bool moves;
    };
    const Case cases[] = {{"full weight", 1.0f, true}, {"no weight", 0.0f, false}, {"negative weight", -1.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Actor actor = MakeActor();
        runtime->Step(0.1f);
        Transform* hand = actor.Bone(HumanBodyBones::LeftHand);
        const Vector3 before = hand->position();
        const Vector3 target = actor.Bone(HumanBodyBones::LeftUpperArm)->position() + Vector3(-0.2f, -0.2f, 0.25f);
        IKSolver solver(actor.animator, engine::AvatarIKGoal::LeftHand);
        solver.SetIKWeight(c.weight);
        solver.SetIKPosition(target);
        if (c.moves) {
            EXPECT_LT((hand->position() - target).magnitude(), 1e-3f);
        } else {
            // A negative weight has to act like zero: blending by -1 would push the hand away from
            // the target.
            EXPECT_EQ(hand->position(), before);
        }
        actor.object->SetActive(false);
    }
}

TEST_F(IKSolverTest, AHintBendsTheJointForOneSolveOnly) {
    Actor actor = MakeActor();
    runtime->Step(0.1f);
    Transform* elbow = actor.Bone(HumanBodyBones::LeftLowerArm);
    Transform* shoulder = actor.Bone(HumanBodyBones::LeftUpperArm);
    const Vector3 target = shoulder->position() + Vector3(-0.35f, 0.0f, 0.1f);
    const Vector3 line = (target - shoulder->position()).normalized();
    // Where the elbow stands off the shoulder-to-target line.
    auto offLine = [&] {
        // Taking out the part along the line leaves only the bend. The target offset has no
        // vertical part, so a hint straight below the shoulder is square to the line and the bend
        // should point almost exactly down.
        const Vector3 v = elbow->position() - shoulder->position();
        return v - line * Vector3::Dot(v, line);
    };
    const Vector3 posed = offLine();
    IKSolver solver(actor.animator, engine::AvatarIKGoal::LeftHand);
    solver.SetIKWeight(1.0f);

    solver.SetIKHintPosition(shoulder->position() + Vector3(0.0f, -1.0f, 0.0f));
    solver.SetIKPosition(target);
    EXPECT_GT(Vector3::Dot(offLine().normalized(), Vector3::down), 0.99f) << "the hint bends the elbow down";
    // The solve uses the hint up and resets it to zero, so a caller has to set it again before
    // each solve that needs one.
    EXPECT_EQ(solver.hint(), Vector3::zero);

    // The next frame's pose is the animator's again and, without a hint, the solve bends its way.
    runtime->Step(0.1f);
    // The weight is not set again because, unlike the hint, it lasts from one solve to the next.
    solver.SetIKPosition(target);
    EXPECT_GT(Vector3::Dot(offLine().normalized(), posed.normalized()), 0.99f);
    EXPECT_LT((actor.Bone(HumanBodyBones::LeftHand)->position() - target).magnitude(), 1e-3f);
}

TEST_F(IKSolverTest, NoNotANumberReachesABone) {
    Actor actor = MakeActor();
    runtime->Step(0.1f);
    IKSolver solver(actor.animator, engine::AvatarIKGoal::RightHand);
    solver.SetIKWeight(1.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    solver.SetIKPosition(Vector3(nan, 0.0f, 0.0f));
    solver.SetIKRotation(Quaternion(nan, 0.0f, 0.0f, 1.0f));
    for (HumanBodyBones bone : {HumanBodyBones::RightUpperArm, HumanBodyBones::RightLowerArm, HumanBodyBones::RightHand}) {
        EXPECT_FALSE(HasNaN(actor.Bone(bone)->rotation()));
    }
}

TEST_F(IKSolverTest, RotationGoalsBlendByTheWeight) {
    Actor actor = MakeActor();
    runtime->Step(0.1f);
    Transform* hand = actor.Bone(HumanBodyBones::RightHand);
    const Quaternion start = hand->rotation();
    // Multiplying on the left turns the hand 60 degrees about the world's z axis, so a weight of
    // 0.5 should leave it 30 degrees from the start.
    const Quaternion goal = Quaternion::Euler(0.0f, 0.0f, 60.0f) * start;
    IKSolver solver(actor.animator, engine::AvatarIKGoal::RightHand);
    solver.SetIKWeight(0.5f);
    solver.SetIKRotation(goal);
    EXPECT_NEAR(Quaternion::Angle(hand->rotation(), start), 30.0f, 0.01f);
}

TEST_F(IKSolverTest, WithoutAHumanAnimatorEverySolveDoesNothing) {
    Actor plain = MakeActor("prop", false);
    IKSolver solver(plain.animator, engine::AvatarIKGoal::LeftHand);
    IKSolver none(nullptr, engine::AvatarIKGoal::RightFoot);
    EXPECT_FALSE(solver.HasBones());
    EXPECT_FALSE(none.HasBones());
    // One error comes from each solver: an animator that is not human and a null one are reported
    // alike, at construction.
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "IKSolver: no human animator"), 2);
    solver.SetIKWeight(1.0f);
    solver.SetIKHintPosition(Vector3::up);
    solver.SetIKPosition(Vector3::one);
    solver.SetIKRotation(Quaternion::identity);
    EXPECT_EQ(solver.hint(), Vector3::up) << "no solve ran to use the hint";
}

}  // namespace
}  // namespace rigtest
