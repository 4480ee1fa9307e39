#include "engine/animation/Humanoid.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, kHumanBoneCount> kStandardNames = {
    "Hips",          "Spine",        "Chest",         "UpperChest",   "Neck",         "Head",
    "LeftShoulder",  "RightShoulder", "LeftUpperArm", "RightUpperArm", "LeftLowerArm", "RightLowerArm",
    "LeftHand",      "RightHand",    "LeftUpperLeg",  "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg",
    "LeftFoot",      "RightFoot"};

// A rotation as its bits, compared as such (a NaN equals itself, 0 and -0 differ).
struct RotationBits {
    std::uint64_t low, high;
    bool operator==(const RotationBits&) const = default;
};
RotationBits Bits(const Quaternion& q) {
    static_assert(sizeof(RotationBits) == sizeof(Quaternion));
    RotationBits bits;
    std::memcpy(&bits, &q, sizeof bits);
    return bits;
}

constexpr std::uint32_t kEveryBone = (std::uint32_t{1} << kHumanBoneCount) - 1;
static_assert(kHumanBoneCount <= 32, "a bone's bit in a notice word");

int Index(HumanBodyBones bone) { return static_cast<int>(bone); }
bool InRange(HumanBodyBones bone) { return Index(bone) >= 0 && Index(bone) < kHumanBoneCount; }

// Depth first, children in order; the root itself is not a bone.
Transform* FindBelow(Transform* root, std::string_view name) {
    for (int i = 0; i < root->childCount(); ++i) {
        Transform* child = root->GetChild(i);
        if (child->gameObject()->name == name) return child;
        if (Transform* found = FindBelow(child, name)) return found;
    }
    return nullptr;
}

Transform* MakeBone(HumanBodyBones bone, Transform* parent, Vector3 localPosition) {
    GameObject* object = GameObject::Create(std::string(kStandardNames[static_cast<std::size_t>(Index(bone))]), parent);
    object->transform()->SetLocalPosition(localPosition);
    return object->transform();
}

// Hooks the bones to the word, so that the next evaluation reads every bone and later ones only
// those changed since; a bone another listener holds is read every time.
void HookBones(HumanoidState& h) {
    if (!h.notices.word) h.notices.word = Transform::TakeNoticeWord();
    h.polled = 0;
    for (int i = 0; i < kHumanBoneCount; ++i) {
        const Transform* bone = h.bones[static_cast<std::size_t>(i)].Get();
        if (bone && !bone->HookNotice(h.notices.word, i)) h.polled |= std::uint32_t{1} << i;
    }
    if (h.notices.word) {
        Transform::NoticeBits(h.notices.word) = kEveryBone;
    } else {
        h.polled = kEveryBone;
    }
}

}  // namespace

BoneNotices::~BoneNotices() { Transform::ReleaseNoticeWord(word); }

bool HumanAvatar::IsRequired(HumanBodyBones bone) {
    switch (bone) {
        case HumanBodyBones::UpperChest:
        case HumanBodyBones::Neck:
        case HumanBodyBones::LeftShoulder:
        case HumanBodyBones::RightShoulder:
        case HumanBodyBones::LastBone: return false;
        default: return true;
    }
}

HumanAvatar HumanAvatar::Standard() {
    HumanAvatar avatar;
    for (int i = 0; i < kHumanBoneCount; ++i) avatar.boneNames[static_cast<std::size_t>(i)] = kStandardNames[static_cast<std::size_t>(i)];
    return avatar;
}

HumanAvatarPtr BuildHumanoidRig(Transform& root, const HumanoidRigShape& shape) {
    using B = HumanBodyBones;
    auto avatar = std::make_shared<HumanAvatar>(HumanAvatar::Standard());
    const float s = shape.spineLength;
    Transform* hips = MakeBone(B::Hips, &root, {0.0f, shape.hipsHeight, 0.0f});
    Transform* spine = MakeBone(B::Spine, hips, {0.0f, s, 0.0f});
    Transform* top = MakeBone(B::Chest, spine, {0.0f, s, 0.0f});
    if (shape.upperChest) {
        top = MakeBone(B::UpperChest, top, {0.0f, s, 0.0f});
    } else {
        avatar->boneNames[static_cast<std::size_t>(Index(B::UpperChest))].clear();
    }
    Transform* neck = MakeBone(B::Neck, top, {0.0f, s, 0.0f});
    MakeBone(B::Head, neck, {0.0f, shape.neckLength, 0.0f});
    for (float side : {-1.0f, 1.0f}) {
        const bool left = side < 0.0f;
        Transform* armParent = top;
        float reach = shape.shoulderWidth;
        if (shape.shoulders) {
            armParent = MakeBone(left ? B::LeftShoulder : B::RightShoulder, top, {side * 0.05f, s, 0.0f});
            reach -= 0.05f;
        }
        Transform* upper = MakeBone(left ? B::LeftUpperArm : B::RightUpperArm, armParent,
                                    {side * reach, shape.shoulders ? 0.0f : s, 0.0f});
        Transform* lower = MakeBone(left ? B::LeftLowerArm : B::RightLowerArm, upper, {side * shape.upperArmLength, 0.0f, 0.0f});
        MakeBone(left ? B::LeftHand : B::RightHand, lower, {side * shape.lowerArmLength, 0.0f, 0.0f});
        Transform* thigh = MakeBone(left ? B::LeftUpperLeg : B::RightUpperLeg, hips, {side * shape.hipWidth, 0.0f, 0.0f});
        Transform* shin = MakeBone(left ? B::LeftLowerLeg : B::RightLowerLeg, thigh, {0.0f, -shape.legLength, 0.0f});
        MakeBone(left ? B::LeftFoot : B::RightFoot, shin, {0.0f, -shape.legLength, 0.0f});
    }
    if (!shape.shoulders) {
        avatar->boneNames[static_cast<std::size_t>(Index(B::LeftShoulder))].clear();
        avatar->boneNames[static_cast<std::size_t>(Index(B::RightShoulder))].clear();
    }
    return avatar;
}

