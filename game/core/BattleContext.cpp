/*
 * Holds the hooks through which core code reads the battle and the menu, plus the two resets that
 * put the header's accessors back on their defaults.
 */
#include "game/core/BattleContext.h"

#include "engine/math/Mathf.h"
#include "engine/object/Time.h"
#include "game/data/StaticDatas.h"

engine::Ref<engine::Object> BattleContext::Owner;
std::function<bool()> BattleContext::IsSuspended;
std::function<engine::Camera*()> BattleContext::MainCamera;
std::function<engine::Transform*()> BattleContext::HeroTransform;

float BattleContext::DeltaTime() {
    const float frame = 1.0f / static_cast<float>(StaticDatas::targetFrameRate);
    // At a target rate of 60, a 200 ms hitch counts as about 83 ms, and a zero frame time still
    // gives about 4 ms.
    return engine::Mathf::Clamp(engine::Time::deltaTime(), 0.25f * frame, 5.0f * frame);
}

// With the hooks empty, Suspended answers false, and Camera and Hero answer nullptr.
void BattleContext::Clear() {
    Owner.Reset();
    IsSuspended = nullptr;
    MainCamera = nullptr;
    HeroTransform = nullptr;
}

engine::Ref<engine::Object> MenuContext::Owner;
std::function<MapCategory()> MenuContext::CurrentMapCategory;
std::function<GameState()> MenuContext::State;
std::function<std::shared_ptr<engine::Material>()> MenuContext::UIGrayMat;
// Not cleared with the menu: the battle panel installs and clears it.
std::function<engine::Transform*()> MenuContext::BattleSkillGroup;
std::function<void(GameState)> MenuContext::SetState;
std::function<int()> MenuContext::CurrentMapLevel;
std::function<bool()> MenuContext::IsShowingPopup;

// Afterwards GetState answers Ready, Category Main and MapLevel 1, while ChangeState does nothing.
void MenuContext::Clear() {
    Owner.Reset();
    CurrentMapCategory = nullptr;
    State = nullptr;
    UIGrayMat = nullptr;
    SetState = nullptr;
    CurrentMapLevel = nullptr;
    IsShowingPopup = nullptr;
}
