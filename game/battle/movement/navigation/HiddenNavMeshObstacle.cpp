/*
 * Mirrors the obstacle on the parent object onto an engine obstacle of its own. Enabling copies
 * settings and position and then subscribes to the partner and to the hidden translation;
 * disabling ends the subscriptions. Update covers moves that raise no event: it watches the
 * transform's changed flag, which the class clears after its own writes.
 */
#include "game/battle/movement/navigation/HiddenNavMeshObstacle.h"

#include "engine/object/GameObject.h"
#include "game/battle/movement/navigation/CustomNavMesh.h"
#include "game/battle/movement/navigation/CustomNavMeshObstacle.h"

CustomNavMeshObstacle* HiddenNavMeshObstacle::CustomObstacle() {
    // The partner is looked for on the direct parent only, and the result is null when there is no
    // parent or it has no such component.
    if (CustomNavMeshObstacle* cached = customObstacle.Get()) return cached;
    engine::Transform* parent = transform()->parent();
    CustomNavMeshObstacle* found = parent ? parent->gameObject()->GetComponent<CustomNavMeshObstacle>() : nullptr;
    customObstacle = found;
    return found;
}

engine::NavMeshObstacle* HiddenNavMeshObstacle::Obstacle() {
    if (engine::NavMeshObstacle* cached = obstacle_.Get()) return cached;
    engine::NavMeshObstacle* found = GetComponent<engine::NavMeshObstacle>();
    if (found) {
        // Only an obstacle found on the object takes the settings here; a new one gets them from
        // UpdateObstacle, which calls this method first and then copies.
        if (CustomNavMeshObstacle* partner = CustomObstacle()) {
            CustomNavMeshObstacle::TransferObstacleValues(*partner, *found);
        }
    } else {
        found = gameObject()->AddComponent<engine::NavMeshObstacle>();
    }
    obstacle_ = found;
    return found;
}

void HiddenNavMeshObstacle::SetCustomObstacle(CustomNavMeshObstacle* value) { customObstacle = value; }

void HiddenNavMeshObstacle::OnCustomEnable() {
    CustomNavMeshObstacle* partner = CustomObstacle();
    if (!partner) {
        // A twin without a partner has nothing to mirror and removes itself. The return must
        // follow directly, as the component may not be used after its destruction.
        engine::Object::DestroyImmediate(this);
        return;
    }
    if (!partner->enabled()) gameObject()->SetActive(false);
    UpdateObstacle();
    UpdatePosition();
    TrySubscribe();
}

void HiddenNavMeshObstacle::OnCustomDisable() { TryUnsubscribe(); }

// Does nothing if enabling has already subscribed, since `subscribed` guards against adding the
// callbacks twice.
void HiddenNavMeshObstacle::Start() { TrySubscribe(); }

void HiddenNavMeshObstacle::Update() {
    engine::Transform* t = transform();
    if (!t->hasChanged()) return;
    if (CustomNavMeshObstacle* partner = CustomObstacle()) {
        t->SetParent(partner->transform(), true);
        t->SetPosition(partner->transform()->position() + CustomNavMesh::HiddenTranslation());
    }
    // Cleared last, because the two writes above mark the transform as changed too and would bring
    // the next Update back here.
    t->SetHasChanged(false);
}

void HiddenNavMeshObstacle::UpdateObstacle() {
    CustomNavMeshObstacle* partner = CustomObstacle();
    engine::NavMeshObstacle* own = Obstacle();
    if (partner && own) CustomNavMeshObstacle::TransferObstacleValues(*partner, *own);
}

void HiddenNavMeshObstacle::UpdatePosition() {
    CustomNavMeshObstacle* partner = CustomObstacle();
    if (!partner) return;
    transform()->SetPosition(partner->transform()->position() + CustomNavMesh::HiddenTranslation());
    // The move just made is the twin's own, so the flag is cleared and Update does not place it
    // again.
    transform()->SetHasChanged(false);
}

void HiddenNavMeshObstacle::TrySubscribe() {
    if (subscribed) return;
    CustomNavMeshObstacle* partner = CustomObstacle();
    if (!partner) return;
    // The callbacks hold a reference and test it, so a late call after the twin is destroyed has
    // no effect.
    const engine::Ref<HiddenNavMeshObstacle> self(this);
    changeToken_ = partner->onChange.Add([self] {
        if (self) self->UpdateObstacle();
    });
    // Size changes arrive through onChange as well.
    centerToken_ = partner->onCenterChange.Add([self] {
        if (self) self->UpdatePosition();
    });
    translationToken_ = CustomNavMesh::SubscribeHiddenTranslationUpdate([self] {
        if (self) self->UpdatePosition();
    });
    // Kept apart from customObstacle, which SetCustomObstacle may replace, so the tokens go back
    // to the lists that issued them.
    subscribedTo_ = partner;
    subscribed = true;
}

void HiddenNavMeshObstacle::TryUnsubscribe() {
    if (!subscribed) return;
    if (CustomNavMeshObstacle* partner = subscribedTo_.Get()) {
        partner->onChange.Remove(changeToken_);
        partner->onCenterChange.Remove(centerToken_);
    }
    // Done even if the partner is gone, as this subscription is not held by the partner.
    CustomNavMesh::UnsubscribeHiddenTranslationUpdate(translationToken_);
    changeToken_ = centerToken_ = translationToken_ = 0;
    subscribed = false;
}
