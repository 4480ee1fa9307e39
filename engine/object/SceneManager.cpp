/*
 * Gives static access to the builders, loaded scenes and callbacks held in the current runtime's
 * state. Immediate loads and unloads go straight to LoadSceneNow and UnloadSceneNow; the async
 * ones queue a closure making that same call, with a frame count, and return a handle shared with
 * the queue. Without a runtime, a call logs an error and comes back with an empty result.
 */
#include "engine/object/SceneManager.h"

#include "engine/object/RuntimeState.h"
#include "engine/object/Scene.h"

namespace engine {
namespace {

// Frames a scene operation takes: a load shows progress on the first and finishes on the second.
constexpr int kLoadFrames = 2;
constexpr int kUnloadFrames = 1;

RuntimeState* Current() {
    Runtime* runtime = Runtime::Current();
    if (!runtime) Debug::LogError("SceneManager needs a live Runtime");
    return runtime ? &runtime->state() : nullptr;
}
}  // namespace

void SceneManager::RegisterScene(std::string name, Builder builder) {
    // Registering a name again replaces its earlier builder.
    if (RuntimeState* state = Current()) state->builders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) {
    RuntimeState* state = Current();
    return state && state->builders.find(name) != state->builders.end();
}

Scene* SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    RuntimeState* state = Current();
    return state ? state->LoadSceneNow(name, mode) : nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    RuntimeState* state = Current();
    if (!state) return nullptr;
    // Tested before queueing, so an unknown name fails at the call itself and leaves no operation
    // behind.
    if (state->builders.find(name) == state->builders.end()) {
        Debug::LogError("Scene '" + std::string(name) + "' cannot be loaded: it is not registered");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    // The name is copied into the closure because the caller's view may point at text that is gone
    // when the closure runs, frames later.
    state->operations.push_back(
        {operation, kLoadFrames, kLoadFrames, [state, sceneName = std::string(name), mode] {
             state->LoadSceneNow(sceneName, mode);
         }});
    return operation;
}

bool SceneManager::UnloadScene(std::string_view name) {
    RuntimeState* state = Current();
    Scene* scene = state ? state->FindLoaded(name) : nullptr;
    return scene && state->UnloadSceneNow(scene, false);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    RuntimeState* state = Current();
    Scene* scene = state ? state->FindLoaded(name) : nullptr;
    if (!scene) return nullptr;
    auto operation = std::make_shared<AsyncOperation>();
    // Keeps the handle, not the pointer: if the scene has gone by the time this runs, the lookup
    // finds nothing and no unload happens. With two loaded scenes of one name, it still picks the
    // one found at the call.
    state->operations.push_back({operation, kUnloadFrames, kUnloadFrames, [state, handle = scene->handle()] {
                                     if (Scene* target = state->FindLoaded(handle)) state->UnloadSceneNow(target, false);
                                 }});
    return operation;
}

Scene* SceneManager::GetActiveScene() {
    RuntimeState* state = Current();
    return state ? state->activeScene : nullptr;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    RuntimeState* state = Current();
    // A scene whose handle is not found among the loaded ones leaves the active scene as it was.
    if (!state || !scene || !state->FindLoaded(scene->handle())) return false;
    state->activeScene = scene;
    return true;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    RuntimeState* state = Current();
    return state ? state->FindLoaded(name) : nullptr;
}

int SceneManager::sceneCount() {
    RuntimeState* state = Current();
    return state ? static_cast<int>(state->scenes.size()) : 0;
}

Scene* SceneManager::GetSceneAt(int index) {
    RuntimeState* state = Current();
    if (!state || index < 0 || index >= static_cast<int>(state->scenes.size())) return nullptr;
    return state->scenes[static_cast<std::size_t>(index)].get();
}

int SceneManager::AddSceneLoaded(LoadedCallback callback) {
    RuntimeState* state = Current();
    if (!state) return 0;
    // Both kinds of subscription draw on this one counter, which starts at 1: a loaded callback
    // taking 1 and then an unloaded one taking 2 never share a token, and 0 is left to mean that
    // nothing was subscribed.
    int token = state->nextToken++;
    state->loadedCallbacks.emplace(token, std::move(callback));
    return token;
}

void SceneManager::RemoveSceneLoaded(int token) {
    // A token that is not in this map, 0 included, erases nothing.
    if (RuntimeState* state = Current()) state->loadedCallbacks.erase(token);
}

int SceneManager::AddSceneUnloaded(UnloadedCallback callback) {
    RuntimeState* state = Current();
    if (!state) return 0;
    int token = state->nextToken++;
    state->unloadedCallbacks.emplace(token, std::move(callback));
    return token;
}

void SceneManager::RemoveSceneUnloaded(int token) {
    if (RuntimeState* state = Current()) state->unloadedCallbacks.erase(token);
}

}  // namespace engine
