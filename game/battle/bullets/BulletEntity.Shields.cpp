// Shield bullets and charged-shield managers: their answers to the hits their owner takes, the
// manager's charge origins and its recharging.

#include <string>

#include "engine/base/Debug.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/bullets/BulletEntity.h"
#include "game/battle/bullets/ShieldChargeOrigin.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/GamePoolManager.h"
#include "game/server/GameHelper.h"

namespace Game::Weapon {

namespace {

using engine::Vector3;

// The attacker when it is still there: an actor whose object went away neither aims nor gets a bounce.
Agent* Live(Agent* attacker) { return engine::IsAlive(attacker) ? attacker : nullptr; }

// The table is indexed by how many origins there are: entry 0 serves a single origin, and a count
// of 3 reads entry 2. A count below 1 or past the table's end gives null, and the callers then
// leave the origins where they stand.
const std::vector<Vector3>* Placements(const BulletEntityData& data, int count) {
    if (count < 1 || !data.ShieldChargeOriginOffsets) return nullptr;
    const auto& entries = *data.ShieldChargeOriginOffsets;
    if (static_cast<std::size_t>(count) > entries.size()) return nullptr;
    return &entries[static_cast<std::size_t>(count - 1)].Offsets;
}

}  // namespace

// Answers -1 when this bullet does not cover the hit, otherwise ClampDamage. A plain shield covers
// every hit; a charged-shield manager covers by angle and pays with charges.
int BulletEntity::OnShieldHandler(Agent* attacker, IBullet*) {
    if (!hot_->Data) return -1;
    // ShieldInvulTime is in thousandths: 500 gives a window of 0.5.
    const float window = ShieldInvulTime * 0.001f;
    if (hot_->Data->isShield) {
        // shieldActiveCount counts windows, not hits: a hit inside a running window neither adds
        // to it nor extends the time. The Shield triggers below still run for that hit.
        if (!isShieldActived) {
            isShieldActived = true;
            ++shieldActiveCount;
            shieldInvlTime = window;
        }
        DoEventTriggers(BulletEventPlace::Shield, hot_->Owner.Get(), 0);
        return ClampDamage;
    }
    if (!hot_->Data->isChargedShieldManager) return -1;

    attacker = Live(attacker);
    const Agent* holder = Holder ? Holder.Get() : hot_->Owner.Get();
    Vector3 toAttacker;
    // Without a living attacker or a holder there is no direction to test, so the angle rule is
    // skipped and the hit can be covered from any side.
    if (attacker && holder) {
        toAttacker = attacker->FeetPosition() - holder->FeetPosition();
        // The angle is unsigned, so chargedShieldAngle reaches to each side of the holder's
        // forward: 60 covers an arc of 120.
        if (Vector3::Angle(holder->Forward(), toAttacker) > hot_->Data->chargedShieldAngle) return -1;
    }
    // Tested before the window, so once the last charge is spent, further hits get -1 even while
    // the window it opened is running.
    if (shieldCharges < 1) return -1;
    // Inside a window a hit is covered for nothing.
    if (isShieldActived) return ClampDamage;

    isShieldActived = true;
    shieldInvlTime = window;
    --shieldCharges;
    // The charge is taken from the last origin that has one left: with 1, 1 and 0 remaining, the
    // middle origin pays. The test before the decrement lets the unsigned index stop at 0 without
    // wrapping.
    for (std::size_t i = shieldChargeOrigins.size(); i-- > 0;) {
        ShieldChargeOrigin* origin = shieldChargeOrigins[i].Get();
        if (origin && origin->RemainChargeTimes > 0) {
            origin->SubChargeTimes();
            break;
        }
    }
    if (shieldCharges < 1) ShowChargedShieldEffect(false);

    // toAttacker is only filled in when both attacker and holder exist, hence the same two tests
    // here. If the two stand on the same spot the vector has no direction to look along, and the
    // bullet's own rotation is used.
    if (hot_->Data->isChargeShieldBounceBullet && hot_->Data->BounceBulletPrefab && attacker && holder) {
        const engine::Quaternion facing = toAttacker.sqrMagnitude() > 0 ? engine::Quaternion::LookRotation(toAttacker)
                                                                        : Rotation();
        SpawnChild(hot_->Data->BounceBulletPrefab.Get(), hot_->Data->BounceBulletDataId, true, Origin.Get(),
                   SpawnPos(nullptr, false, false), facing, Anchor.Get(), TargetRotation, nullptr, 15, 0, 0, 0, false);
    }
    return ClampDamage;
}

// Stats of a missing owner count as 0. With an owner amount of 1, an Amount of 2, an amountPower
// of 0 and an owner power of 1 the result is (1 + 2) * (0 + 1 + 1) = 6. A result of 0 or less
// makes the spawn loops do nothing.
int BulletEntity::ShieldChargeOriginCount() const {
    const Agent* owner = hot_->Owner.Get();
    const int ownerAmount = owner && owner->StatsInfo ? owner->StatsInfo->amount : 0;
    const int ownerPower = owner && owner->StatsInfo ? owner->StatsInfo->amountPower : 0;
    return (ownerAmount + Amount) * (amountPower + ownerPower + 1);
}

namespace {

// A pooled origin under the manager, fed by it; none (logged) when the template has no origin.
ShieldChargeOrigin* SpawnOrigin(BulletEntity& manager) {
    engine::GameObject* prefab = manager.Hot().Data ? manager.Hot().Data->shieldChargeOriginPrefab.Get() : nullptr;
    if (!prefab) {
        engine::Debug::LogWarning("Charged shield " + std::to_string(manager.BulletId()) + " has no charge origin template");
        return nullptr;
    }
    engine::Transform* instance = GamePoolManager::instance.Spawn(prefab, manager.Position(), manager.Rotation(), true);
    if (!instance) return nullptr;
    auto* origin = instance->gameObject()->GetComponent<ShieldChargeOrigin>();
    if (!origin) {
        engine::Debug::LogWarning("Charge origin template " + prefab->name + " carries no ShieldChargeOrigin");
        // The instance came from the pool, so it goes back there before the failure is reported.
        GamePoolManager::instance.Despawn(instance, 0, true);
        return nullptr;
    }
    // An instanced bullet offers no transform to hang the origin on, so its origin stays
    // unparented.
    if (engine::Transform* own = manager.IsInstanced() ? nullptr : manager.transform.Get()) instance->SetParent(own, true);
    manager.shieldChargeOrigins.emplace_back(origin);
    origin->Init(BulletRef(&manager));
    origin->AddMaxChargeTiems(manager.Charges);
    return origin;
}

}  // namespace

// Can be run again on the same manager: the old origins and effect are released first, so they
// don't pile up.
void BulletEntity::InitChargedShieldManager() {
    ShowChargedShieldEffect(false);
    ReleaseChargedShieldParts();
    const int count = ShieldChargeOriginCount();
    const std::vector<Vector3>* placements = hot_->Data ? Placements(*hot_->Data, count) : nullptr;
    for (int i = 0; i < count; ++i) {
        ShieldChargeOrigin* origin = SpawnOrigin(*this);
        // The list may end up shorter than the count.
        if (!origin) break;
        if (placements && static_cast<std::size_t>(i) < placements->size()) {
            origin->transform()->SetPosition(Position() + (*placements)[static_cast<std::size_t>(i)]);
        }
    }
    // Starts the recharge clock now, so the first recharge waits a full period.
    lastShieldChargeOriginLightTime = GameWorld::GameTime;
}

// Only adds origins. When the count has dropped, the surplus ones stay.
void BulletEntity::UpdateChargeOriginsOnInfoChanged() {
    // A manager that got no origins has no first one to compare with, and gets none now.
    if (shieldChargeOrigins.empty() || !hot_->Data) return;
    // The first origin speaks for all: its maximum decides below whether they are raised to the
    // new Charges. If it is gone it counts as 0, so any positive Charges passes.
    const ShieldChargeOrigin* first = shieldChargeOrigins.front().Get();
    const int firstMax = first ? first->MaxChargeTimes : 0;
    const int count = ShieldChargeOriginCount();
    while (static_cast<int>(shieldChargeOrigins.size()) < count) {
        if (!SpawnOrigin(*this)) break;
    }
    // Looked up by the origins really present, not by the wanted count: if 5 were wanted and only
    // 4 exist, the layout for 4 is used.
    if (const std::vector<Vector3>* placements = Placements(*hot_->Data, static_cast<int>(shieldChargeOrigins.size()))) {
        for (std::size_t i = 0; i < placements->size() && i < shieldChargeOrigins.size(); ++i) {
            if (ShieldChargeOrigin* origin = shieldChargeOrigins[i].Get()) {
                origin->transform()->SetPosition(Position() + (*placements)[i]);
            }
        }
    }
    if (firstMax < Charges) {
        for (const auto& ref : shieldChargeOrigins) {
            if (ShieldChargeOrigin* origin = ref.Get()) origin->AddMaxChargeTiems(Charges);
        }
    }
}

// Runs down the hit window, then relights at most one dark origin per call.
void BulletEntity::UpdateChargedShieldManager() {
    if (isShieldActived) {
        shieldInvlTime -= GameHelper::deltaTime();
        if (shieldInvlTime <= 0) isShieldActived = false;
    }
    const float now = GameWorld::GameTime;
    if (!HasDarkShieldChargeOrigin()) {
        // While no origin is dark the clock is kept at the present, so an origin that goes dark
        // waits a full period instead of profiting from the time before.
        lastShieldChargeOriginLightTime = now;
        return;
    }
    const Agent* owner = hot_->Owner.Get();
    float recharge = 0;
    if (!owner || !owner->IsNoCoolDown()) {
        const float stat = owner && owner->StatsInfo ? owner->StatsInfo->cooldown : 1.0f;
        const float factor = owner ? owner->GetCoolDownFactor() : 0.0f;
        // Stat, Cooldown and factor are added, then scale Interval, which is in thousandths: (1 +
        // 0.5 + 0) * 4000 * 0.001 = 6. An owner without cooldown leaves recharge at 0, which
        // relights one origin on each call.
        recharge = (stat + Cooldown + factor) * Interval * 0.001f;
    }
    if (now - lastShieldChargeOriginLightTime < recharge) return;
    lastShieldChargeOriginLightTime = now;
    // Searches from the front, whereas a hit takes its charge from the back. Three dark origins
    // need three periods.
    for (const auto& ref : shieldChargeOrigins) {
        ShieldChargeOrigin* origin = ref.Get();
        if (origin && !origin->isLight()) {
            origin->ToLight();
            break;
        }
    }
}

// Only ever switches the effect on; hiding it is left to the hit that spends the last charge and
// to InitChargedShieldManager.
void BulletEntity::AddShieldCharge(int charge) {
    shieldCharges += charge;
    if (shieldCharges > 0) ShowChargedShieldEffect(true);
}

// References whose origin is gone are passed over, so they cannot keep the recharge clock running.
bool BulletEntity::HasDarkShieldChargeOrigin() const {
    for (const auto& ref : shieldChargeOrigins) {
        if (const ShieldChargeOrigin* origin = ref.Get(); origin && !origin->isLight()) return true;
    }
    return false;
}

// The effect is spawned the first time it has to be shown and then only toggled. Hiding one that
// was never spawned does nothing.
void BulletEntity::ShowChargedShieldEffect(bool shown) {
    engine::Transform* effect = chargedShieldEffectInst.Get();
    if (!effect) {
        engine::GameObject* prefab = hot_->Data ? hot_->Data->chargedShieldEffect.Get() : nullptr;
        if (!shown || !prefab) return;
        effect = GamePoolManager::instance.Spawn(prefab, Position(), Rotation(), true);
        if (!effect) return;
        if (engine::Transform* own = IsInstanced() ? nullptr : transform.Get()) effect->SetParent(own, true);
        chargedShieldEffectInst = effect;
    }
    if (effect->gameObject()->activeSelf() != shown) effect->gameObject()->SetActive(shown);
}

// The references are dropped along with the despawn, so a second call cannot return the same
// pooled objects again.
void BulletEntity::ReleaseChargedShieldParts() {
    for (const auto& ref : shieldChargeOrigins) {
        if (ShieldChargeOrigin* origin = ref.Get()) GamePoolManager::instance.Despawn(origin->transform(), 0, true);
    }
    shieldChargeOrigins.clear();
    if (engine::Transform* effect = chargedShieldEffectInst.Get()) GamePoolManager::instance.Despawn(effect, 0, true);
    chargedShieldEffectInst.Reset();
}

}  // namespace Game::Weapon
