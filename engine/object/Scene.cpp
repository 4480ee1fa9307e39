/*
 * Hands out a scene's root objects as raw pointers in list order; one overload refills the
 * caller's vector, so its capacity can serve repeated calls.
 */
#include "engine/object/Scene.h"

#include "engine/object/GameObject.h"

namespace engine {

Scene::Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}

Scene::~Scene() = default;

void Scene::GetRootGameObjects(std::vector<GameObject*>& out) const {
    out.clear();
    for (GameObject* root : roots_) out.push_back(root);
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    GetRootGameObjects(out);
    return out;
}

}  // namespace engine
