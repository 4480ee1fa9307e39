#pragma once
// Small stateless helpers of the shooter controllers: layers, children by name, angles and box sizes.

#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace engine {
class BoxCollider;
}

class ShooterExtensions {
public:
    // The object's layer and, depth first, its descendants'.
    static void SetLayerRecursively(engine::GameObject* obj, int layer);
    // Bit `layer` of the mask, the layer taken modulo 32.
    static bool ContainsLayer(int layermask, int layer);
    // The active flag of each direct child.
    static void SetActiveChildren(engine::GameObject* gameObjet, bool value);
    // `me` when it has the name, else the first match depth first among the children in order.
    static engine::Transform* FindChildByNameRecursive(engine::Transform* me, std::string_view name);
    // Whether the search by `target`'s name under `me` finds `target` itself.
    static bool isChild(engine::Transform* me, const engine::Transform* target);
    // Each component above 180 loses 360, each below -180 gains 360, once.
    static engine::Vector3 NormalizeAngle(engine::Vector3 eulerAngle);
    static engine::Vector3 Difference(engine::Vector3 vector, engine::Vector3 otherVector) { return otherVector - vector; }
    // Wrapped by 360 into [-360, 360], then clamped to [min, max]; an infinite angle is clamped at once.
    static float ClampAngle(float angle, float min, float max);
    // The box's size times its transform's world scale, per axis.
    static engine::Vector3 BoxSize(const engine::BoxCollider& boxCollider);
};
