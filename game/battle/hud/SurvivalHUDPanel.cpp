#include "game/battle/hud/SurvivalHUDPanel.h"

#include "game/core/BattleContext.h"

void SurvivalHUDPanel::Awake() {
    engine::Ref<SurvivalHUDPanel> self(this);
    MenuContext::BattleSkillGroup = [self]() -> engine::Transform* { return self ? self->groupSkills.Get() : nullptr; };
}

void SurvivalHUDPanel::OnDestroy() { MenuContext::BattleSkillGroup = nullptr; }
