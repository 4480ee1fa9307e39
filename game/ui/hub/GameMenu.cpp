#include "game/ui/hub/GameMenu.h"

GameMenu::GameMenu() : UIGrayMat(std::make_shared<engine::Material>("UIGray", "UI/Gray")) {}

void GameMenu::Awake() { Instance = this; }
