#pragma once
// What the core services read of the battle in progress and of the menu. Their owners write it:
// GameWorld when it wakes and when it goes, GameMenu likewise and on each change; core never reaches up
// into the battle controller or the screens.

#include <functional>
#include <memory>

#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "game/data/GameState.h"
#include "game/data/MapCategory.h"

struct BattleContext {
    // The battle world that installed the hooks; they are cleared when it goes.
    static engine::Ref<engine::Object> Owner;
    // Installed by the battle world while it lives; empty outside a battle.
    static std::function<bool()> IsSuspended;
    static std::function<engine::Camera*()> MainCamera;
    static std::function<engine::Transform*()> HeroTransform;

    static bool Suspended() { return IsSuspended && IsSuspended(); }
    static engine::Camera* Camera() { return MainCamera ? MainCamera() : nullptr; }
    static engine::Transform* Hero() { return HeroTransform ? HeroTransform() : nullptr; }
    // The engine's frame time, kept between a quarter and five times the target frame's length.
    static float DeltaTime();
    // Called by the battle world when it goes.
    static void Clear();
};

// The menu's state as the lower layers see it, installed by the live menu; empty without one.
struct MenuContext {
    // The menu that installed the hooks; they are cleared when it goes.
    static engine::Ref<engine::Object> Owner;
    static std::function<MapCategory()> CurrentMapCategory;
    static std::function<GameState()> State;
    static std::function<std::shared_ptr<engine::Material>()> UIGrayMat;
    // Where screen bullets go: the battle panel's skill group, installed by the panel while it lives.
    static std::function<engine::Transform*()> BattleSkillGroup;
    static engine::Transform* SkillGroup() { return BattleSkillGroup ? BattleSkillGroup() : nullptr; }
    // The battle rules set the menu's state through this.
    static std::function<void(GameState)> SetState;
    // 1-based level of the map being played, for growth and the quests.
    static std::function<int()> CurrentMapLevel;
    // A battle screen of the popup set (relive, victory, defeat, skill choice, chest lottery, pause,
    // month card) is open.
    static std::function<bool()> IsShowingPopup;

    static GameState GetState() { return State ? State() : GameState::Ready; }
    static void ChangeState(GameState state) {
        if (SetState) SetState(state);
    }
    static MapCategory Category() { return CurrentMapCategory ? CurrentMapCategory() : MapCategory::Main; }
    static int MapLevel() { return CurrentMapLevel ? CurrentMapLevel() : 1; }
    static bool ShowingPopup() { return IsShowingPopup && IsShowingPopup(); }

    static bool IsPresent() { return Owner && CurrentMapCategory; }
    static void Clear();
};
