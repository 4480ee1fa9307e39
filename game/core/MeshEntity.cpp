/*
 * Enters the object into its render group when enabled and takes it out when disabled; group 0 or
 * a missing manager makes both do nothing.
 */
#include "game/core/MeshEntity.h"

#include "engine/object/CloneMap.h"
#include "game/core/RenderEntitiyManager.h"

void MeshEntity::Awake() {
    if (!meshRenderer) meshRenderer = engine::Ref<engine::MeshRenderer>(GetComponent<engine::MeshRenderer>());
}

void MeshEntity::OnEnable() {
    RenderEntitiyManager* manager = RenderEntitiyManager::Instance();
    if (_renderGroupId == 0 || !manager) return;
    manager->Register(gameObject(), false, _renderGroupId);
    manager->Add(this);
    // The group draws the object from here on, so its own renderer would draw it twice.
    if (engine::MeshRenderer* renderer = meshRenderer.Get()) renderer->enabled = false;
}

void MeshEntity::OnDisable() {
    RenderEntitiyManager* manager = RenderEntitiyManager::Instance();
    if (_renderGroupId == 0 || !manager) return;
    manager->Del(this);
}

void MeshEntity::OnAfterClone(const engine::Component&, const engine::CloneMap& map) {
    // Copied references still name the source's parts until remapped.
    _root = map.Remap(_root);
    meshRenderer = map.Remap(meshRenderer);
}
