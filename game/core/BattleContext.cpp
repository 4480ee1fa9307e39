#include "game/core/BattleContext.h"

#include "engine/math/Mathf.h"
#include "engine/object/Time.h"
#include "game/data/StaticDatas.h"

std::function<bool()> BattleContext::IsSuspended;
std::function<engine::Camera*()> BattleContext::MainCamera;
std::function<engine::Transform*()> BattleContext::HeroTransform;

float BattleContext::DeltaTime() {
    const float frame = 1.0f / static_cast<float>(StaticDatas::targetFrameRate);
    return engine::Mathf::Clamp(engine::Time::deltaTime(), 0.25f * frame, 5.0f * frame);
}

void BattleContext::Clear() {
    IsSuspended = nullptr;
    MainCamera = nullptr;
    HeroTransform = nullptr;
}

std::function<MapCategory()> MenuContext::CurrentMapCategory;
std::function<GameState()> MenuContext::State;
std::function<std::shared_ptr<engine::Material>()> MenuContext::UIGrayMat;
// Not cleared with the menu: the battle panel installs and clears it.
std::function<engine::Transform*()> MenuContext::BattleSkillGroup;
std::function<void(GameState)> MenuContext::SetState;
std::function<int()> MenuContext::CurrentMapLevel;
std::function<bool()> MenuContext::IsShowingPopup;

void MenuContext::Clear() {
    CurrentMapCategory = nullptr;
    State = nullptr;
    UIGrayMat = nullptr;
    SetState = nullptr;
    CurrentMapLevel = nullptr;
    IsShowingPopup = nullptr;
}
