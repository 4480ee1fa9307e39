#pragma once
// The one UI root that owns and opens every screen. For now: the instance, the battle state it shows
// and the grey material.

#include <memory>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"
#include "game/data/MapCategory.h"
#include "game/data/GameState.h"

class GameMenu : public engine::MonoBehaviour {
public:
    GameMenu();
    GameMenu(const GameMenu& other) = default;

    // The live menu; reads as null before the menu exists and once it is gone.
    static inline engine::Ref<GameMenu> Instance;

    // The category of the map being played or last selected.
    MapCategory CurrentMapCategory = MapCategory::Main;
    GameState state = GameState::Ready;

    // Greys what it is put on once its "_Gray" is 1.
    std::shared_ptr<engine::Material> UIGrayMat;

    // The frame-rate display.
    engine::Ref<engine::GameObject> GroupTextFps;
    // After the saved game configuration is applied: the frame-rate display shows in the test build
    // or when the configuration asks for it.
    void OnUpdateConfig();
    // Nothing to refresh on the hub.
    void UpdateBtnActivity();

protected:
    void Awake() override;
    void OnDestroy() override;
};
