#pragma once
// A fresh runtime with logs captured and an actor on a rig built in code: arms along +-x, +z
// forward, a weapon socket in each hand pointing forward, and a grip on the right socket where the
// off hand belongs.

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

    Actor MakeActor(const char* name = "actor", bool human = true) {
        Actor actor;
        actor.object = GameObject::Create(name);
        auto controller = std::make_shared<engine::AnimatorController>("Actor");
        controller->AddState(0, "Idle", 1.0f, true);
        actor.animator = actor.object->AddComponent<engine::Animator>(controller);
        if (!human) return actor;
        actor.animator->SetAvatar(engine::BuildHumanoidRig(*actor.object->transform()));
        // Elbows a little bent, as an idle clip holds them.
        actor.animator->SetBoneLocalRotation(HumanBodyBones::RightLowerArm, Quaternion::Euler(0.0f, -30.0f, 0.0f));
        actor.animator->SetBoneLocalRotation(HumanBodyBones::LeftLowerArm, Quaternion::Euler(0.0f, 30.0f, 0.0f));
        actor.weaponR = Socket("WeaponR", actor.Bone(HumanBodyBones::RightHand), {0.05f, 0.0f, 0.0f});
        actor.weaponL = Socket("WeaponL", actor.Bone(HumanBodyBones::LeftHand), {-0.05f, 0.0f, 0.0f});
        actor.grip = Socket("Grip", actor.weaponR, {-0.08f, -0.02f, 0.3f});
        return actor;
    }

    static Transform* Socket(const char* name, Transform* parent, Vector3 localPosition) {
        Transform* socket = GameObject::Create(name, parent)->transform();
        socket->SetLocalPosition(localPosition);
        socket->SetRotation(Quaternion::identity);
        return socket;
    }
};

}  // namespace rigtest
