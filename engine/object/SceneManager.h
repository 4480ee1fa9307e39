#pragma once
// Named scenes built by registered builder functions; loading, unloading and the active scene of
// the current runtime.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/object/AsyncOperation.h"
#include "engine/object/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    using LoadedCallback = std::function<void(Scene&, LoadSceneMode)>;
    using UnloadedCallback = std::function<void(Scene&)>;

    // The builder creates the scene's objects; they wake together once it returns.
    static void RegisterScene(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);

    // Single unloads every scene but the kept one and makes the new scene active; Additive adds it.
    // Returns the scene, or nullptr (logged) for an unknown name.
    static Scene* LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // The same, applied on the second frame from now; nullptr for an unknown name.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads the first loaded scene of that name; the last loaded scene cannot be unloaded.
    // Its objects get OnDisable at once and OnDestroy at the end of the frame.
    static bool UnloadScene(std::string_view name);
    // The same, applied on the next frame; nullptr when nothing of that name is loaded.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(std::string_view name);
    static int sceneCount();
    static Scene* GetSceneAt(int index);

    // Subscriptions; the token removes them.
    static int AddSceneLoaded(LoadedCallback callback);
    static void RemoveSceneLoaded(int token);
    static int AddSceneUnloaded(UnloadedCallback callback);
    static void RemoveSceneUnloaded(int token);
};

}  // namespace engine
