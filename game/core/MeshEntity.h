#pragma once
// A scene object drawn by the instanced drawing of its render group instead of its own renderer
// (group 0: drawn by its own renderer). Batched by class, but it does not register with the batch
// update: it only joins and leaves its group as it is enabled and disabled.

#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/bullets/IEntity.h"
#include "game/core/BatchBehaviour.h"

class MeshEntity : public BatchBehaviour, public Game::Weapon::IEntity {
public:
    MeshEntity() = default;
    MeshEntity(const MeshEntity& other) = default;

    // Settings of the placed object.
    int _renderGroupId = 0;
    // Whose local scale is the member's scale.
    engine::Ref<engine::Transform> _root;
    // Its own renderer; found on the object when not set.
    engine::Ref<engine::MeshRenderer> meshRenderer;

    engine::Vector3 Position() const override { return transform()->position(); }
    void SetPosition(engine::Vector3 position) override { transform()->SetPosition(position); }
    engine::Quaternion Rotation() const override { return transform()->rotation(); }
    void SetRotation(engine::Quaternion rotation) override { transform()->SetRotation(rotation); }
    engine::Vector3 Forward() const override { return transform()->forward(); }
    engine::Vector3 Scale() const override { return _root ? _root->localScale() : engine::Vector3::one; }
    int RenderGroupId() const override { return _renderGroupId; }
    engine::Transform* Root() const override { return _root.Get(); }
    bool IsActived() const override { return gameObject()->activeInHierarchy(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterClone(const engine::Component& source, const engine::CloneMap& map) override;
};
