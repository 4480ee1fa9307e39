/*
 * Gives a visible surface its mesh and renderer, and keeps a hidden child surface in step with its
 * enabled state. Enabling reuses the child twin if there is one and builds it otherwise, while
 * disabling only renames and switches off the twin, which leaves it there for the next enable. The
 * mesh is held both in `mesh` and in the mesh filter, and SetMesh writes both before it tells the
 * listeners.
 */
#include "game/battle/movement/navigation/CustomNavMeshSurface.h"

#include "engine/object/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/movement/navigation/ComponentExtensions.h"
#include "game/battle/movement/navigation/HiddenNavMeshSurface.h"

namespace {
const std::string kHidden = "(Hidden) ";
const std::string kUnused = "(Unused) ";
}  // namespace

engine::MeshFilter* CustomNavMeshSurface::Filter() {
    if (engine::MeshFilter* cached = meshFilter.Get()) return cached;
    engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
    // Only a filter added here is given the stored mesh; one that was already on the object keeps
    // its own, which Mesh() can then adopt.
    if (!filter) {
        filter = gameObject()->AddComponent<engine::MeshFilter>();
        filter->sharedMesh = mesh;
    }
    meshFilter = filter;
    return filter;
}

std::shared_ptr<engine::Mesh> CustomNavMeshSurface::Mesh() {
    if (!mesh) mesh = Filter()->sharedMesh;
    return mesh;
}

void CustomNavMeshSurface::SetMesh(std::shared_ptr<engine::Mesh> value) {
    mesh = std::move(value);
    // Both copies are set before the event, so a listener that reads either one gets the new mesh.
    Filter()->sharedMesh = mesh;
    onMeshUpdate.Invoke();
}

HiddenNavMeshSurface* CustomNavMeshSurface::HiddenSurface() {
    if (HiddenNavMeshSurface* cached = hiddenSurface.Get()) return cached;
    HiddenNavMeshSurface* found = ComponentExtensions::GetComponentInImmediateChildren<HiddenNavMeshSurface>(*this);
    hiddenSurface = found;
    return found;
}

void CustomNavMeshSurface::SetHiddenSurface(HiddenNavMeshSurface* value) { hiddenSurface = value; }

void CustomNavMeshSurface::OnCustomEnable() {
    if (!GetComponent<engine::MeshRenderer>()) gameObject()->AddComponent<engine::MeshRenderer>();
    TryCreatingHiddenSurface();
}

void CustomNavMeshSurface::OnCustomDisable() { TryDisablingHiddenSurface(); }

void CustomNavMeshSurface::TryCreatingHiddenSurface() {
    if (HiddenNavMeshSurface* twin = HiddenSurface()) {
        twin->gameObject()->name = kHidden + gameObject()->name;
        twin->gameObject()->SetActive(true);
        twin->SetEnabled(true);
        return;
    }
    engine::GameObject* object = engine::GameObject::Create(kHidden + gameObject()->name, transform());
    object->transform()->SetLocalPositionAndRotation(engine::Vector3::zero, engine::Quaternion::identity);
    object->transform()->SetLocalScale(engine::Vector3::one);
    object->isStatic = gameObject()->isStatic;
    // The component goes on last, when the object already has its place, scale and static flag.
    hiddenSurface = object->AddComponent<HiddenNavMeshSurface>();
}

void CustomNavMeshSurface::TryDisablingHiddenSurface() {
    HiddenNavMeshSurface* twin = HiddenSurface();
    if (!twin) return;
    twin->gameObject()->name = kUnused + gameObject()->name;
    twin->gameObject()->SetActive(false);
    twin->SetEnabled(false);
}
