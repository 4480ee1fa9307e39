/*
 * Sizes a mount from its record and collider, then couples its transform with its owner's after
 * each frame's updates. IsWidget decides which of the two is moved. Init has to set Owner first,
 * as Follow does nothing without one.
 */
#include "game/battle/actor/MountController.h"

#include <algorithm>
#include <cmath>

#include "engine/object/CloneMap.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/battle/actor/Agent.h"

engine::Vector3 MountController::Forward() const {
    engine::Vector3 forward = transform()->forward();
    // Height is dropped before normalizing, so a mount on a slope still gives a full-length ground
    // direction.
    forward.y = 0;
    return forward.normalized();
}

void MountController::Init(Agent* owner, std::shared_ptr<EquipInfo> record) {
    Owner = owner;
    MountInfo = std::move(record);
    Durability = MountInfo ? static_cast<float>(MountInfo->durability) : 0.0f;
    // Starts from the owner's radius, which stays when the collider is neither box nor sphere.
    BodyRadius = owner ? owner->BodyRadius : 0.0f;
    engine::Collider* collider = Collider.Get();
    if (auto* box = dynamic_cast<engine::BoxCollider*>(collider)) {
        const engine::Vector3 size = box->size();
        // A box of 2 by 1 by 4 gives a radius of 2.
        BodyRadius = std::max({std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)}) * 0.5f;
    } else if (auto* sphere = dynamic_cast<engine::SphereCollider*>(collider)) {
        BodyRadius = sphere->radius();
    }
}

void MountController::Follow() {
    Agent* owner = Owner.Get();
    if (!owner) return;
    if (IsWidget) {
        if (engine::GameObject* point = owner->MountWidgetPoint.Get()) transform()->SetPosition(point->transform()->position());
        transform()->SetRotation(owner->transform()->rotation());
        return;
    }
    // Without a bind point the rider keeps its position but still takes the mount's turn.
    if (engine::GameObject* point = BindPoint.Get()) owner->transform()->SetPosition(point->transform()->position());
    owner->transform()->SetRotation(transform()->rotation());
}

void MountController::OnAfterClone(const engine::Component&, const engine::CloneMap& map) {
    BindPoint = map.Remap(BindPoint);
    Collider = map.Remap(Collider);
}