void Animator::SetAvatar(HumanAvatarPtr avatar) {
    humanoid_.avatar = std::move(avatar);
    humanoid_.resolved = false;
    if (!ResolveBones()) return;
    // The rig as it stands is the pose until something sets another.
    for (int i = 0; i < kHumanBoneCount; ++i) {
        if (Transform* bone = humanoid_.bones[static_cast<std::size_t>(i)].Get()) {
            humanoid_.pose[static_cast<std::size_t>(i)] = bone->localRotation();
        }
    }
    humanoid_.posedStale = true;
}

bool Animator::ResolveBones() const {
    HumanoidState& h = humanoid_;
    // An object keeps its transform for life, so the object alone tells whether the root is the same.
    const GameObject* object = gameObject();
    if (h.resolved && h.resolvedObject == object) return h.human;
    Transform* root = transform();
    const bool fresh = !h.resolved;
    h.resolved = true;
    h.resolvedObject = object;
    h.human = false;
    for (auto& bone : h.bones) {
        if (const Transform* old = bone.Get()) old->UnhookNotice(h.notices.word);
        bone.Reset();
    }
    if (!h.avatar || !root) return false;
    bool human = true;
    for (int i = 0; i < kHumanBoneCount; ++i) {
        const std::string& name = h.avatar->boneNames[static_cast<std::size_t>(i)];
        Transform* bone = name.empty() ? nullptr : FindBelow(root, name);
        h.bones[static_cast<std::size_t>(i)] = bone;
        if (!bone && HumanAvatar::IsRequired(static_cast<HumanBodyBones>(i))) {
            if (fresh) {
                Debug::LogError(Describe() + ": the avatar's bone " + std::string(kStandardNames[static_cast<std::size_t>(i)]) +
                                (name.empty() ? " is not mapped" : " ('" + name + "') is missing from the rig") +
                                "; the animator is not human");
            }
            human = false;
        }
    }
    h.human = human;
    if (human) HookBones(h);
    return human;
}

bool Animator::isHuman() const { return ResolveBones(); }

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
    if (!InRange(bone) || !ResolveBones()) return nullptr;
    return humanoid_.bones[static_cast<std::size_t>(Index(bone))].Get();
}

void Animator::SetBoneLocalRotation(HumanBodyBones bone, Quaternion localRotation) {
    if (!InRange(bone)) return;
    humanoid_.pose[static_cast<std::size_t>(Index(bone))] = localRotation.normalized();
    humanoid_.posedStale = true;
}

Quaternion Animator::GetBoneLocalRotation(HumanBodyBones bone) const {
    if (!InRange(bone)) return Quaternion::identity;
    return humanoid_.pose[static_cast<std::size_t>(Index(bone))];
}

void Animator::Evaluate() {
    HumanoidState& h = humanoid_;
    // The rig as resolved for this object, without a call; a new object resolves it again.
    if (!(h.resolved && h.resolvedObject == gameObject() ? h.human : ResolveBones())) return;
    // A copy still on its source's object has no word of its own yet.
    if (!h.notices.word) HookBones(h);
    std::uint32_t changed = h.polled;
    if (h.notices.word) changed |= Transform::NoticeBits(h.notices.word);
    if (h.posedStale) {
        for (std::size_t i = 0; i < h.pose.size(); ++i) h.posed[i] = h.pose[i].normalized();
        h.posedStale = false;
        changed = kEveryBone;
    }
    for (; changed; changed &= changed - 1) {
        const auto i = static_cast<std::size_t>(std::countr_zero(changed));
        Transform* bone = h.bones[i].Get();
        // Only a bone something else has turned since is written: writing the same bits again would
        // change nothing but its change stamp.
        if (bone && !(Bits(bone->localRotation()) == Bits(h.posed[i]))) bone->SetLocalRotation(h.pose[i]);
    }
    // The writes above set their own bits; whatever turns a bone from here on (the IK pass, later
    // scripts) is read next time.
    if (h.notices.word) Transform::NoticeBits(h.notices.word) = 0;
    // An object found bare stays so until a receiver is made: no call for it.
    if (h.bareObject && h.bareObject == gameObject() && h.bareAt == AnimatorIKReceiver::madeCount()) return;
    RunIKPass();
}

void Animator::RunIKPass() {
    GameObject* object = gameObject();
    if (!object) return;
    HumanoidState& h = humanoid_;
    // An object's receivers come only with a receiver made: found bare, it stays bare until then.
    const std::uint64_t made = AnimatorIKReceiver::madeCount();
    if (h.bareObject == object && h.bareAt == made) return;
    object->GetComponents(h.receivers);
    if (h.receivers.empty()) {
        h.bareObject = object;
        h.bareAt = made;
        return;
    }
    h.bareObject = nullptr;
    const Ref<Animator> self(this);
    h.inIKPass = true;
    for (AnimatorIKReceiver* receiver : h.receivers) {
        const auto* behaviour = dynamic_cast<const Behaviour*>(receiver);
        if (behaviour && !behaviour->isActiveAndEnabled()) continue;
        try {
            receiver->OnAnimatorIK(*this, 0);
        } catch (...) {
            Debug::LogCurrentException();
        }
        if (!self) break;
    }
    h.inIKPass = false;
    if (self) ApplyIKGoals();
}

}  // namespace engine
