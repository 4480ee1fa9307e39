#pragma once
// The victory screen of every category but world boss and defense.

#include "game/battle/hud/PassResultUI.h"

class VictoryUI : public PassResultUI {
public:
    VictoryUI() : PassResultUI(true) {}
    VictoryUI(const VictoryUI& other) = default;
    // Builds the screen under `parent`, inactive, with every reference set.
    static VictoryUI* CreateLayout(engine::Transform* parent);
};
