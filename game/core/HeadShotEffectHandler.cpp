/*
 * Awake stores each part's local position and OnEnable writes it back, matching the two lists by
 * index.
 */
#include "game/core/HeadShotEffectHandler.h"

#include "engine/object/CloneMap.h"

void HeadShotEffectHandler::Awake() {
    objectPos.clear();
    for (const engine::Ref<engine::Transform>& part : ResetObjects) {
        // A missing part still gets a zero entry, so later parts keep their index.
        objectPos.push_back(part ? part->localPosition() : engine::Vector3());
    }
}

void HeadShotEffectHandler::OnEnable() {
    for (std::size_t i = 0; i < ResetObjects.size() && i < objectPos.size(); ++i) {
        if (engine::Transform* part = ResetObjects[i].Get()) part->SetLocalPosition(objectPos[i]);
    }
}

void HeadShotEffectHandler::OnAfterClone(const engine::Component&, const engine::CloneMap& map) {
    for (engine::Ref<engine::Transform>& part : ResetObjects) part = map.Remap(part);
}
