/*
 * Makes, loads and unloads scenes, and advances the operations that wait some frames before they
 * apply. A load builds its scene while it is not live and then wakes the roots together. An unload
 * takes the scene out of the loaded list at once but parks it among the dying ones, whose objects
 * are destroyed at the frame's end, or straight away outside a frame. Callbacks may load, unload
 * or destroy in turn, so lists are copied or moved out before they are walked.
 */
#include "engine/object/GameObject.h"
#include "engine/object/RuntimeState.h"
#include "engine/object/Scene.h"

namespace engine {
namespace {

// Refs rather than pointers, because waking or destroying one root may destroy another, which then
// reads as null.
std::vector<Ref<GameObject>> RootRefs(const Scene& scene) {
    std::vector<Ref<GameObject>> roots;
    std::vector<GameObject*> raw;
    scene.GetRootGameObjects(raw);
    for (GameObject* root : raw) roots.emplace_back(root);
    return roots;
}

}  // namespace

Scene* RuntimeState::CreationScene() {
    // A scene under construction comes before the active one; with nested loads the innermost
    // takes the new objects.
    if (!building.empty()) return building.back();
    if (!activeScene) {
        auto fallback = std::make_unique<Scene>("Untitled", nextSceneHandle++);
        fallback->loaded_ = true;
        fallback->live_ = true;
        activeScene = fallback.get();
        scenes.push_back(std::move(fallback));
    }
    return activeScene;
}

Scene& RuntimeState::KeptScene() {
    if (!keptScene) {
        keptScene = std::make_unique<Scene>("DontDestroyOnLoad", nextSceneHandle++);
        keptScene->loaded_ = true;
        keptScene->live_ = true;
    }
    return *keptScene;
}

Scene* RuntimeState::FindLoaded(std::string_view name) const {
    for (const auto& scene : scenes) {
        if (scene->name() == name) return scene.get();
    }
    return nullptr;
}

Scene* RuntimeState::FindLoaded(int handle) const {
    for (const auto& scene : scenes) {
        if (scene->handle() == handle) return scene.get();
    }
    return nullptr;
}

Scene* RuntimeState::LoadSceneNow(std::string_view name, LoadSceneMode mode) {
    auto found = builders.find(name);
    if (found == builders.end()) {
        Debug::LogError("Scene '" + std::string(name) + "' cannot be loaded: it is not registered");
        return nullptr;
    }
    SceneManager::Builder builder = found->second;
    if (mode == LoadSceneMode::Single) {
        // Gathered first, since each unload erases from the list. A scene that a callback has
        // already unloaded is no longer found and is passed over.
        std::vector<Scene*> old;
        for (auto& scene : scenes) old.push_back(scene.get());
        for (Scene* scene : old) UnloadSceneNow(scene, true);
    }
    auto owned = std::make_unique<Scene>(std::string(name), nextSceneHandle++);
    owned->loaded_ = true;
    Scene* scene = owned.get();
    scenes.push_back(std::move(owned));
    if (mode == LoadSceneMode::Single || !activeScene) activeScene = scene;
    // Built while not live, so that its objects wake together once it is whole.
    building.push_back(scene);
    SafeCall([&] { builder(*scene); });
    // Popped before the wake, so objects made by waking scripts or callbacks go to the enclosing
    // build or the active scene.
    building.pop_back();
    scene->live_ = true;
    for (auto& root : RootRefs(*scene)) {
        if (GameObject* object = root.Get()) object->RefreshActiveInHierarchy();
    }
    auto callbacks = loadedCallbacks;
    for (auto& entry : callbacks) SafeCall([&] { entry.second(*scene, mode); });
    return scene;
}

bool RuntimeState::UnloadSceneNow(Scene* scene, bool allowLast) {
    // Looked up by address alone, so a null or already unloaded scene is refused without being
    // read.
    auto it = std::find_if(scenes.begin(), scenes.end(), [&](const auto& s) { return s.get() == scene; });
    if (it == scenes.end()) return false;
    if (!allowLast && scenes.size() == 1) {
        Debug::LogWarning("Scene '" + scene->name() + "' is the last loaded scene and cannot be unloaded");
        return false;
    }
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes.erase(it);
    // Null only when the last scene goes; a Single load then sets its own scene.
    if (activeScene == scene) activeScene = scenes.empty() ? nullptr : scenes.front().get();
    scene->loaded_ = false;
    scene->live_ = false;
    // Keeps the scene alive for the roots and callbacks that still use it below.
    dyingScenes.push_back(std::move(owned));
    // OnDisable now; OnDestroy with the frame's other destroys.
    auto roots = RootRefs(*scene);
    // Every root is refreshed before the first is marked, so OnDisable code runs before this
    // unload marks anything destroyed.
    for (auto& root : roots) {
        if (GameObject* object = root.Get()) object->RefreshActiveInHierarchy();
    }
    for (auto& root : roots) {
        if (GameObject* object = root.Get()) object->MarkDestroyedRecursive();
    }
    auto callbacks = unloadedCallbacks;
    for (auto& entry : callbacks) SafeCall([&] { entry.second(*scene); });
    // Within a frame, Step does this at its end.
    if (!stepping) FlushDyingScenes();
    return true;
}

void RuntimeState::FlushDyingScenes() {
    for (int round = 0; round < 8 && !dyingScenes.empty(); ++round) {
        // Moved out, so that scenes unloaded by an OnDestroy collect in the emptied list for the
        // next round.
        std::vector<std::unique_ptr<Scene>> dying = std::move(dyingScenes);
        dyingScenes.clear();
        for (auto& scene : dying) {
            // Roots are read again each pass, since an OnDestroy may add new ones; the limit ends
            // a scene that keeps refilling.
            for (int pass = 0; pass < 8 && scene->rootCount() > 0; ++pass) {
                for (auto& root : RootRefs(*scene)) {
                    if (GameObject* object = root.Get()) object->DestroyNow();
                }
            }
        }
    }
}

void RuntimeState::AdvanceOperations() {
    std::vector<PendingOperation> pending = std::move(operations);
    operations.clear();
    std::vector<PendingOperation> waiting;
    for (auto& entry : pending) {
        if (--entry.framesLeft > 0) {
            // With frames and framesLeft both 3, progress reads 0.3, then 0.6, and the third call
            // applies the operation.
            entry.operation->progress_ = 0.9f * static_cast<float>(entry.frames - entry.framesLeft) / entry.frames;
            waiting.push_back(std::move(entry));
            continue;
        }
        SafeCall(entry.apply);
        entry.operation->Complete();
    }
    // Operations started by the completions above come after the ones still waiting.
    waiting.insert(waiting.end(), std::make_move_iterator(operations.begin()), std::make_move_iterator(operations.end()));
    operations = std::move(waiting);
}

}  // namespace engine
