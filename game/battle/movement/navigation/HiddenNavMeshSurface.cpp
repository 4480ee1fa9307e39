/*
 * Keeps a hidden object's mesh, renderer switch and position in step with a partner surface, which
 * is either set from outside or found on the parent object. Enabling pulls all three once and then
 * subscribes, so later changes arrive as notifications that call the same update methods. Update
 * handles the remaining case, a change of this object's own transform. Disabling drops the
 * subscriptions.
 */
#include "game/battle/movement/navigation/HiddenNavMeshSurface.h"

#include "engine/object/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/movement/navigation/CustomNavMesh.h"
#include "game/battle/movement/navigation/CustomNavMeshSurface.h"

CustomNavMeshSurface* HiddenNavMeshSurface::CustomSurface() {
    // The parent is searched only while the reference yields nothing, so a failed lookup is tried
    // again on the next call.
    if (CustomNavMeshSurface* cached = customSurface.Get()) return cached;
    engine::Transform* parent = transform()->parent();
    CustomNavMeshSurface* found = parent ? parent->gameObject()->GetComponent<CustomNavMeshSurface>() : nullptr;
    customSurface = found;
    return found;
}

void HiddenNavMeshSurface::SetCustomSurface(CustomNavMeshSurface* value) { customSurface = value; }

void HiddenNavMeshSurface::OnCustomEnable() {
    CustomNavMeshSurface* partner = CustomSurface();
    if (!partner) {
        // Without a partner there is nothing to mirror, so the component removes itself before
        // adding components or subscribing.
        engine::Object::DestroyImmediate(this);
        return;
    }
    if (!partner->enabled()) gameObject()->SetActive(false);
    if (!GetComponent<engine::MeshFilter>()) gameObject()->AddComponent<engine::MeshFilter>();
    if (!GetComponent<engine::MeshRenderer>()) {
        gameObject()->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(CustomNavMesh::HiddenSurfaceMaterial());
    }
    UpdateMesh();
    UpdateVisibility();
    UpdatePosition();
    TrySubscribe();
}

void HiddenNavMeshSurface::OnCustomDisable() { TryUnsubscribe(); }

// Does nothing if enabling already subscribed, since TrySubscribe returns early on its flag.
void HiddenNavMeshSurface::Start() { TrySubscribe(); }

void HiddenNavMeshSurface::Update() {
    engine::Transform* t = transform();
    if (!t->hasChanged()) return;
    if (CustomNavMeshSurface* partner = CustomSurface()) {
        t->SetParent(partner->transform(), true);
        t->SetPosition(partner->transform()->position() + CustomNavMesh::HiddenTranslation());
    }
    // Cleared last because the writes above move this transform too; a flag left set would repeat
    // the work next frame.
    t->SetHasChanged(false);
}

void HiddenNavMeshSurface::UpdateMesh() {
    CustomNavMeshSurface* partner = CustomSurface();
    engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
    if (partner && filter) filter->sharedMesh = partner->Mesh();
}

void HiddenNavMeshSurface::UpdateVisibility() {
    if (engine::MeshRenderer* renderer = GetComponent<engine::MeshRenderer>()) {
        renderer->enabled = CustomNavMesh::RenderHidden();
    }
}

void HiddenNavMeshSurface::UpdatePosition() {
    CustomNavMeshSurface* partner = CustomSurface();
    if (!partner) return;
    transform()->SetPosition(partner->transform()->position() + CustomNavMesh::HiddenTranslation());
    transform()->SetHasChanged(false);
}

void HiddenNavMeshSurface::TrySubscribe() {
    if (subscribed) return;
    CustomNavMeshSurface* partner = CustomSurface();
    if (!partner) return;
    // The handlers hold this reference and test it, so a call after the component is gone does
    // nothing.
    const engine::Ref<HiddenNavMeshSurface> self(this);
    meshToken_ = partner->onMeshUpdate.Add([self] {
        if (self) self->UpdateMesh();
    });
    renderToken_ = CustomNavMesh::SubscribeRenderHiddenUpdate([self] {
        if (self) self->UpdateVisibility();
    });
    translationToken_ = CustomNavMesh::SubscribeHiddenTranslationUpdate([self] {
        if (self) self->UpdatePosition();
    });
    // Remembered apart from customSurface, which SetCustomSurface may change: the mesh token has
    // to be removed from the list that issued it.
    subscribedTo_ = partner;
    subscribed = true;
}

void HiddenNavMeshSurface::TryUnsubscribe() {
    if (!subscribed) return;
    if (CustomNavMeshSurface* partner = subscribedTo_.Get()) partner->onMeshUpdate.Remove(meshToken_);
    CustomNavMesh::UnsubscribeRenderHiddenUpdate(renderToken_);
    CustomNavMesh::UnsubscribeHiddenTranslationUpdate(translationToken_);
    meshToken_ = renderToken_ = translationToken_ = 0;
    subscribed = false;
}
