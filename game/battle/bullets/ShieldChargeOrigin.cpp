/*
 * Switches a charge origin between its looks and counts its unspent charges. After Init,
 * AddMaxChargeTiems sets the maximum that ToLight fills up to, and SubChargeTimes counts down
 * until ToDark. The manager is told of charges gained here, not of those spent.
 */
#include "game/battle/bullets/ShieldChargeOrigin.h"

#include "game/battle/bullets/BulletEntity.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& part, bool shown) {
    if (engine::GameObject* object = part.Get()) object->SetActive(shown);
}

}  // namespace

void ShieldChargeOrigin::Init(Game::Weapon::BulletRef manager) {
    MaxChargeTimes = 0;
    RemainChargeTimes = 0;
    chargedShieldManager = manager;
    Show(NormalGo, true);
    Show(LightGo, false);
    Show(DarkGo, false);
}

void ShieldChargeOrigin::ToLight() {
    Show(NormalGo, false);
    Show(LightGo, true);
    Show(DarkGo, false);
    RemainChargeTimes = MaxChargeTimes;
    AddToManager(MaxChargeTimes);
}

void ShieldChargeOrigin::SubChargeTimes() {
    --RemainChargeTimes;
    // A call on a dark origin also ends here, which puts the count back to 0.
    if (RemainChargeTimes <= 0) ToDark();
}

void ShieldChargeOrigin::ToDark() {
    Show(DarkGo, true);
    Show(LightGo, false);
    Show(NormalGo, true);
    RemainChargeTimes = 0;
}

void ShieldChargeOrigin::AddMaxChargeTiems(int targetMaxTimes) {
    // Lit with 2 of 3 left, a new maximum of 5 leaves 4 and gives the manager 2. A lower maximum
    // takes nothing back.
    if (isLight() && targetMaxTimes > MaxChargeTimes) {
        const int added = targetMaxTimes - MaxChargeTimes;
        RemainChargeTimes += added;
        AddToManager(added);
    }
    MaxChargeTimes = targetMaxTimes;
}

void ShieldChargeOrigin::AddToManager(int charge) {
    // Once the manager's life has ended the handle reads empty and the charge is dropped.
    if (Game::Weapon::BulletEntity* manager = chargedShieldManager.Get()) manager->AddShieldCharge(charge);
}

void ShieldChargeOrigin::OnAfterClone(const engine::Component& source, const engine::CloneMap& map) {
    engine::MonoBehaviour::OnAfterClone(source, map);
    NormalGo = map.Remap(NormalGo);
    LightGo = map.Remap(LightGo);
    DarkGo = map.Remap(DarkGo);
}
