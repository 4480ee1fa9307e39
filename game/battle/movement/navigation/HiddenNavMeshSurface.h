#pragma once
// The hidden twin of a walkable surface: follows its mesh, the render switch and the hidden
// translation by notifications, and its own transform's changed flag once a frame.

#include "engine/object/Ref.h"
#include "game/battle/movement/navigation/CustomBehaviour.h"

class CustomNavMeshSurface;

class HiddenNavMeshSurface : public CustomBehaviour {
public:
    bool subscribed = false;
    engine::Ref<CustomNavMeshSurface> customSurface;

    CustomNavMeshSurface* CustomSurface();
    void SetCustomSurface(CustomNavMeshSurface* value);

    void UpdateMesh();
    void UpdateVisibility();
    void UpdatePosition();
    void TrySubscribe();
    void TryUnsubscribe();

protected:
    void OnCustomEnable() override;
    void OnCustomDisable() override;
    void Start() override;
    void Update() override;

private:
    engine::Ref<CustomNavMeshSurface> subscribedTo_;
    int meshToken_ = 0;
    int renderToken_ = 0;
    int translationToken_ = 0;
};
