/*
 * Keeps one offset between the visible world and the hidden navigation mesh, and runs mesh queries
 * across it. The static calls go through Instance(), which takes the stored component, then one
 * found in the loaded scenes, then a newly made one; the unsubscribe calls stop at Existing(), so
 * ending a subscription makes nothing. A setter stores its value before it invokes the matching
 * list, so a handler that reads back sees the new value. Destroying the singleton switches off the
 * surfaces, obstacles and agents that depend on it.
 */
#include "game/battle/movement/navigation/CustomNavMesh.h"

#include <vector>

#include "engine/base/Debug.h"
#include "engine/navigation/NavMesh.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "engine/object/Time.h"
#include "engine/object/Transform.h"
#include "game/battle/movement/navigation/CustomNavMeshAgent.h"
#include "game/battle/movement/navigation/CustomNavMeshObstacle.h"
#include "game/battle/movement/navigation/CustomNavMeshSurface.h"

namespace {

// A missing active scene counts as not loaded. Instance() asks this before creating, because a new
// object is placed in the active scene.
bool ActiveSceneLoaded() {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene && scene->isLoaded();
}

// Every T on the objects of the loaded scenes (inactive ones too when asked), scene by scene.
template <class T>
std::vector<T*> FindInLoadedScenes(bool includeInactive) {
    std::vector<T*> found;
    std::vector<T*> part;
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
        engine::Scene* scene = engine::SceneManager::GetSceneAt(i);
        if (!scene || !scene->isLoaded()) continue;
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            root->GetComponentsInChildren(part, includeInactive);
            found.insert(found.end(), part.begin(), part.end());
        }
    }
    return found;
}

void NoSingleton(const char* what) {
    engine::Debug::LogWarning(std::string("CustomNavMesh: no loaded scene to hold the singleton; ") + what);
}

}  // namespace

// A stored component that is gone or marked destroyed is passed over, and the first live one in
// scene order takes its place in the stored reference. Inactive objects are searched too, so a
// singleton on a switched-off object is found instead of being doubled.
CustomNavMesh* CustomNavMesh::Existing() {
    CustomNavMesh* stored = instance.Get();
    if (stored && !stored->IsDestroyed()) return stored;
    for (CustomNavMesh* found : FindInLoadedScenes<CustomNavMesh>(true)) {
        if (found->IsDestroyed()) continue;
        instance = found;
        return found;
    }
    return nullptr;
}

// Null when nothing exists and nothing can be made, so callers must have an answer ready for that
// case.
CustomNavMesh* CustomNavMesh::Instance() {
    if (CustomNavMesh* existing = Existing()) return existing;
    if (!ActiveSceneLoaded()) return nullptr;
    engine::GameObject* object = engine::GameObject::Create("CustomNavMesh (Singleton)");
    auto* made = object->AddComponent<CustomNavMesh>();
    // Stored at once, so the next call finds it without scanning the scenes.
    instance = made;
    object->transform()->SetAsFirstSibling();
    return made;
}

engine::Vector3 CustomNavMesh::HiddenTranslation() {
    CustomNavMesh* mesh = Instance();
    if (!mesh) {
        NoSingleton("the default hidden translation is used");
        return DefaultHiddenTranslation;
    }
    return mesh->hiddenTranslation;
}

void CustomNavMesh::SetHiddenTranslation(engine::Vector3 value) {
    CustomNavMesh* mesh = Instance();
    if (!mesh) {
        NoSingleton("the hidden translation is left as it is");
        return;
    }
    // An equal value ends here, so the handlers run for real changes alone.
    if (mesh->hiddenTranslation == value) return;
    mesh->hiddenTranslation = value;
    mesh->m_onHiddenTranslationUpdate.Invoke();
}

bool CustomNavMesh::RenderHidden() {
    CustomNavMesh* mesh = Instance();
    return mesh ? mesh->renderHidden : true;
}

void CustomNavMesh::SetRenderHidden(bool value) {
    CustomNavMesh* mesh = Instance();
    if (!mesh) {
        NoSingleton("the render switch is left as it is");
        return;
    }
    if (mesh->renderHidden == value) return;
    mesh->renderHidden = value;
    mesh->m_onRenderHiddenUpdate.Invoke();
}

// The list lives on the component, so the subscription ends with it: a singleton made later starts
// with empty lists.
int CustomNavMesh::SubscribeHiddenTranslationUpdate(std::function<void()> handler) {
    CustomNavMesh* mesh = Instance();
    return mesh ? mesh->m_onHiddenTranslationUpdate.Add(std::move(handler)) : 0;
}

