#pragma once
// One charge origin of a charged-shield manager: a small object riding on the manager bullet that
// lights up when the manager recharges it, giving the manager its charges, and goes dark once they
// are spent. Unlit and dark both count as dark for recharging.

#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "game/battle/bullets/BulletRef.h"

class ShieldChargeOrigin : public engine::MonoBehaviour {
public:
    // Shown while unlit, and also while dark.
    engine::Ref<engine::GameObject> NormalGo;
    engine::Ref<engine::GameObject> LightGo;
    engine::Ref<engine::GameObject> DarkGo;
    // Charges the origin gives each time it lights, and those not yet spent.
    int MaxChargeTimes = 0;
    int RemainChargeTimes = 0;
    Game::Weapon::BulletRef chargedShieldManager;

    bool isLight() const { return RemainChargeTimes > 0; }
    // Unlit, with no charges, feeding `manager`.
    void Init(Game::Weapon::BulletRef manager);
    // Lights with its maximum, which the manager gains.
    void ToLight();
    // Spends one charge; the last one turns it dark.
    void SubChargeTimes();
    void ToDark();
    // A lit origin gives the manager what a higher maximum adds at once.
    void AddMaxChargeTiems(int targetMaxTimes);

protected:
    // A copy's parts point at the copy's children.
    void OnAfterClone(const engine::Component& source, const engine::CloneMap& map) override;

private:
    void AddToManager(int charge);
};
