#pragma once
// A walkable surface of the visible world. Its hidden twin, a child object, carries the same mesh
// at the hidden translation, drawn with the hidden surface material while RenderHidden is on.

#include <memory>

#include "engine/object/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/battle/movement/navigation/CustomBehaviour.h"
#include "game/battle/movement/navigation/Notifications.h"

class HiddenNavMeshSurface;

class CustomNavMeshSurface : public CustomBehaviour {
public:
    std::shared_ptr<engine::Mesh> mesh;
    engine::Ref<engine::MeshFilter> meshFilter;
    engine::Ref<HiddenNavMeshSurface> hiddenSurface;
    Notifications onMeshUpdate;

    std::shared_ptr<engine::Mesh> Mesh();
    void SetMesh(std::shared_ptr<engine::Mesh> value);
    HiddenNavMeshSurface* HiddenSurface();
    void SetHiddenSurface(HiddenNavMeshSurface* value);

    void TryCreatingHiddenSurface();
    void TryDisablingHiddenSurface();

protected:
    void OnCustomEnable() override;
    void OnCustomDisable() override;
    void OnCustomDestroy() override {}

private:
    engine::MeshFilter* Filter();
};
