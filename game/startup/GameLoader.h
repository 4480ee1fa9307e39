#pragma once
// The start-up component of the first scene; it lives until shutdown and hosts the game's delayed
// tasks as routines.

#include <memory>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

class AssetReferences;

class GameLoader : public engine::MonoBehaviour {
public:
    // The start-up component, or nullptr before it woke and after it is gone.
    static GameLoader* Instance();

    // The in-game debug console's template, and the live console while it is switched on.
    engine::Ref<engine::GameObject> debugConsolePrefab;
    engine::Ref<engine::GameObject> debugConsole;
    // The game's configuration asset; none until it is set.
    std::shared_ptr<AssetReferences> assetReferences;
    // Shows or removes the live loader's debug console as StaticDatas::OpenDebugConsole says.
    static void UpdateDebugConsole();

    // ---- Read by the interstitial rule (GameHelper.Video.cpp) ----
    // Unscaled seconds gathered once a frame since the loader began running.
    float GameTime = 0;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

private:
    static inline engine::Ref<GameLoader> instance_;
};
