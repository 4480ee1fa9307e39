#include "game/battle/flow/SurvivalPropBase.h"

#include <unordered_map>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/bullets/BulletEventPlace.h"
#include "game/battle/bullets/EffectAnchor.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/flow/IPropMaster.h"
#include "game/battle/flow/SurvivalRewardType.h"
#include "game/core/BatchPool.h"
#include "game/core/GamePoolManager.h"
#include "game/server/GameHelper.h"

namespace {

using CacheMap = std::map<int, float>;

struct PropCache {
    std::unordered_map<PropAction, CacheMap> byAction;
    // Entries of removed props, kept for the next ones: props come and go every frame of a battle, and
    // filing one allocates nothing once the battle has warmed up.
    std::vector<CacheMap::node_type> spare;
};

// Never destroyed: a battle torn down while the process exits still clears it.
PropCache& TheCache() {
    static PropCache* cache = new PropCache;
    return *cache;
}

std::unordered_map<PropAction, CacheMap>& Cache() { return TheCache().byAction; }
std::vector<CacheMap::node_type>& SpareEntries() { return TheCache().spare; }

}  // namespace

// ---- Cache ----

void SurvivalPropBase::AddToCache(PropAction action, int id) {
    CacheMap& filed = Cache()[action];
    if (const auto found = filed.find(id); found != filed.end()) {
        found->second = GameWorld::GameTime;
        return;
    }
    std::vector<CacheMap::node_type>& spare = SpareEntries();
    if (spare.empty()) {
        filed.emplace(id, GameWorld::GameTime);
        return;
    }
    CacheMap::node_type entry = std::move(spare.back());
    spare.pop_back();
    entry.key() = id;
    entry.mapped() = GameWorld::GameTime;
    filed.insert(std::move(entry));
}

void SurvivalPropBase::RemoveFromCache(PropAction action, int id) {
    const auto found = Cache().find(action);
    if (found == Cache().end()) return;
    if (CacheMap::node_type entry = found->second.extract(id)) SpareEntries().push_back(std::move(entry));
}

const std::map<int, float>* SurvivalPropBase::GetPropsFromCache(PropAction action) {
    const auto found = Cache().find(action);
    return found == Cache().end() ? nullptr : &found->second;
}

void SurvivalPropBase::ClearCache() {
    Cache().clear();
    SpareEntries().clear();
}

// ---- Lifecycle ----

void SurvivalPropBase::Awake() {
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    if (!body) body = gameObject()->AddComponent<engine::Rigidbody>();
    Rig = body;
    body->isKinematic = true;
    UniqueId = BatchId();
}

void SurvivalPropBase::PrepareAsleep(const PropInfo& row) {
    if (!Info) Info = std::make_shared<PropInfo>(row.Clone());
    if (!GetComponent<engine::Rigidbody>()) gameObject()->AddComponent<engine::Rigidbody>();
    // And its entry in the cache, for when every prop made ahead lies on the ground at once, in the
    // table of its action, which the first prop of that action would otherwise make mid-battle.
    Cache().try_emplace(row.Action);
    CacheMap entry{{0, 0.0f}};
    SpareEntries().push_back(entry.extract(entry.begin()));
}

void SurvivalPropBase::OnEnable() {
    Register<SurvivalPropBase>();
    BatchPool<SurvivalPropBase>::Register(this);
}

void SurvivalPropBase::OnDisable() {
    UnRegister<SurvivalPropBase>();
    BatchPool<SurvivalPropBase>::Unregister(this);
}

int SurvivalPropBase::BatchId() const { return gameObject() ? gameObject()->GetInstanceID() : GetInstanceID(); }

