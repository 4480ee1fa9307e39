/*
 * Checks that the arm of a hero is turned toward the aim point only while it holds a shooting
 * weapon. The rig goes on the template before the hero is made, since the hero's own animator is
 * taken from it. Each weapon then gets one frame, after which the arm's transform is compared with
 * the rotation the animator holds for that bone, so a difference means something turned the arm
 * after the animation.
 */
#include <gtest/gtest.h>

#include "ControllerFixture.h"
#include "engine/animation/Humanoid.h"
#include "game/battle/bullets/BulletAgent.h"
#include "game/battle/movement/BodyTrack.h"

namespace controllertest {
namespace {

using engine::HumanBodyBones;

TEST_F(ControllerTest, AHeroWithAShootingWeaponAimsItsArmAfterEveryFrameAndOnlyThen) {
    engine::GameObject* hero = templates[0].Get();
    auto* animator = hero->GetComponent<engine::Animator>();
    animator->SetAvatar(engine::BuildHumanoidRig(*hero->transform()));
    Agent* actor = ReadyHero();
    AgentController& motor = *actor->Controller();
    ASSERT_TRUE(motor.aimPose.bodyTrack);
    ASSERT_TRUE(motor.aimPose.aimAngleReference);
    engine::Animator* live = motor.animator();
    engine::Transform* arm = live->GetBoneTransform(HumanBodyBones::RightUpperArm);
    motor.WeaponR = engine::GameObject::Create("WeaponR", live->GetBoneTransform(HumanBodyBones::RightHand))->transform();
    motor.aimPose.aimReference = motor.WeaponR;
    motor.AimPosition = motor.aimPose.aimAngleReference->position() + Vector3(-1.0f, 0.5f, 3.0f);

    struct Case {
        const char* name;
        WeaponBodyType body;
        bool turns;
    };
    for (const Case& c : {Case{"melee", WeaponBodyType::Melee, false}, Case{"rifle", WeaponBodyType::Rifle, true}}) {
        SCOPED_TRACE(c.name);
        auto* weapon = agenttest::Child(actor->gameObject(), c.name)->AddComponent<BulletAgent>();
        weapon->weaponBodyType = c.body;
        // Both cases pass the same WeaponType, so only the body type decides the result.
        motor.UpdateWeaponWeight(weapon, c.body, WeaponType::Rifle, nullptr, true);
        StepFrames(1);
        EXPECT_EQ(arm->localRotation() != live->GetBoneLocalRotation(HumanBodyBones::RightUpperArm), c.turns);
    }
}

}  // namespace
}  // namespace controllertest
