#pragma once
// A fresh runtime with logs captured and an actor on a rig built in code (+z forward), its elbows a
// little bent: arms out along +-x, or held forward as when aiming. A weapon socket in each hand
// points forward, and a grip on the right socket marks where the off hand belongs.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/base/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/object/Transform.h"

namespace rigtest {

using engine::GameObject;
using engine::HumanBodyBones;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

inline bool HasNaN(Quaternion q) { return std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z) || std::isnan(q.w); }

struct Actor {
    GameObject* object = nullptr;
    engine::Animator* animator = nullptr;
    Transform* weaponR = nullptr;
    Transform* weaponL = nullptr;
    Transform* grip = nullptr;
    Transform* Bone(HumanBodyBones bone) const { return animator->GetBoneTransform(bone); }
};

class RigTest : public ::testing::Test {
protected:
    engine::LogCapture logs;
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();

    Actor MakeActor(const char* name = "actor", bool human = true, bool armsForward = false) {
        Actor actor;
        actor.object = GameObject::Create(name);
        auto controller = std::make_shared<engine::AnimatorController>("Actor");
        controller->AddState(0, "Idle", 1.0f, true);
        actor.animator = actor.object->AddComponent<engine::Animator>(controller);
        if (!human) return actor;
        actor.animator->SetAvatar(engine::BuildHumanoidRig(*actor.object->transform()));
        engine::Animator& a = *actor.animator;
        if (armsForward) {
            a.SetBoneLocalRotation(HumanBodyBones::RightUpperArm, Quaternion::Euler(0.0f, -90.0f, 0.0f));
            a.SetBoneLocalRotation(HumanBodyBones::LeftUpperArm, Quaternion::Euler(0.0f, 90.0f, 0.0f));
            a.SetBoneLocalRotation(HumanBodyBones::RightLowerArm, Quaternion::Euler(0.0f, -20.0f, 0.0f));
            a.SetBoneLocalRotation(HumanBodyBones::LeftLowerArm, Quaternion::Euler(0.0f, 20.0f, 0.0f));
        } else {
            a.SetBoneLocalRotation(HumanBodyBones::RightLowerArm, Quaternion::Euler(0.0f, -30.0f, 0.0f));
            a.SetBoneLocalRotation(HumanBodyBones::LeftLowerArm, Quaternion::Euler(0.0f, 30.0f, 0.0f));
        }
        a.Evaluate();
        actor.weaponR = Socket("WeaponR", actor.Bone(HumanBodyBones::RightHand), {0.0f, 0.0f, 0.05f});
        actor.weaponL = Socket("WeaponL", actor.Bone(HumanBodyBones::LeftHand), {0.0f, 0.0f, 0.05f});
        actor.grip = Socket("Grip", actor.weaponR, {-0.25f, -0.02f, -0.2f});
        return actor;
    }

    static Transform* Socket(const char* name, Transform* parent, Vector3 offset) {
        Transform* socket = GameObject::Create(name, parent)->transform();
        // Placed in world terms: forward along +z wherever the hand points.
        socket->SetPosition(parent->position() + offset);
        socket->SetRotation(Quaternion::identity);
        return socket;
    }
};

}  // namespace rigtest
