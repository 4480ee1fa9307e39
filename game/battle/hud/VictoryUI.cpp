/*
 * Builds the victory screen under an inactive root and leaves its shared parts to BuildShared,
 * told the names of this screen's objects.
 */
#include "game/battle/hud/VictoryUI.h"

#include "game/battle/hud/HudLayout.h"

VictoryUI* VictoryUI::CreateLayout(engine::Transform* parent) {
    engine::GameObject* root = hudlayout::Group("VictoryUI", parent, {1080, 1920}, engine::Vector3(540, 960, 0));
    root->SetActive(false);
    auto* screen = root->AddComponent<VictoryUI>();
    screen->BuildShared(root->transform(), "GroupNormalRewards", "ImgWatch", "ImgFree");
    return screen;
}
