/*
 * Shows the FPS text group while either of two flags is set; a null group is skipped.
 */
#include "engine/object/GameObject.h"
#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"
#include "game/ui/hub/root/GameMenu.h"

void GameMenu::OnUpdateConfig() {
    if (engine::GameObject* fps = GroupTextFps.Get()) fps->SetActive(GameDataManager::SuperGame || StaticDatas::ShowFPS);
}

void GameMenu::UpdateBtnActivity() {}
