/*
 * Publishes the live menu to lower layers and moves the game into and out of a battle. Awake
 * installs callbacks in MenuContext and StaticDatas::links, each reading the menu through a Ref,
 * and OnDestroy removes them.
 */
#include "game/ui/hub/GameMenu.h"

#include "game/battle/flow/GameWorld.h"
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
    MenuContext::SetState = [self](GameState value) {
        if (self) self.Get()->state = value;
    };
    MenuContext::CurrentMapLevel = [self] { return self ? self->CurrentMapLevel : 1; };
    MenuContext::IsShowingPopup = [self] { return self && !self->ActivePopups.empty(); };
    StaticDatas::links.MenuUpdateBtnActivity = [self] {
        if (self) self.Get()->UpdateBtnActivity();
    };
    StaticDatas::links.MenuOnUpdateConfig = [self] {
        if (self) self.Get()->OnUpdateConfig();
    };
}

void GameMenu::OnDestroy() {
    // Only the current menu may clean up: if a second menu has already run Awake, Instance and the
    // callbacks are its own, and clearing them would cut it off.
    if (Instance.Get() != this) return;
    Instance.Reset();
    MenuContext::Clear();
    StaticDatas::links.MenuUpdateBtnActivity = nullptr;
    StaticDatas::links.MenuOnUpdateConfig = nullptr;
}

bool GameMenu::PlayWithSoul(std::shared_ptr<BigMapInfo> map, MapCategory category) {
    GameWorld* world = GameWorld::Instance();
    if (!world || !map) return false;
    CurrentBigMapInfo = map;
    CurrentMapCategory = category;
    // Reset first, so a map without Hypers does not inherit the previous map's; otherwise the
    // first entry is used.
    CurrentMapHyper.reset();
    if (map->Hypers && !map->Hypers->empty()) CurrentMapHyper = map->Hypers->front();
    if (world->PlaySurvival(map, CurrentMapHyper)) return true;
    // A refused start returns the state to Ready, but the map and category chosen above stay
    // selected.
    state = GameState::Ready;
    return false;
}

void GameMenu::DoBackToMain() {
    if (GameWorld* world = GameWorld::Instance()) world->OnExitBattle();
    state = GameState::Ready;
}
