/*
 * Checks how an animator drives a human skeleton: finding bones through an avatar, writing a
 * stored pose onto them on each update, then bending limbs toward IK goals. Nearly every test
 * builds a fresh rig in code, stores a rotation for a bone, advances time and reads the bone's
 * transform back. Some advance one animator with Update, which fixes the order by hand; others
 * step the runtime, which also runs the after-frame steps. IK goals are set from a receiver
 * component on the animator's own object, because they count only while the IK pass runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "AnimationFixture.h"
#include "engine/animation/Humanoid.h"
#include "engine/object/Object.h"

namespace animtest {
namespace {

using engine::AvatarIKGoal;
using engine::GameObject;
using engine::HumanAvatar;
using engine::HumanBodyBones;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// An actor whose animator plays the small controller on a rig built in code.
struct Rigged {
    // Both pointers stay null until MakeRig fills them, and Bone dereferences the animator
    // unchecked. Nothing here owns or deletes the objects.
    GameObject* object = nullptr;
    Animator* animator = nullptr;
    // Gives null for a bone the rig was built without, so callers that dereference the result must
    // know that the shape includes it.
    Transform* Bone(HumanBodyBones bone) const { return animator->GetBoneTransform(bone); }
};

class HumanoidTest : public AnimationTest {
protected:
    // Bones are built under the object first, and the avatar that this returns is then handed to
    // the animator, so the bone names it lists already exist in the hierarchy. With no argument
    // the default shape is used, which has every bone.
    Rigged MakeRig(const engine::HumanoidRigShape& shape = {}) {
        Rigged rig;
        rig.object = GameObject::Create("actor");
        auto avatar = engine::BuildHumanoidRig(*rig.object->transform(), shape);
        rig.animator = rig.object->AddComponent<Animator>(ActorController(clips));
        rig.animator->SetAvatar(avatar);
        return rig;
    }
};

// Receives the IK pass and sets whatever the test asks for.
class GoalSetter : public engine::MonoBehaviour, public engine::AnimatorIKReceiver {
public:
    std::function<void(Animator&)> onIK;
    // Filled before onIK runs, so an entry shows the arm as the pose left it, untouched by goals
    // set in that same pass. Its size is also the number of passes so far.
    std::vector<Quaternion> seenLowerArm;  // right lower arm at each pass
    void OnAnimatorIK(Animator& animator, int) override {
        seenLowerArm.push_back(animator.GetBoneTransform(HumanBodyBones::RightLowerArm)->localRotation());
        // An empty function is allowed and makes a pass that sets no goals; tests use this to see
        // what remains of earlier ones.
        if (onIK) onIK(animator);
    }
};

// Reads the right hand after the frame, as the game's after-frame pose steps do.
class AfterFrame : public engine::MonoBehaviour {
public:
    // Must be assigned before the first frame step, since LateUpdate dereferences it without a
    // check.
    engine::Ref<Transform> hand;
    std::vector<Vector3> seen;

protected:
    void LateUpdate() override { seen.push_back(hand->position()); }
};

TEST_F(HumanoidTest, EveryBoneIsFoundByItsKindAndOptionalOnesMayBeMissing) {
    struct Case {
        const char* name;
        engine::HumanoidRigShape shape;
        std::vector<HumanBodyBones> absent;
    };
    const Case cases[] = {
        {"full", {}, {}},
        {"no upper chest, no shoulders",
         {.upperChest = false, .shoulders = false},
         {HumanBodyBones::UpperChest, HumanBodyBones::LeftShoulder, HumanBodyBones::RightShoulder}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rigged rig = MakeRig(c.shape);
        EXPECT_TRUE(rig.animator->isHuman());
        // The same number serves as enum value and as index into the standard name list, so the
        // enum has to run from 0 without gaps and in the order of that list.
        for (int i = 0; i < engine::kHumanBoneCount; ++i) {
            const auto bone = static_cast<HumanBodyBones>(i);
            const bool absent = std::find(c.absent.begin(), c.absent.end(), bone) != c.absent.end();
            Transform* found = rig.Bone(bone);
            if (absent) {
                EXPECT_EQ(found, nullptr) << i;
            } else {
                // Stops the test instead of going on, because the next line dereferences the bone.
                ASSERT_NE(found, nullptr) << i;
                EXPECT_EQ(found->gameObject()->name, HumanAvatar::Standard().boneNames[static_cast<std::size_t>(i)]);
            }
        }
        // The arm hangs off the torso's top bone, the hand two bones below it.
        EXPECT_TRUE(rig.Bone(HumanBodyBones::RightHand)->IsChildOf(rig.Bone(HumanBodyBones::RightUpperArm)));
        // Holds for both shapes: without an upper chest the head must still end up somewhere below
        // the chest.
        EXPECT_TRUE(rig.Bone(HumanBodyBones::Head)->IsChildOf(rig.Bone(HumanBodyBones::Chest)));
    }
}

TEST_F(HumanoidTest, ARigWithoutARequiredBoneIsNotHumanAndSaysWhichBone) {
    GameObject* object = GameObject::Create("actor");
    auto avatar = engine::BuildHumanoidRig(*object->transform());
    // Only this copy of the avatar gets the wrong name. The hand itself is still in the hierarchy
    // under its old name, so it is the lookup that fails.
    auto renamed = std::make_shared<HumanAvatar>(*avatar);
    renamed->boneNames[static_cast<std::size_t>(HumanBodyBones::LeftHand)] = "Missing";
    Animator* animator = object->AddComponent<Animator>(ActorController(clips));
    animator->SetAvatar(renamed);

    EXPECT_FALSE(animator->isHuman());
    // The head does exist, yet it is refused too: one missing required bone makes the whole
    // mapping unusable, not just that bone.
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Head), nullptr);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "LeftHand ('Missing') is missing"), 1);
    // Asking again does not repeat the error, and an update poses nothing.
    animator->isHuman();
    animator->Update(0.1f);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "missing"), 1);

    // An animator that was never given an avatar is the plain case: not human, and asking for a
    // bone gives null.
    Animator* plain = GameObject::Create("prop")->AddComponent<Animator>(ActorController(clips));
    EXPECT_FALSE(plain->isHuman());
    EXPECT_EQ(plain->GetBoneTransform(HumanBodyBones::Hips), nullptr);
}

TEST_F(HumanoidTest, EachUpdateWritesThePoseSoAfterFrameTurnsDoNotPileUp) {
    Rigged rig = MakeRig();
    Transform* arm = rig.Bone(HumanBodyBones::RightUpperArm);
    const Quaternion bent = Quaternion::Euler(0.0f, 0.0f, -40.0f);
    rig.animator->SetBoneLocalRotation(HumanBodyBones::RightUpperArm, bent);
    EXPECT_EQ(arm->localRotation(), Quaternion::identity) << "the pose lands with the next evaluation";

    runtime->Step(0.1f);
    EXPECT_EQ(arm->localRotation(), bent);
    // Something turns the arm after the frame; the next evaluation puts the pose back.
    arm->SetLocalRotation(Quaternion::Euler(30.0f, 0.0f, 0.0f));
    // No rotation is set again before this step, so the stored one must last from frame to frame.
    runtime->Step(0.1f);
    EXPECT_EQ(arm->localRotation(), bent);
}

// An update reads only the bones changed since the last one: each way of turning one must reach it.
TEST_F(HumanoidTest, EveryWayOfTurningABoneIsPutBackByTheNextUpdate) {
    Rigged rig = MakeRig();
    Transform* arm = rig.Bone(HumanBodyBones::RightLowerArm);
    const Quaternion bent = Quaternion::Euler(0.0f, 30.0f, 0.0f);
    rig.animator->SetBoneLocalRotation(HumanBodyBones::RightLowerArm, bent);
    rig.animator->Update(0.1f);
    ASSERT_EQ(arm->localRotation(), bent);
    // Turned by 70 degrees so that moving the arm under it changes the arm's local rotation; under
    // an unturned parent the last case might change nothing.
    Transform* elsewhere = GameObject::Create("elsewhere")->transform();
    elsewhere->SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, 70.0f));
    struct Case {
        const char* name;
        std::function<void(Transform&)> turn;
    };
    const Case cases[] = {
        {"local rotation", [](Transform& t) { t.SetLocalRotation(Quaternion::Euler(30.0f, 0.0f, 0.0f)); }},
        {"local position and rotation",
         [](Transform& t) { t.SetLocalPositionAndRotation(t.localPosition(), Quaternion::Euler(0.0f, 0.0f, 20.0f)); }},
        {"world rotation", [](Transform& t) { t.SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f)); }},
        {"turn in world space", [](Transform& t) { t.Rotate({0.0f, 0.0f, 45.0f}, engine::Space::World); }},
        {"look at", [](Transform& t) { t.LookAt(t.position() + Vector3(0.0f, 1.0f, 1.0f)); }},
        {"moved under a turned parent", [&](Transform& t) { t.SetParent(elsewhere); }},
    };
    // All cases share one rig, and each starts from the bent arm that the one before it restored.
    // The reparenting case has to stay last, as it leaves the arm outside the actor; the animator
    // must still reach it there.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.turn(*arm);
        // Guards the check below: a turn that left the rotation as it was would pass without the
        // animator doing anything.
        ASSERT_NE(arm->localRotation(), bent);
        rig.animator->Update(0.1f);
        EXPECT_EQ(arm->localRotation(), bent);
        // Left alone, it is not written again.
        const std::uint64_t stamp = arm->changeStamp();
        rig.animator->Update(0.1f);
        EXPECT_EQ(arm->changeStamp(), stamp);
    }
}

// A holder above the actor maps the same bones; whichever animator hooked them first, both see the
// other's writes.
TEST_F(HumanoidTest, BonesTwoAnimatorsShareAreEachPutBackByEither) {
    Rigged rig = MakeRig();
    GameObject* holder = GameObject::Create("holder");
    rig.object->transform()->SetParent(holder->transform());
    Animator* outer = holder->AddComponent<Animator>(ActorController(clips));
    // Both animators use the same avatar, and the actor already hangs below the holder, so the
    // same names lead to the same transforms.
    outer->SetAvatar(rig.animator->avatar());
    Transform* head = rig.Bone(HumanBodyBones::Head);
    ASSERT_EQ(outer->GetBoneTransform(HumanBodyBones::Head), head);
    const Quaternion inner = Quaternion::Euler(0.0f, 20.0f, 0.0f);
    const Quaternion above = Quaternion::Euler(0.0f, -35.0f, 0.0f);
    rig.animator->SetBoneLocalRotation(HumanBodyBones::Head, inner);
    outer->SetBoneLocalRotation(HumanBodyBones::Head, above);
    // In the first round each animator has a newly set pose to write. In the second neither pose
    // has changed, so each can only put its own back by noticing the other's write.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        outer->Update(0.1f);
        EXPECT_EQ(head->localRotation(), above);
        rig.animator->Update(0.1f);
        EXPECT_EQ(head->localRotation(), inner);
    }
}

TEST_F(HumanoidTest, TheIKPassFollowsThePoseAndComesBeforeTheAfterFrameSteps) {
    Rigged rig = MakeRig();
    const Quaternion bent = Quaternion::Euler(0.0f, 30.0f, 0.0f);
    rig.animator->SetBoneLocalRotation(HumanBodyBones::RightLowerArm, bent);
    auto* setter = rig.object->AddComponent<GoalSetter>();
    // The offset is about 0.47 long (the root of 0.09 + 0.09 + 0.04), within the 0.55 that the arm
    // can stretch, so the hand can land on the goal exactly.
    const Vector3 goal = rig.Bone(HumanBodyBones::RightUpperArm)->position() + Vector3(0.3f, -0.3f, 0.2f);
    setter->onIK = [goal](Animator& animator) {
        animator.SetIKPositionWeight(AvatarIKGoal::RightHand, 1.0f);
        animator.SetIKPosition(AvatarIKGoal::RightHand, goal);
    };
    // Sits on an object of its own, so seeing the solved hand depends on the order of the frame's
    // phases and not on sharing an object with the animator.
    auto* reader = GameObject::Create("reader")->AddComponent<AfterFrame>();
    reader->hand = rig.Bone(HumanBodyBones::RightHand);

    runtime->Step(0.1f);
    ASSERT_EQ(setter->seenLowerArm.size(), 1u);
    EXPECT_EQ(setter->seenLowerArm[0], bent) << "the receiver sees this frame's pose";
    ASSERT_EQ(reader->seen.size(), 1u);
    EXPECT_LT((reader->seen[0] - goal).magnitude(), 1e-3f) << "after-frame steps see the hand on its goal";
}

TEST_F(HumanoidTest, HandGoalsReachBlendAndHoldForOnePass) {
    struct Case {
        const char* name;
        Vector3 offset;  // of the goal from the shoulder
        float weight;
        float expectedReach;  // shoulder to hand afterwards; < 0: the goal itself
    };
    // The first goal is about 0.38 from the shoulder, between both limits. The limits match two
    // bones 0.30 and 0.25 long: stretched they span 0.55, folded back 0.05. So a goal at 2.0 gives
    // 0.55 and one at 0.01 gives 0.05.
    const Case cases[] = {
        {"reachable", {0.2f, -0.25f, 0.2f}, 1.0f, -1.0f},
        {"beyond reach stretches toward it", {0.0f, 0.0f, 2.0f}, 1.0f, 0.55f},
        {"too near folds no closer than the bones allow", {0.0f, 0.0f, 0.01f}, 1.0f, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rigged rig = MakeRig();
        Transform* shoulder = rig.Bone(HumanBodyBones::RightUpperArm);
        Transform* hand = rig.Bone(HumanBodyBones::RightHand);
        rig.animator->SetBoneLocalRotation(HumanBodyBones::RightLowerArm, Quaternion::Euler(0.0f, 20.0f, 0.0f));
        const Vector3 goal = shoulder->position() + c.offset;
        auto* setter = rig.object->AddComponent<GoalSetter>();
        // Captures the case and goal by reference, which is valid only within this round of the
        // loop; the function is cleared below before they go out of scope.
        setter->onIK = [&](Animator& animator) {
            animator.SetIKPositionWeight(AvatarIKGoal::RightHand, c.weight);
            animator.SetIKPosition(AvatarIKGoal::RightHand, goal);
        };
        rig.animator->Update(0.1f);
        const float reach = (hand->position() - shoulder->position()).magnitude();
        if (c.expectedReach < 0.0f) {
            EXPECT_LT((hand->position() - goal).magnitude(), 1e-3f);
        } else {
            EXPECT_NEAR(reach, c.expectedReach, 1e-3f);
            // A goal out of range must still set the direction: 0.99 allows the hand to be about 8
            // degrees off the line to it.
            EXPECT_GT(Vector3::Dot((hand->position() - shoulder->position()).normalized(), c.offset.normalized()), 0.99f);
        }
        // Without new goals the next pass leaves the pose alone.
        setter->onIK = nullptr;
        rig.animator->Update(0.1f);
        // Shows two things at once: the weight of 1 did not last into this pass, and the pose
        // overwrote the bend that the solver had left in the elbow.
        EXPECT_EQ(rig.Bone(HumanBodyBones::RightLowerArm)->localRotation(), Quaternion::Euler(0.0f, 20.0f, 0.0f));
        rig.object->SetActive(false);
    }
}

TEST_F(HumanoidTest, HalfWeightsGoHalfWayAndRotationGoalsTurnTheHand) {
    Rigged rig = MakeRig();
    Transform* hand = rig.Bone(HumanBodyBones::LeftHand);
    rig.animator->SetBoneLocalRotation(HumanBodyBones::LeftLowerArm, Quaternion::Euler(0.0f, -20.0f, 0.0f));
    // Runs before a receiver exists, so the position and rotation read next are those of the pose
    // alone.
    rig.animator->Update(0.1f);
    const Vector3 posed = hand->position();
    const Quaternion posedRotation = hand->rotation();
    const Vector3 goal = posed + Vector3(0.0f, -0.1f, 0.05f);
    const Quaternion turned = Quaternion::Euler(0.0f, 0.0f, 90.0f);
    auto* setter = rig.object->AddComponent<GoalSetter>();
    setter->onIK = [&](Animator& animator) {
        animator.SetIKPositionWeight(AvatarIKGoal::LeftHand, 0.5f);
        animator.SetIKPosition(AvatarIKGoal::LeftHand, goal);
    };
    rig.animator->Update(0.1f);
    // The goal lies (0, -0.1, 0.05) from the posed hand, so half weight must move it by (0, -0.05,
    // 0.025), the midpoint.
    EXPECT_LT((hand->position() - (posed + goal) * 0.5f).magnitude(), 1e-3f);

    // Sets no position weight, so the 0.5 from the previous update must have lapsed for the hand
    // to be back at its posed place.
    setter->onIK = [&](Animator& animator) {
        animator.SetIKRotationWeight(AvatarIKGoal::LeftHand, 0.5f);
        animator.SetIKRotation(AvatarIKGoal::LeftHand, turned);
    };
    rig.animator->Update(0.1f);
    EXPECT_EQ(hand->position(), posed) << "a rotation goal leaves the arm where the pose put it";
    // Half weight leaves half of the angle: a hand posed 90 degrees from the goal would end 45
    // degrees from it.
    EXPECT_NEAR(Quaternion::Angle(hand->rotation(), turned), Quaternion::Angle(posedRotation, turned) * 0.5f, 0.1f);
}

TEST_F(HumanoidTest, GoalsOutsideThePassOrWithNotANumberAreRefused) {
    Rigged rig = MakeRig();
    rig.animator->SetIKPositionWeight(AvatarIKGoal::RightHand, 1.0f);
    rig.animator->SetIKPosition(AvatarIKGoal::RightHand, Vector3(5.0f, 0.0f, 0.0f));
    // One warning for each of the two calls, so setting a weight is refused just as setting a
    // position is.
    EXPECT_EQ(Warnings("outside the IK pass is ignored"), 2);

    auto* setter = rig.object->AddComponent<GoalSetter>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Both weights are valid numbers and raise no warning; just the position and the rotation are
    // refused, which makes two. The solver then runs with full weights but no usable goal.
    setter->onIK = [nan](Animator& animator) {
        animator.SetIKPositionWeight(AvatarIKGoal::RightHand, 1.0f);
        animator.SetIKPosition(AvatarIKGoal::RightHand, Vector3(nan, 0.0f, 0.0f));
        animator.SetIKRotationWeight(AvatarIKGoal::RightHand, 1.0f);
        animator.SetIKRotation(AvatarIKGoal::RightHand, Quaternion(nan, 0.0f, 0.0f, 1.0f));
    };
    rig.animator->Update(0.1f);
    EXPECT_EQ(Warnings("not-a-number"), 2);
    // World rotations take in the parents' rotations, so a not-a-number value higher up the arm
    // would show here as well.
    for (HumanBodyBones bone : {HumanBodyBones::RightUpperArm, HumanBodyBones::RightLowerArm, HumanBodyBones::RightHand}) {
        const Quaternion q = rig.Bone(bone)->rotation();
        EXPECT_FALSE(std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z) || std::isnan(q.w));
    }
}

TEST_F(HumanoidTest, ACopiedActorPosesItsOwnBones) {
    GameObject* original = GameObject::CreateTemplate("template");
    auto avatar = engine::BuildHumanoidRig(*original->transform());
    Animator* animator = original->AddComponent<Animator>(ActorController(clips));
    animator->SetAvatar(avatar);
    // Set on the template before it is copied, so the copy can show this turn only if the stored
    // pose is copied along with the component.
    animator->SetBoneLocalRotation(HumanBodyBones::Head, Quaternion::Euler(0.0f, 45.0f, 0.0f));

    auto* copy = engine::Object::Instantiate(original);
    Animator* copied = copy->GetComponent<Animator>();
    Transform* head = copied->GetBoneTransform(HumanBodyBones::Head);
    ASSERT_NE(head, nullptr);
    // The copy must look up its bones below itself; keeping the template's pointers would pose the
    // template instead.
    EXPECT_TRUE(head->IsChildOf(copy->transform()));
    runtime->Step(0.1f);
    EXPECT_EQ(head->localRotation(), Quaternion::Euler(0.0f, 45.0f, 0.0f));
}

}  // namespace
}  // namespace animtest