void CustomNavMesh::UnsubscribeHiddenTranslationUpdate(int token) {
    if (CustomNavMesh* mesh = Existing()) mesh->m_onHiddenTranslationUpdate.Remove(token);
}

int CustomNavMesh::SubscribeRenderHiddenUpdate(std::function<void()> handler) {
    CustomNavMesh* mesh = Instance();
    return mesh ? mesh->m_onRenderHiddenUpdate.Add(std::move(handler)) : 0;
}

void CustomNavMesh::UnsubscribeRenderHiddenUpdate(int token) {
    if (CustomNavMesh* mesh = Existing()) mesh->m_onRenderHiddenUpdate.Remove(token);
}

// The member pointer picks the field to fill, so one body serves the four getters. The first
// successful read loads the material and later reads share it; null comes back without a singleton
// or when the load yields none.
std::shared_ptr<engine::Material> CustomNavMesh::LoadOnce(std::shared_ptr<engine::Material> CustomNavMesh::*slot,
                                                          const char* path) {
    CustomNavMesh* mesh = Instance();
    if (!mesh) return nullptr;
    // A missing one is looked for again at the next read.
    if (!(mesh->*slot)) mesh->*slot = engine::Material::Load(path);
    return mesh->*slot;
}

std::shared_ptr<engine::Material> CustomNavMesh::HiddenSurfaceMaterial() {
    return LoadOnce(&CustomNavMesh::hiddenSurfaceMaterial, "Materials/HiddenSurface");
}
std::shared_ptr<engine::Material> CustomNavMesh::HiddenAgentMaterial() {
    return LoadOnce(&CustomNavMesh::hiddenAgentMaterial, "Materials/HiddenAgent");
}
std::shared_ptr<engine::Material> CustomNavMesh::HiddenBlockingAgentMaterial() {
    return LoadOnce(&CustomNavMesh::hiddenBlockingAgentMaterial, "Materials/HiddenBlockingAgent");
}
std::shared_ptr<engine::Material> CustomNavMesh::HiddenObstacleMaterial() {
    return LoadOnce(&CustomNavMesh::hiddenObstacleMaterial, "Materials/HiddenObstacle");
}

bool CustomNavMesh::SamplePosition(engine::Vector3 sourcePosition, engine::NavMeshHit& hit, float maxDistance,
                                   int areaMask) {
    CustomNavMesh* mesh = Instance();
    if (!mesh) {
        NoSingleton("SamplePosition finds nothing");
        hit = engine::NavMeshHit{};
        return false;
    }
    // With the default translation, a source of (5, 0, 3) is sampled at (1005, 0, 3), and a hit at
    // (1006, 0, 3) is handed back as (6, 0, 3).
    const engine::Vector3 translation = mesh->hiddenTranslation;
    const bool found = engine::NavMesh::SamplePosition(sourcePosition + translation, hit, maxDistance, areaMask);
    // Done whatever the result, so the return value decides whether the position means anything.
    hit.position -= translation;
    return found;
}

bool CustomNavMesh::Raycast(engine::Vector3 sourcePosition, engine::Vector3 targetPosition, engine::NavMeshHit& hit,
                            int areaMask) {
    CustomNavMesh* mesh = Instance();
    if (!mesh) {
        NoSingleton("Raycast finds nothing");
        hit = engine::NavMeshHit{};
        return false;
    }
    // Both ends move by the same offset, so the ray keeps its length and direction. The result is
    // true when something stops it before the target.
    const engine::Vector3 translation = mesh->hiddenTranslation;
    const bool blocked =
        engine::NavMesh::Raycast(sourcePosition + translation, targetPosition + translation, hit, areaMask);
    hit.position -= translation;
    return blocked;
}

void CustomNavMesh::OnDestroy() {
    // Nothing is switched off in frame 0 or once the active scene is gone or unloading, when the
    // dependants are not left behind to run without a singleton.
    if (engine::Time::frameCount() == 0 || !ActiveSceneLoaded()) return;
    engine::Debug::LogWarning("CustomNavMesh singleton instance is being destroyed. Disabling all dependant components.");
    // Each search returns a finished list before the first SetEnabled, so hooks that run on
    // disabling do not disturb the loop. Components on inactive objects are left alone.
    for (auto* surface : FindInLoadedScenes<CustomNavMeshSurface>(false)) surface->SetEnabled(false);
    for (auto* obstacle : FindInLoadedScenes<CustomNavMeshObstacle>(false)) obstacle->SetEnabled(false);
    for (auto* agent : FindInLoadedScenes<CustomNavMeshAgent>(false)) agent->SetEnabled(false);
}
