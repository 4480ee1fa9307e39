#pragma once
// The defeat screen of every category but world boss and defense: the victory screen's twin, with the
// survival time, the best time and the new-record mark.

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"
#include "game/battle/hud/PassResultUI.h"

class DefeatUI : public PassResultUI {
public:
    DefeatUI() : PassResultUI(false) {}
    DefeatUI(const DefeatUI& other) = default;
    // Builds the screen under `parent`, inactive, with every reference set.
    static DefeatUI* CreateLayout(engine::Transform* parent);

    engine::Ref<engine::ui::Text> TextTime, TextBestTime;
    engine::Ref<engine::GameObject> TextNewRecord;

protected:
    void ShowTimes() override;
};
