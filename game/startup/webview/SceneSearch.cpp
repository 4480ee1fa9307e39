/*
 * Gathers the scenes into one list, then hands their components to the caller's test root by root.
 * The first acceptance ends the whole search.
 */
#include "game/startup/webview/SceneSearch.h"

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/SceneManager.h"

namespace UI::WebViewPopup {

void FindComponent(const std::function<bool(engine::Component*)>& take, engine::Scene* also, bool includeInactive) {
    std::vector<engine::Scene*> scenes;
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) scenes.push_back(engine::SceneManager::GetSceneAt(i));
    // Added last, so a match in a loaded scene wins over one in the kept scene.
    if (also) scenes.push_back(also);
    std::vector<engine::Component*> components;
    for (engine::Scene* scene : scenes) {
        if (!scene) continue;
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            root->GetComponentsInChildren(components, includeInactive);
            for (engine::Component* component : components) {
                if (take(component)) return;
            }
        }
    }
}

}  // namespace UI::WebViewPopup
