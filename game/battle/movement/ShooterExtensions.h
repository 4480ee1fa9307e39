#pragma once
// Small stateless helpers of the shooter controllers: layers, children by name, angles, box sizes and
// collection copies.

#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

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

    // ---- Collections ----
    // A new array of both in order; an absent `arrayToAppend` throws std::invalid_argument
    // ("The appended object cannot be null").
    template <class T>
    static std::vector<T> Append(const std::vector<T>& arrayInitial, const std::vector<T>* arrayToAppend) {
        if (!arrayToAppend) throw std::invalid_argument("The appended object cannot be null");
        std::vector<T> joined;
        joined.reserve(arrayInitial.size() + arrayToAppend->size());
        joined.insert(joined.end(), arrayInitial.begin(), arrayInitial.end());
        joined.insert(joined.end(), arrayToAppend->begin(), arrayToAppend->end());
        return joined;
    }
    // A new list with the same items (an absent list stays absent).
    template <class T>
    static std::optional<std::vector<T>> vCopy(const std::optional<std::vector<T>>& list) { return list; }
    // A new list of the array's items; empty for an absent array.
    template <class T>
    static std::vector<T> vToList(const std::vector<T>* array) { return array ? *array : std::vector<T>{}; }
    template <class T>
    static std::vector<T> vToArray(const std::vector<T>& list) { return list; }
};
