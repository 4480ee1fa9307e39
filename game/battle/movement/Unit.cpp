#include "game/battle/movement/Unit.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/BatchPool.h"
#include "game/server/GameHelper.h"

namespace {

engine::Rigidbody* KinematicBody(engine::GameObject& object) {
    engine::Rigidbody* body = object.GetOrAddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    return body;
}

}  // namespace

void Unit::Init(const TroopInfo& info) {
    troopInfo = info;
    Health = MaxHealth = info.HP();
    isShaking = false;
    IsDroppingOff = false;
}

// ---- Creation ----

void Unit::Awake() {
    UniqueId = AgentUtils::NextUniqueId();
    GameHelper::SetLayer(gameObject(), GameHelper::ObstacleLayer, true);
    IsPropDropped = false;
    Health = MaxHealth = 2;
    baseCollider = gameObject()->GetComponent<engine::Collider>();
    CollectParts();
    initPos = transform()->localPosition();
    initRot = transform()->localRotation();
    if (GameWorld* world = GameWorld::Instance()) world->OnUnitSpawned(this);
}

void Unit::CollectParts() {
    // A copied unit wakes again: its lists describe the copy, not the original.
    childRigs.clear();
    childPos.clear();
    childRots.clear();
    childColliders.clear();
    subMeshRenderes.clear();
    rig.Reset();
    const auto addPart = [this](engine::GameObject& part) {
        childRigs.emplace_back(KinematicBody(part));
        childPos.push_back(part.transform()->localPosition());
        childRots.push_back(part.transform()->localRotation());
    };
    engine::GameObject& self = *gameObject();
    if (self.CompareTag("Barrel")) {
        std::vector<engine::MeshRenderer*> meshes;
        self.GetComponentsInChildren(meshes, true);
        for (engine::MeshRenderer* mesh : meshes) {
            subMeshRenderes.emplace_back(mesh);
            engine::GameObject& part = *mesh->gameObject();
            addPart(part);
            if (engine::Collider* collider = part.GetComponent<engine::Collider>()) childColliders.emplace_back(collider);
        }
    } else {
        const engine::Transform& own = *transform();
        for (int i = 0; i < own.childCount(); ++i) {
            engine::GameObject& child = *own.GetChild(i)->gameObject();
            if (child.GetComponent<engine::Collider>()) addPart(child);
        }
    }
    if (childRigs.empty()) rig = KinematicBody(self);
}

void Unit::OnEnable() {
    Register<Unit>();
    BatchPool<Unit>::Register(this);
}

void Unit::OnDisable() {
    UnRegister<Unit>();
    BatchPool<Unit>::Unregister(this);
}

// ---- Target ----

engine::Vector3 Unit::FeetPosition() const { return transform()->position(); }
engine::Vector3 Unit::BodyPosition() const { return transform()->position() + engine::Vector3::up; }
engine::Quaternion Unit::Orientation() const { return transform()->rotation(); }
engine::Vector3 Unit::Forward() const { return transform()->forward(); }

bool Unit::GetAnchor(std::string_view name, engine::Transform*& anchor) const {
    anchor = GameHelper::FindChildByRecursion(transform(), name);
    return anchor != nullptr;
}

bool Unit::GetAnchor(EffectAnchor name, engine::Transform*& anchor) const {
    return GetAnchor(json_record::EnumName(name), anchor);
}

int Unit::OnHurt(Agent*, IBullet*, engine::Vector3, engine::Vector3, bool isDrop, bool, const std::vector<int>*,
                 bool isTool) {
    if (isDead || !isTool || (troopInfo && troopInfo->IsInvincible)) return 0;
    if (--Health > 0) return 0;
    isDead = true;
    IsDroppingOff = !isDrop;
    return 1;
}

void Unit::ForceDespawn() { engine::Object::Destroy(gameObject()); }