void SurvivalPropBase::Init(const PropInfo& info, IPropMaster* master) {
    // A pooled prop copies the row into its own record of an earlier life (no allocation once warm),
    // unless a pick that is still landing holds that record.
    if (Info && Info.use_count() == 1) *Info = info;
    else Info = std::make_shared<PropInfo>(info.Clone());
    BodyRadius = Info->PickRadius;
    isDead = IsPicking = IsActing = false;
    ++life;
    Master = master;
    if (master) master->OnPropAdded(*this);
    // A pooled prop filed under an earlier row leaves that entry first.
    if (filedAs) RemoveFromCache(*filedAs, BatchId());
    filedAs = Info->Action;
    AddToCache(*filedAs, BatchId());
    dropTime = GameWorld::GameTime;
}

void SurvivalPropBase::OnUpdate() {
    engine::Transform* self = transform();
    const engine::Vector3 at = self->position();
    if (at.y > 0) return;
    if (engine::Rigidbody* body = Rig.Get()) {
        body->isKinematic = true;
        body->velocity = engine::Vector3::zero;
    }
    self->SetPosition({at.x, 0.1f, at.z});
}

// ---- Picking and removal ----

void SurvivalPropBase::BasePick() {
    if (IPropMaster* master = Master) master->OnPropRemoved(*this, nullptr);
    if (GameWorld* world = GameWorld::Instance()) world->OnPlayerPicked(this);
    ForceDestroy();
}

void SurvivalPropBase::DoPick(Agent*, engine::Transform*) { BasePick(); }

void SurvivalPropBase::DoPickResource(Agent* agent, engine::Transform*, bool sendPickTriggers) {
    if (IPropMaster* master = Master) master->OnPropRemoved(*this, nullptr);
    if (GameWorld* world = GameWorld::Instance()) world->OnPlayerPicked(this);
    if (sendPickTriggers && engine::IsAlive(agent)) {
        agent->DoAgentEventTriggers(nullptr, BulletEventPlace::Pick, this, 0);
    }
    ForceDestroy();
}

void SurvivalPropBase::ForceDestroy() {
    if (IPropMaster* master = Master) {
        Master = nullptr;
        master->OnPropDestroyed(*this);
    }
    ForceDespawn();
    if (!Info) return;
    if (filedAs) {
        RemoveFromCache(*filedAs, BatchId());
        filedAs.reset();
    }
    if (!Info->GlobalCountKey.empty()) {
        if (GameWorld* world = GameWorld::Instance()) world->RemoveGlobalCountProp(Info->GlobalCountKey, this);
    }
}

void SurvivalPropBase::ForceDespawn() {
    Master = nullptr;
    isDead = true;
    engine::GameObject* object = gameObject();
    if (!object) return;
    if (GamePoolManager::instance.IsSpawned(transform())) {
        GamePoolManager::instance.Despawn(object, 0, false);
    } else {
        // Not from the pool (placed by hand): it leaves the battle's registries all the same.
        object->SetActive(false);
    }
}

// ---- Target and tip ----

engine::Vector3 SurvivalPropBase::FeetPosition() const { return transform()->position(); }

engine::Vector3 SurvivalPropBase::BodyPosition() const { return transform()->position() + engine::Vector3::up; }

engine::Quaternion SurvivalPropBase::Orientation() const { return transform()->rotation(); }

engine::Vector3 SurvivalPropBase::Forward() const { return transform()->forward(); }

bool SurvivalPropBase::GetAnchor(std::string_view name, engine::Transform*& anchor) const {
    anchor = GameHelper::FindChildByRecursion(transform(), name);
    return anchor != nullptr;
}

bool SurvivalPropBase::GetAnchor(EffectAnchor name, engine::Transform*& anchor) const {
    return GetAnchor(json_record::EnumName(name), anchor);
}

int SurvivalPropBase::OnHurt(Agent*, IBullet*, engine::Vector3, engine::Vector3, bool, bool, const std::vector<int>*,
                             bool) {
    if (!isDead) ForceDestroy();
    return 0;
}

std::shared_ptr<const engine::Sprite> SurvivalPropBase::Icon() const {
    return GameHelper::GetRewardIcon(SurvivalRewardType::Prop, Info ? Info->Id : 0, -1);
}
