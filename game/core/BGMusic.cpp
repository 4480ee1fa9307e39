/*
 * On start, the object is moved to the scene that survives loading, then the active objects tagged
 * "BGMusic" are gathered from the loaded scenes. The kept scene is searched first, so the
 * longest-lived object leads the list and the second one found is destroyed.
 */
#include "game/core/BGMusic.h"

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"

namespace {

constexpr const char* kTag = "BGMusic";

void CollectTagged(engine::GameObject* object, std::vector<engine::GameObject*>& found) {
    // An inactive object's children are inactive in the hierarchy too, so the whole branch can be
    // skipped.
    if (!object->activeInHierarchy()) return;
    if (object->CompareTag(kTag)) found.push_back(object);
    engine::Transform* transform = object->transform();
    for (int i = 0; i < transform->childCount(); ++i) CollectTagged(transform->GetChild(i)->gameObject(), found);
}

}  // namespace

void BGMusic::Start() {
    engine::Object::DontDestroyOnLoad(gameObject());
    // The kept scene holds this object now, and any older one, in the order they arrived.
    engine::Scene* kept = gameObject()->scene();
    std::vector<engine::Scene*> scenes;
    if (kept) scenes.push_back(kept);
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
        engine::Scene* scene = engine::SceneManager::GetSceneAt(i);
        // The kept scene must not be listed twice: a lone object would then fill both of the first
        // two places and be destroyed as its own duplicate.
        if (scene && scene != kept) scenes.push_back(scene);
    }
    std::vector<engine::GameObject*> tagged;
    for (engine::Scene* scene : scenes) {
        for (engine::GameObject* root : scene->GetRootGameObjects()) CollectTagged(root, tagged);
    }
    // With an older object A and a newcomer B the list is A, B, and B goes. A single entry means
    // there is nothing to remove.
    if (tagged.size() > 1) engine::Object::Destroy(tagged[1]);
}
