#pragma once
// The end of a world-boss fight, won or lost: the total damage dealt, the "map_finished" report with
// the fight's outcome, the granted rewards one by one, and back to the main screen. No extra reward, no
// gold pig, no survival time.

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"
#include "game/battle/hud/MapResultUI.h"

class WorldBossResultUI : public MapResultUI {
public:
    WorldBossResultUI() = default;
    WorldBossResultUI(const WorldBossResultUI& other) = default;
    // Builds the screen under `parent`, inactive, with every reference set.
    static WorldBossResultUI* CreateLayout(engine::Transform* parent);

    engine::Ref<engine::ui::Text> TextTotalDamage;
    engine::Ref<engine::GameObject> GroupRewards;

    // Called by the menu after it showed the screen, with whether the boss fell.
    void Init(bool bossBeaten);

protected:
    void AfterClosable() override;
    const char* RewardReason() const override { return beaten ? "胜利结算奖励" : "失败结算奖励"; }
    bool ScrollsWhileRevealing() const override { return false; }

private:
    bool beaten = true;
};
