#include "game/ui/hub/GameMenu.h"

#include "game/core/BattleContext.h"
#include "game/data/StaticDatas.h"

GameMenu::GameMenu() : UIGrayMat(std::make_shared<engine::Material>("UIGray", "UI/Gray")) {}

void GameMenu::Awake() {
    Instance = this;
    // The lower layers read the live menu through these; a dead handle reads as the defaults.
    engine::Ref<GameMenu> self(this);
    MenuContext::CurrentMapCategory = [self] { return self ? self->CurrentMapCategory : MapCategory::Main; };
    MenuContext::State = [self] { return self ? self->state : GameState::Ready; };
    MenuContext::UIGrayMat = [self] { return self ? self->UIGrayMat : nullptr; };
    StaticDatas::links.MenuUpdateBtnActivity = [self] {
        if (self) self.Get()->UpdateBtnActivity();
    };
    StaticDatas::links.MenuOnUpdateConfig = [self] {
        if (self) self.Get()->OnUpdateConfig();
    };
}

void GameMenu::OnDestroy() {
    if (Instance.Get() != this) return;
    Instance.Reset();
    MenuContext::Clear();
    StaticDatas::links.MenuUpdateBtnActivity = nullptr;
    StaticDatas::links.MenuOnUpdateConfig = nullptr;
}
