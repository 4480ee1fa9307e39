/*
 * Walks transform hierarchies to find or switch children, and does angle and size arithmetic in
 * degrees and world units.
 */
#include "game/battle/movement/ShooterExtensions.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "game/server/GameHelper.h"

void ShooterExtensions::SetLayerRecursively(engine::GameObject* obj, int layer) { GameHelper::SetLayer(obj, layer, true); }

bool ShooterExtensions::ContainsLayer(int layermask, int layer) {
    // A shift count taken modulo 32, negative layers too.
    return ((static_cast<unsigned>(layermask) >> (static_cast<unsigned>(layer) & 31u)) & 1u) != 0;
}

void ShooterExtensions::SetActiveChildren(engine::GameObject* gameObjet, bool value) {
    if (!gameObjet) return;
    engine::Transform* parent = gameObjet->transform();
    for (int i = 0; i < parent->childCount(); ++i) parent->GetChild(i)->gameObject()->SetActive(value);
}

engine::Transform* ShooterExtensions::FindChildByNameRecursive(engine::Transform* me, std::string_view name) {
    if (!me) return nullptr;
    if (me->gameObject()->name == name) return me;
    for (int i = 0; i < me->childCount(); ++i) {
        // The first match ends the whole search, so one deep under child 0 wins over a direct
        // child at index 1.
        if (engine::Transform* found = FindChildByNameRecursive(me->GetChild(i), name)) return found;
    }
    return nullptr;
}

bool ShooterExtensions::isChild(engine::Transform* me, const engine::Transform* target) {
    if (!target) return false;
    return FindChildByNameRecursive(me, target->gameObject()->name) == target;
}

engine::Vector3 ShooterExtensions::NormalizeAngle(engine::Vector3 eulerAngle) {
    // 270 becomes -90 and -190 becomes 170, while 180 and -180 stay. With one correction, the
    // result lies in [-180, 180] only for inputs within [-540, 540].
    const auto normalize = [](float angle) {
        if (angle > 180) return angle - 360;
        if (angle < -180) return angle + 360;
        return angle;
    };
    return engine::Vector3(normalize(eulerAngle.x), normalize(eulerAngle.y), normalize(eulerAngle.z));
}

float ShooterExtensions::ClampAngle(float angle, float min, float max) {
    // Wrapping an infinite angle would never end, nor would one so large that a step of 360 no
    // longer changes it; the remainder stands in for those.
    if (std::isfinite(angle)) {
        // fmod keeps the sign and leaves less than 360 in size, so the loop has nothing left to
        // do. Smaller angles take the loop: 725 goes to 365, then to 5.
        if (std::fabs(angle) > 1e6f) angle = std::fmod(angle, 360.0f);
        while (angle < -360 || angle > 360) angle += angle < -360 ? 360.0f : -360.0f;
    }
    // std::clamp requires min not to exceed max.
    return std::clamp(angle, min, max);
}

engine::Vector3 ShooterExtensions::BoxSize(const engine::BoxCollider& boxCollider) {
    return engine::Vector3::Scale(boxCollider.size(), boxCollider.transform()->lossyScale());
}
