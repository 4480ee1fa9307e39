/*
 * Checks that instantiating a weapon template redirects its transform references to the copy's own
 * children, and that unloading the copy clears two of the three without touching the template.
 */
#include <gtest/gtest.h>

#include "RigFixture.h"
#include "engine/object/Object.h"
#include "game/battle/movement/ShooterWeapon.h"

namespace rigtest {
namespace {

using ShooterWeaponTest = RigTest;

TEST_F(ShooterWeaponTest, ACopyPointsIntoItsOwnWeaponAndUnloadLetsGoOfGripAndMuzzle) {
    GameObject* weapon = GameObject::CreateTemplate("Weapons/Rifle");
    auto* settings = weapon->AddComponent<ShooterWeapon>();
    settings->handIKTarget = GameObject::Create("Grip", weapon->transform())->transform();
    settings->muzzle = GameObject::Create("Muzzle", weapon->transform())->transform();
    settings->aimReference = GameObject::Create("Aim", weapon->transform())->transform();

    GameObject* copy = engine::Object::Instantiate(weapon);
    auto* copied = copy->GetComponent<ShooterWeapon>();
    // A reference still aimed at the template would be set as well, so being set is not enough:
    // each must also lie under the copy.
    for (const engine::Ref<Transform>* ref : {&copied->handIKTarget, &copied->muzzle, &copied->aimReference}) {
        ASSERT_TRUE(*ref);
        EXPECT_TRUE((*ref)->IsChildOf(copy->transform()));
    }
    copied->Unload();
    EXPECT_FALSE(copied->handIKTarget);
    EXPECT_FALSE(copied->muzzle);
    // The aim reference survives Unload, so only the other two have to be checked for absence
    // afterwards.
    EXPECT_TRUE(copied->aimReference);
    EXPECT_TRUE(settings->handIKTarget) << "the template keeps its own";
}

}  // namespace
}  // namespace rigtest
