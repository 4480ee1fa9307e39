#pragma once
// The humanoid side of an animator: which object of a rig stands for each body bone (by name), the
// pose the animator writes onto those bones each evaluation, and the IK pass that follows it.
//
// Order of one animator update on a human rig: the states advance, the pose is written onto the
// bones (their local rotations), the IK receivers on the animator's object are called, the hand and
// foot goals they set are applied, and only then do after-frame scripts (LateUpdate) see the bones.
// A bone turned after the frame is therefore put back to its pose by the next evaluation.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"

namespace engine {

class Animator;
class GameObject;
class Transform;

enum class HumanBodyBones : int {
    Hips,
    Spine,
    Chest,
    UpperChest,
    Neck,
    Head,
    LeftShoulder,
    RightShoulder,
    LeftUpperArm,
    RightUpperArm,
    LeftLowerArm,
    RightLowerArm,
    LeftHand,
    RightHand,
    LeftUpperLeg,
    RightUpperLeg,
    LeftLowerLeg,
    RightLowerLeg,
    LeftFoot,
    RightFoot,
    LastBone
};
inline constexpr int kHumanBoneCount = static_cast<int>(HumanBodyBones::LastBone);

enum class AvatarIKGoal : int { LeftFoot, RightFoot, LeftHand, RightHand };
inline constexpr int kIKGoalCount = 4;

// The mapping of a rig: the object name of each bone, empty for a bone the rig lacks. Shared by
// pointer among the animators of one kind of actor.
struct HumanAvatar {
    std::array<std::string, kHumanBoneCount> boneNames;

    // The bones every humanoid needs; UpperChest, Neck and the shoulders may be missing.
    static bool IsRequired(HumanBodyBones bone);
    // The standard names ("Hips", "Spine", ..., "RightFoot") for every bone.
    static HumanAvatar Standard();
};
using HumanAvatarPtr = std::shared_ptr<const HumanAvatar>;

// Lengths and options of a rig built in code; the defaults give an adult of about 1.75.
struct HumanoidRigShape {
    bool upperChest = true;
    bool shoulders = true;
    float hipsHeight = 1.0f;
    float spineLength = 0.15f;  // hips to spine, spine to chest, chest to upper chest
    float neckLength = 0.15f;
    float headLength = 0.1f;
    float shoulderWidth = 0.18f;  // from the chest line sideways
    float upperArmLength = 0.3f;
    float lowerArmLength = 0.25f;
    float handLength = 0.08f;
    float legLength = 0.45f;  // upper and lower leg each
    float hipWidth = 0.1f;
};

// Builds a T-posed skeleton under `root` (arms along ±x, +z forward), named as HumanAvatar::Standard,
// and answers that avatar. Bones the shape leaves out are not made and stay unmapped.
HumanAvatarPtr BuildHumanoidRig(Transform& root, const HumanoidRigShape& shape = {});

// Implemented by behaviours on an animator's object that set IK goals: called in each evaluation
// of a human rig, after the pose is written, while the animator takes goals.
class AnimatorIKReceiver {
public:
    virtual ~AnimatorIKReceiver() = default;
    virtual void OnAnimatorIK(Animator& animator, int layerIndex) = 0;

    // Grows with every receiver made: an object that had none has none until it grows.
    static std::uint64_t madeCount() { return made_.load(std::memory_order_relaxed); }

protected:
    AnimatorIKReceiver() { made_.fetch_add(1, std::memory_order_relaxed); }
    AnimatorIKReceiver(const AnimatorIKReceiver&) { made_.fetch_add(1, std::memory_order_relaxed); }
    AnimatorIKReceiver& operator=(const AnimatorIKReceiver&) = default;

private:
    static inline std::atomic<std::uint64_t> made_{0};
};

// The word an animator's bones set their bits in when they change (Transform's change notices). Its
// own for life: a copy takes another, and the word is given back with it.
struct BoneNotices {
    std::uint32_t word = 0;  // 0 until taken

    BoneNotices() = default;
    BoneNotices(const BoneNotices&) {}
    BoneNotices& operator=(const BoneNotices&) = delete;
    ~BoneNotices();
};

// What an animator keeps for its human rig. Engine internal; game code goes through Animator.
struct HumanoidState {
    struct Goal {
        Vector3 position;
        Quaternion rotation = Quaternion::identity;
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };

    // What every evaluation reads comes first.
    bool resolved = false;
    bool human = false;
    bool posedStale = true;
    bool inIKPass = false;
    BoneNotices notices;
    // Bones read at every evaluation, whatever the word says: those it could not hook.
    std::uint32_t polled = 0;
    // The object whose root the bones were resolved under (compared, never followed): a copied
    // animator, on another object, resolves again.
    const GameObject* resolvedObject = nullptr;
    // The object last found without receivers, and the count of receivers made by then.
    const GameObject* bareObject = nullptr;
    std::uint64_t bareAt = 0;
    std::array<Ref<Transform>, kHumanBoneCount> bones;
    // What writing the pose leaves in each bone (a transform keeps its rotation normalised); worked
    // out again after the pose changes. A bone that holds it already is not written, and a bone not
    // changed since the last evaluation holds it: only bones whose bits are set are read.
    std::array<Quaternion, kHumanBoneCount> posed{};
    HumanAvatarPtr avatar;
    std::array<Quaternion, kHumanBoneCount> pose{};
    std::array<Goal, kIKGoalCount> goals{};
    std::vector<AnimatorIKReceiver*> receivers;  // scratch of one pass, capacity kept
};

}  // namespace engine
