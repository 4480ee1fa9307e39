// The animator side of the controller: the weapon sets and their parameters, layers and aim state.

#include <string>

#include "ControllerFixture.h"
#include "game/battle/bullets/BulletAgent.h"

namespace controllertest {
namespace {

// One weapon set and what the controller must hold after it: animator parameters, the weights of
// two layers, and the aim fields.
struct SetCase {
    const char* name;
    WeaponBodyType body;
    WeaponType type;
    int bodyParam, typeParam;
    float actions, partial;
    bool armed;
    // The kept values start as false and 12: an unarmed set must not touch them.
    bool aiming;
    bool faceMoveDir;
    float turnAngle;
    bool reloadingCleared;
};

class WeaponSets : public ControllerTest, public ::testing::WithParamInterface<SetCase> {};

// Values that differ from the expected results are written first, so an unchanged field cannot
// pass for a written one. The speeds, for instance, start at 3 and must come back as 1 in every
// set.
TEST_P(WeaponSets, WriteTheirParametersLayersAndAimState) {
    const SetCase& c = GetParam();
    Agent* hero = ReadyHero();
    AgentController& motor = *hero->Controller();
    engine::Animator& anim = *motor.animator();
    motor.IsAiming = false;
    motor.IsFaceMoveDir = false;
    motor.AimTurnAngle = 12;
    anim.SetBool("Reloading", true);
    anim.SetFloat("AttackSpeed", 3);
    anim.SetFloat("ReloadSpeed", 3);
    engine::Transform* grip = agenttest::Child(hero->gameObject(), "Grip")->transform();

    motor.UpdateWeaponWeight(nullptr, c.body, c.type, grip, true);

    EXPECT_EQ(anim.GetInteger("WeaponBodyType"), c.bodyParam);
    EXPECT_EQ(anim.GetInteger("WeaponType"), c.typeParam);
    EXPECT_FLOAT_EQ(anim.GetLayerWeight(anim.GetLayerIndex("WeaponActions")), c.actions);
    EXPECT_FLOAT_EQ(anim.GetLayerWeight(anim.GetLayerIndex("PartialActions")), c.partial);
    EXPECT_EQ(anim.GetBool("Armed"), c.armed);
    EXPECT_EQ(motor.IsAiming, c.aiming);
    EXPECT_EQ(motor.IsFaceMoveDir, c.faceMoveDir);
    EXPECT_FLOAT_EQ(motor.AimTurnAngle, c.turnAngle);
    // Only the None and Shield sets clear a running reload; the unarmed grenade set leaves it on.
    EXPECT_EQ(anim.GetBool("Reloading"), !c.reloadingCleared);
    EXPECT_FLOAT_EQ(anim.GetFloat("AttackSpeed"), 1);
    EXPECT_FLOAT_EQ(anim.GetFloat("ReloadSpeed"), 1);
    // The grip becomes the hand target for armed sets only, although it is passed in all cases.
    EXPECT_EQ(motor.handIKTarget.Get() == grip, c.armed);
}

using B = WeaponBodyType;
using T = WeaponType;
// A grenade type moves the weight from WeaponActions to PartialActions. With a melee body it also
// writes body parameter 2 instead of 4, while the turn angle stays the melee one, 0. A shield
// counts as unarmed, so its pistol type is written as 0.
INSTANTIATE_TEST_SUITE_P(
    Table, WeaponSets,
    ::testing::Values(SetCase{"Pistol", B::Pistol, T::Pistol, 1, 1, 1, 0, true, true, false, 30, false},
                      SetCase{"Rifle", B::Rifle, T::Rifle, 2, 2, 1, 0, true, true, false, 30, false},
                      SetCase{"Gatling", B::Gatling, T::Gatling, 3, 8, 1, 0, true, true, false, 30, false},
                      SetCase{"Melee", B::Melee, T::Melee, 4, 5, 1, 0, true, true, false, 0, false},
                      SetCase{"GrenadeBody", B::Grenade, T::Shotgun, 6, 3, 1, 0, true, true, false, 0, false},
                      SetCase{"RifleThrowingGrenades", B::Rifle, T::Grenade, 2, 7, 0, 1, true, true, false, 30, false},
                      SetCase{"MeleeThrowingGrenades", B::Melee, T::Grenade, 2, 7, 0, 1, true, true, false, 0, false},
                      SetCase{"None", B::None, T::None, 0, 0, 0, 0, false, false, true, 12, true},
                      SetCase{"Shield", B::Shield, T::Pistol, 0, 0, 0, 0, false, false, true, 12, true},
                      SetCase{"UnarmedGrenade", B::None, T::Grenade, 0, 7, 0, 1, false, false, true, 12, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The first weapon is taken without force because none is set yet. The second is then ignored as a
// whole, so body parameter 2 stays, until the forced call replaces both the weapon and the
// parameter (4).
TEST_F(ControllerTest, ASecondMainWeaponReplacesTheSetOnlyWhenForced) {
    Agent* hero = ReadyHero();
    AgentController& motor = *hero->Controller();
    auto* first = agenttest::Child(hero->gameObject(), "First")->AddComponent<BulletAgent>();
    auto* second = agenttest::Child(hero->gameObject(), "Second")->AddComponent<BulletAgent>();
    motor.UpdateWeaponWeight(first, B::Rifle, T::Rifle, nullptr, false);
    motor.UpdateWeaponWeight(second, B::Melee, T::Melee, nullptr, false);
    EXPECT_EQ(motor.LastMainWeapon.Get(), first);
    EXPECT_EQ(motor.animator()->GetInteger("WeaponBodyType"), 2);
    motor.UpdateWeaponWeight(second, B::Melee, T::Melee, nullptr, true);
    EXPECT_EQ(motor.LastMainWeapon.Get(), second);
    EXPECT_EQ(motor.animator()->GetInteger("WeaponBodyType"), 4);
    // Resetting drops the remembered weapon too, not just the animator values.
    motor.ResetWeaponWeight();
    EXPECT_FALSE(motor.LastMainWeapon);
    EXPECT_EQ(motor.animator()->GetInteger("WeaponBodyType"), 0);
}

}  // namespace
}  // namespace controllertest
