#pragma once
// The mount an actor rides or carries, on the mount's own pooled object. A ridden mount carries its
// rider (the rider stands at BindPoint and takes the mount's turn); a carried widget follows the
// actor to its MountWidgetPoint. The movement controller rams enemies with a ridden mount.

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "game/data/EquipInfo.h"

class Agent;

class MountController : public engine::MonoBehaviour {
public:
    MountController() = default;
    MountController(const MountController& other) = default;

    // ---- Set on the template ----
    // Where the rider sits on a ridden mount.
    engine::Ref<engine::GameObject> BindPoint;
    // Carried by the actor (it follows the actor) instead of ridden (the actor follows it).
    bool IsWidget = false;
    // The rider's animator "MoveType" while riding.
    int OwnerAnimatorRideParam = 0;
    // Gives the mount's body radius and the shape of its ramming cast.
    engine::Ref<engine::Collider> Collider;

    // ---- Runtime ----
    engine::Ref<Agent> Owner;
    std::shared_ptr<EquipInfo> MountInfo;
    float BodyRadius = 0;
    // Rams it can still deal before it breaks.
    float Durability = 0;

    // The damage factor of a ram.
    float Attack() const { return 1; }
    // The mount's facing on the ground plane.
    engine::Vector3 Forward() const;

    // Takes the owner and the record: durability from the record, body radius from the collider (half
    // the largest side of a box, a sphere's radius; the owner's radius for any other shape).
    void Init(Agent* owner, std::shared_ptr<EquipInfo> record);
    // Puts a widget at the owner's widget point, or the owner at a ridden mount's bind point.
    void Follow();

protected:
    void LateUpdate() override { Follow(); }
    void OnAfterClone(const engine::Component& source, const engine::CloneMap& map) override;
};
